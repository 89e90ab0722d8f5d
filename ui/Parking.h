#pragma once

#include "engine/core/Geometry.h"

// Widgets not in use wait far off the canvas instead of being removed or hidden.
namespace parking {

inline constexpr engine::Vec2 kNear{-1000, -1000};
inline constexpr engine::Vec2 kMiddle{-5000, -5000};
inline constexpr engine::Vec2 kFar{-10000, -10000};
// Some widgets wait at their own place moved by this on both axes.
inline constexpr float kShift = -10000;

inline engine::Vec2 shifted(engine::Vec2 place) {
    return {place.x + kShift, place.y + kShift};
}

}  // namespace parking
