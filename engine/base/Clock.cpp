/*
 * Tells the time in whole seconds from the system clock or, in manual mode, from an epoch plus the
 * steps added to it. Both modes share one function-local state, and each method holds its mutex
 * while reading or changing it.
 */
#include "engine/base/Clock.h"

#include <cmath>
#include <ctime>
#include <mutex>

namespace engine {

namespace {

// Frame steps like 1/60 s do not add up exactly; a whole second must not be lost to rounding.
constexpr double kRoundingSlack = 1e-6;

struct ClockState {
    std::mutex mutex;
    bool manual = false;
    long long epoch = 0;
    double advanced = 0.0;
};

ClockState& state() {
    static ClockState clock;
    return clock;
}

}  // namespace

long long Clock::now() {
    ClockState& clock = state();
    std::lock_guard lock(clock.mutex);
    if (!clock.manual) return static_cast<long long>(std::time(nullptr));
    // Only whole seconds show: epoch 100 with 2.5 advanced gives 102. Sixty steps of 1/60 may sum
    // to just under 1, and the slack lifts that over the floor.
    return clock.epoch + static_cast<long long>(std::floor(clock.advanced + kRoundingSlack));
}

void Clock::useManual(long long epoch) {
    ClockState& clock = state();
    std::lock_guard lock(clock.mutex);
    clock.manual = true;
    clock.epoch = epoch;
    clock.advanced = 0.0;
}

void Clock::advance(double seconds) {
    ClockState& clock = state();
    std::lock_guard lock(clock.mutex);
    if (clock.manual && seconds > 0.0) clock.advanced += seconds;
}

void Clock::useReal() {
    ClockState& clock = state();
    std::lock_guard lock(clock.mutex);
    clock.manual = false;
}

bool Clock::isManual() {
    ClockState& clock = state();
    std::lock_guard lock(clock.mutex);
    return clock.manual;
}

}  // namespace engine
