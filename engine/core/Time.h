#pragma once

namespace engine {

// Timers and timed actions count their time in double precision. A wait whose end falls within
// this much of the time counted so far is over: frame steps are single-precision seconds, and
// summing them must never make a wait that ends on a frame boundary slip to the next frame. It is
// far below any frame's length, so no wait ends a frame early.
inline constexpr double kDueTolerance = 1e-4;

inline bool hasReached(double counted, double due) {
    return counted + kDueTolerance >= due;
}

}  // namespace engine
