#pragma once

#include "engine/data/Value.h"

// The day-bound state of a slot, renewed at most once per game day: the row tools' allowances,
// the money of character 1, the two trending stream types and one trending item per content group.
namespace daily_refresh {

inline constexpr int kStreamTypes = 4;
inline constexpr double kMoneyKept = 0.95;

// Reseeds the random generator, then refreshes `slot` unless its `fireTime` shows that today's
// refresh has run. True when it refreshed (the caller writes the file and shows the money).
bool run(engine::Value& slot);

}  // namespace daily_refresh
