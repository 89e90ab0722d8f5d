#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "ui/Layout.h"
#include "ui/TextStyle.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// Pictures and labels made and placed in one step, for nodes placed one by one outside a layout
// table (the pivots are the layout's).
namespace placement {

using layout::kBottomMiddle;
using layout::kCentre;
using layout::kLowerLeft;
using layout::kTopLeft;

// Through the texture cache: a cached picture is not decoded again.
std::shared_ptr<engine::Sprite> pictureAt(const std::string& path, engine::Point place,
                                          engine::Point pivot);
std::shared_ptr<engine::Label> labelAt(const std::string& content, const text::Style& style,
                                       engine::Point place, engine::Point pivot);

}  // namespace placement
