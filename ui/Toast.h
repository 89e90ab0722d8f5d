#pragma once

#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "ui/Parking.h"
#include "ui/TextStyle.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// A short message: a panel picture with a label on it, parked off screen between showings. Both
// nodes belong to the scene they were built in; the toast only steers them.
class Toast {
  public:
    static constexpr float kFadeIn = 0.2f;
    static constexpr float kHold = 1.0f;
    static constexpr float kFadeOut = 0.2f;
    static constexpr float kUsualHeight = 1276;

    struct Look {
        std::string panelPicture{};
        text::Style text{};
        int z = 0;
        // Where both wait until first shown; every showing ends at `parking::kFar`.
        engine::Point parkedAt = parking::kFar;
        // The label's z when it differs from the panel's.
        std::optional<int> labelZ{};
        // The label's words until a message replaces them.
        std::string initialText{};
    };

    Toast() = default;
    // Makes the panel and the label, parked, as children of `parent`.
    Toast(engine::Node& parent, const Look& look);

    // Jumps to `place`, fades in, holds, fades out and jumps to `parking::kFar`. A toast shown
    // again while it runs starts over with the new text.
    void show(const std::string& message, engine::Point place, float hold = kHold);

    // The same run for a single node that carries its words in its picture: set transparent, then
    // jump, fade in, hold, fade out and jump to `parkedAt`.
    static void flash(engine::Node& node, engine::Point place, float hold, engine::Point parkedAt);

    engine::Sprite* panel() const { return panel_; }
    engine::Label* label() const { return label_; }

  private:
    engine::Sprite* panel_ = nullptr;
    engine::Label* label_ = nullptr;
};
