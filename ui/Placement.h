#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "ui/TextStyle.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// Pictures and labels made and placed in one step, with the pivots screens use most.
namespace placement {

inline constexpr engine::Point kCentre{0.5f, 0.5f};
inline constexpr engine::Point kLowerLeft{0, 0};
inline constexpr engine::Point kTopLeft{0, 1};
inline constexpr engine::Point kBottomMiddle{0.5f, 0};

// Through the texture cache: a cached picture is not decoded again.
std::shared_ptr<engine::Sprite> pictureAt(const std::string& path, engine::Point place,
                                          engine::Point pivot);
std::shared_ptr<engine::Label> labelAt(const std::string& content, const text::Style& style,
                                       engine::Point place, engine::Point pivot);

}  // namespace placement
