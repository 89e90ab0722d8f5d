#pragma once

// Spending free attribute points on the attributes tab: one point is one experience; at 100 the
// level rises by one and the experience keeps what lies above 100.
namespace attribute_points {

inline constexpr int kExperiencePerLevel = 100;

// Spends one of `freePoints` on an attribute. Nothing changes, and false comes back, when no point
// is left (a stored negative count included) or the level is already at the top of its range.
bool spend(long long& freePoints, long long& level, long long& experience);

}  // namespace attribute_points
