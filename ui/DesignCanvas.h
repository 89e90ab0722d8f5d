#pragma once

#include "engine/core/Geometry.h"

// The portrait canvas every screen is laid out on, shown whole on any display.
namespace canvas {

inline constexpr engine::Size kDesignSize{1242, 2688};
inline constexpr float kMiddleX = kDesignSize.width / 2;
inline constexpr engine::Point kCentre{kDesignSize.width / 2, kDesignSize.height / 2};

// A place given as its distance below the top edge, as the top of a screen is laid out.
constexpr engine::Point fromTop(float x, float drop) {
    return {x, kDesignSize.height - drop};
}

}  // namespace canvas
