#pragma once

#include <string>

#include "engine/data/Value.h"

// Figures every screen derives the same way from a save slot.
namespace slot {

inline constexpr int kHoursPerDay = 24;

// The slot's `time` counts whole hours since the game began.
// It is read in the width the lessons write it in.
long long gameTime(const engine::Value& slot);
inline long long dayOf(long long time) {
    return time / kHoursPerDay + 1;
}
inline int hourOf(long long time) {
    return static_cast<int>(time % kHoursPerDay);
}
// "第3天" and "7:00".
std::string dayText(long long time);
std::string hourText(long long time);

// The look of a screen by the hour: morning 06:00-18:59, afternoon 19:00-21:59, else night.
enum class DayPhase { Morning, Afternoon, Night };
DayPhase dayPhaseAt(int hour);

// `fansNum1` + `fansNum2` + `fansNum3` + `fansNum4`, each read as an integer; the sum saturates.
long long fansTotal(const engine::Value& slot);

}  // namespace slot
