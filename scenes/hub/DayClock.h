#pragma once

// The hub's rest: the clock moves to 06:00 and 90 % of the maximum stamina comes back.
namespace day_clock {

inline constexpr int kMorningHour = 6;
inline constexpr double kRestoredShare = 0.9;

// 06:00 of the next day from 06:00 on, of the same day between 00:00 and 05:59; never past the
// end of the range.
long long timeAfterRest(long long time);
// The integer part of 2 x `healthy` x 0.9.
long long staminaGain(long long healthy);
// `power` plus the gain, at most twice `healthy` (so a stamina above the maximum comes down).
long long staminaAfterRest(long long power, long long healthy);

}  // namespace day_clock
