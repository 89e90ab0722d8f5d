#include "scenes/hub/DayClock.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "save/Slot.h"
#include "scenes/hub/HubValues.h"

namespace day_clock {

int timeAfterRest(int time) {
    const int hour = slot::hourOf(time);
    if (hour >= kMorningHour) {
        engine::log("前一天");
        return time - hour + slot::kHoursPerDay + kMorningHour;
    }
    engine::log("清晨睡觉");
    return time - hour + kMorningHour;
}

long long staminaGain(long long healthy) {
    return static_cast<long long>(2.0 * static_cast<double>(healthy) * kRestoredShare);
}

long long staminaAfterRest(long long power, long long healthy) {
    const long long most = hub_values::saturatingMultiply(healthy, 2);
    return std::min(hub_values::saturatingAdd(power, staminaGain(healthy)), most);
}

}  // namespace day_clock
