#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/data/Value.h"
#include "ui/Layout.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The talents' pop-up before a stream starts: a card for each owned talent listed on the stream,
// three to a row, the selected one's description and the close button, over its own dimmer. It is
// built only when there is a card, and it opens at once.
class TalentPopup {
  public:
    // The dimmer, parked; built before the rest of the screen.
    void buildDimmer(engine::Node& scene);
    void build(engine::Node& scene, engine::Size screen, const engine::Value& root,
               const std::vector<long long>& owned);

    // The pop-up and its dimmer are put away.
    void close();
    // The tapped card is selected and its talent described; any other tap unselects them all.
    void select(const engine::Node* target, const engine::Value& root);

    std::size_t cardCount() const { return cards_.size(); }
    const std::vector<engine::Sprite*>& cards() const { return cards_; }
    engine::Sprite* closeButton() const { return close_; }

  private:
    engine::Sprite* dimmer_ = nullptr;
    layout::Placed pieces_;
    std::vector<engine::Sprite*> cards_;
    std::vector<long long> cardIds_;
    engine::Label* text_ = nullptr;
    engine::Sprite* close_ = nullptr;
};
