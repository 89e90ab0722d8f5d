#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

// Whether a point of the canvas lies on a node's content rectangle (its own space, from (0, 0) to
// its size), as the screens' own touch listeners test before they claim a touch.
inline bool touchesContent(const engine::Node& node, engine::Point world) {
    const engine::Point local = node.toLocal(world);
    const engine::Size size = node.size();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}
