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

inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kLowerLeft{0, 0};
inline constexpr engine::Vec2 kTopLeft{0, 1};
inline constexpr engine::Vec2 kBottomMiddle{0.5f, 0};

// Through the texture cache: a cached picture is not decoded again.
std::shared_ptr<engine::Sprite> pictureAt(const std::string& path, engine::Vec2 place,
                                          engine::Vec2 pivot);
std::shared_ptr<engine::Label> labelAt(const std::string& content, const text::Style& style,
                                       engine::Vec2 place, engine::Vec2 pivot);

}  // namespace placement
