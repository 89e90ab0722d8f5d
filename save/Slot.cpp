#include "save/Slot.h"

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

long long fansTotal(const engine::Value& slot) {
    long long total = 0;
    for (const char* key : kFanCounts) total += slot[key].asInt64();
    return total;
}

}  // namespace slot
