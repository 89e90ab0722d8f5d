/*
 * Works out a rest as plain arithmetic on two slot figures, the game time in hours and the
 * stamina, with saturating sums and nothing written back.
 */
#include "scenes/hub/DayClock.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Saturating.h"
#include "engine/base/SaturatingCast.h"
#include "save/Slot.h"
#include "scenes/hub/HubValues.h"

namespace day_clock {

// Day 2 spans hours 24 to 47: a rest at hour 29 (05:00) ends at 30, one at hour 30 ends at 54.
long long timeAfterRest(long long time) {
    const int hour = slot::hourOf(time);
    // Taking the hour off moves toward zero, so it cannot overflow.
    const long long dayStarts = time - hour;
    if (hour >= kMorningHour) {
        engine::log("前一天");
        return engine::saturatingAdd(dayStarts, slot::kHoursPerDay + kMorningHour);
    }
    engine::log("清晨睡觉");
    return engine::saturatingAdd(dayStarts, kMorningHour);
}

long long staminaGain(long long healthy) {
    return engine::saturatingCast(2.0 * static_cast<double>(healthy) * kRestoredShare);
}

// With healthy 50 the gain is 90 and the limit 100, so power 5 becomes 95 and power 30 stops at
// 100.
long long staminaAfterRest(long long power, long long healthy) {
    const long long most = engine::saturatingMul(healthy, 2);
    return std::min(engine::saturatingAdd(power, staminaGain(healthy)), most);
}

}  // namespace day_clock
