#pragma once

#include <string>

#include "engine/data/Value.h"
#include "scenes/stream/CommentRows.h"
#include "scenes/stream/RowTools.h"

namespace engine {
class Label;
class Node;
class SkeletonNode;
class Sprite;
}  // namespace engine

// The nodes that show one comment row: the transparent row sprite that takes taps and carries the
// row tag, the avatar, the level icon, the name and the chat line, the highlight of a selected row
// and the four tools' animations. The scene owns them; the same nodes are refilled in place.
struct CommentRowNodes {
    engine::Sprite* sprite = nullptr;
    engine::Sprite* avatar = nullptr;
    engine::Sprite* levelIcon = nullptr;
    engine::Label* name = nullptr;
    engine::Label* comment = nullptr;
    engine::Sprite* highlight = nullptr;
    engine::SkeletonNode* mute = nullptr;
    engine::SkeletonNode* doubleGift = nullptr;
    engine::SkeletonNode* sureGift = nullptr;
    engine::SkeletonNode* quarrel = nullptr;

    // Builds row `index` in its starting place showing `fan`.
    static CommentRowNodes build(engine::Node& scene, const stream::CommentRow& row,
                                 const engine::Value& fan, int talk);

    // The row shows another fan from the bottom place, with the row's tag.
    void refill(const stream::CommentRow& row, const engine::Value& fan, int talk);
    // Every node starts its move one place up.
    void liftOnePlace();
    // The tool animations, transparent, on the middle of the name.
    void placeToolAnimations();
    engine::SkeletonNode* animationOf(stream::Tool tool) const;
};

// "fansicon/caster_fanslevel_icon<level>.png"; a hater's row always shows level 1.
std::string levelIconOf(const stream::CommentRow& row, const engine::Value& fan);
