#pragma once

#include <cstddef>

#include "engine/ui/Menu.h"
#include "ui/Popup.h"

namespace engine {
class Node;
class Value;
}  // namespace engine

// The hired agent's card: the gems, the portrait, the agent's figures, school, work and talents,
// the lock of the first talent with the re-roll's cost, and the back and re-roll buttons.
class AgentCard {
  public:
    struct Buttons {
        engine::MenuItem::Callback lock;
        engine::MenuItem::Callback back;
        engine::MenuItem::Callback refresh;
    };

    // Builds the card parked into `scene`, its dimmer at `dimmerZ`.
    void build(engine::Node& scene, float width, int dimmerZ, Buttons buttons);
    // Fills the card for the agent hired at `hired` and opens it.
    void open(const engine::Value& root, const engine::Value& slot, std::size_t hired,
              int rerollCost);
    void close() { card_.close(); }
    void showGems(const engine::Value& root);
    void showTalents(const engine::Value& root, const engine::Value& slot, std::size_t hired);
    // The re-roll's cost, and the lock as the cost tells it.
    void showCost(int rerollCost);

  private:
    Popup card_;
};
