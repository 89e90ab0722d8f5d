#pragma once

#include <functional>

#include "engine/ui/Menu.h"
#include "ui/Layout.h"

namespace engine {
class Node;
class SkeletonNode;
class Value;
}  // namespace engine

// The journal page: the day, its event and the captions of its two choices, and the effect on
// the choice taken.
class JournalPage {
  public:
    // Builds the page parked into `scene`, laid out on its visible `height`.
    void build(engine::Node& scene, float height, engine::MenuItem::Callback first,
               engine::MenuItem::Callback second);
    // Shows the page of `day` with `event`'s texts, its choices taking taps.
    void open(long long day, const engine::Value& event);
    void setChoosable(bool choosable);
    // The effect on choice `n`; `then` runs once it has played.
    void playChoice(int n, std::function<void()> then);
    void close();

  private:
    layout::Placed nodes_;
    engine::SkeletonNode* effect_ = nullptr;
};
