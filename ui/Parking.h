#pragma once

#include "engine/core/Geometry.h"

// Widgets not in use wait far off the canvas instead of being removed or hidden.
namespace parking {

inline constexpr engine::Point kNear{-1000, -1000};
inline constexpr engine::Point kMiddle{-5000, -5000};
inline constexpr engine::Point kFar{-10000, -10000};
// Some widgets wait at their own place moved by this on both axes.
inline constexpr float kShift = -10000;

inline engine::Point shifted(engine::Point place) {
    return {place.x + kShift, place.y + kShift};
}

}  // namespace parking
