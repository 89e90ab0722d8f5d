#include "save/Slot.h"

#include <limits>

#include "save/Keys.h"

namespace slot {

namespace {

constexpr int kMorningStarts = 6;
constexpr int kAfternoonStarts = 19;
constexpr int kNightStarts = 22;
constexpr const char* kFanCounts[] = {keys::kFansNum1, keys::kFansNum2, keys::kFansNum3,
                                      keys::kFansNum4};

}  // namespace

long long gameTime(const engine::Value& slot) {
    return slot[keys::kTime].asInt64();
}

std::string dayText(long long time) {
    return "第" + std::to_string(dayOf(time)) + "天";
}

std::string hourText(long long time) {
    return std::to_string(hourOf(time)) + ":00";
}

DayPhase dayPhaseAt(int hour) {
    if (hour >= kMorningStarts && hour < kAfternoonStarts) return DayPhase::Morning;
    if (hour >= kAfternoonStarts && hour < kNightStarts) return DayPhase::Afternoon;
    return DayPhase::Night;
}

// A file may hold counts near the ends of the range; the whole sum stops there instead of
// wrapping, whatever order the counts come in.
long long fansTotal(const engine::Value& slot) {
    __extension__ using Wide = __int128;  // holds the sum of any four 64-bit counts
    Wide total = 0;
    for (const char* key : kFanCounts) total += slot[key].asInt64();
    constexpr long long kMost = std::numeric_limits<long long>::max();
    constexpr long long kLeast = std::numeric_limits<long long>::min();
    if (total > kMost) return kMost;
    if (total < kLeast) return kLeast;
    return static_cast<long long>(total);
}

}  // namespace slot
