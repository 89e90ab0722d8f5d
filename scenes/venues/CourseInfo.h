#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/data/Value.h"
#include "ui/Layout.h"

// The speech bubble with the selected course's record: its name, the cost caption, price,
// stamina and hours, and its text, placed from the bubble's lower-left corner. Built parked at
// (-1000, -1000); a course tap fills it and shows it.
namespace venue {

std::vector<layout::Element> courseInfoElements(engine::Point bubbleCorner,
                                                const engine::Value* record);
void fillCourseInfo(const layout::Placed& info, const engine::Value* record);

}  // namespace venue
