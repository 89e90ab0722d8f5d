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

int gameTime(const engine::Value& slot) {
    return slot[keys::kTime].asInt();
}

std::string dayText(int time) {
    return "第" + std::to_string(dayOf(time)) + "天";
}

std::string hourText(int time) {
    return std::to_string(hourOf(time)) + ":00";
}

DayPhase dayPhaseAt(int hour) {
    if (hour >= kMorningStarts && hour < kAfternoonStarts) return DayPhase::Morning;
    if (hour >= kAfternoonStarts && hour < kNightStarts) return DayPhase::Afternoon;
    return DayPhase::Night;
}

// A file may hold counts near the ends of the range; the sum stops there instead of wrapping.
long long fansTotal(const engine::Value& slot) {
    long long total = 0;
    for (const char* key : kFanCounts) {
        const long long count = slot[key].asInt64();
        if (__builtin_add_overflow(total, count, &total)) {
            total = count > 0 ? std::numeric_limits<long long>::max()
                              : std::numeric_limits<long long>::min();
        }
    }
    return total;
}

}  // namespace slot
