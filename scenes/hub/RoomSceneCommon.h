#pragma once

#include "engine/graphics/SkeletonNode.h"
#include "engine/ui/Menu.h"
#include "scenes/hub/HubText.h"
#include "scenes/hub/RoomLayer.h"
#include "scenes/hub/RoomScene.h"
#include "ui/Layout.h"

// What the hub's scene files share: the row type of the scene's tables, the room's looks and
// timings, and the busy flag.
namespace room_common {

using namespace hub_text;
using Row = layout::Row<RoomScene>;

inline constexpr int kDimmerZ = 100;
inline constexpr float kCharacterRise = 400;
inline constexpr float kWalkSeconds = 2.0f;
inline constexpr const char* kStand = "stand";
inline constexpr const char* kWalk = "walk";
inline constexpr const char* kLoopAnimation = "newAnimation";

// Two hub actions never overlap.
inline bool isBusy() {
    return RoomLayer::goLayerInt == 1;
}

inline void setEnabled(engine::Menu* menu, bool enabled) {
    if (menu != nullptr) menu->setEnabled(enabled);
}

inline void playSkeleton(engine::Node* node, const char* animation, bool loop) {
    if (auto* skeleton = dynamic_cast<engine::SkeletonNode*>(node)) {
        skeleton->setAnimation(0, animation, loop);
    }
}

}  // namespace room_common
