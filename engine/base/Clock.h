#pragma once

namespace engine {

// Wall-clock time in whole seconds. In a window it is the real time; the headless player uses the
// manual mode, which starts at an epoch and moves only when the frame clock advances it.
class Clock {
  public:
    static constexpr long long kDefaultManualEpoch = 1700000000;

    // Seconds since 1970; in manual mode floor(epoch + seconds advanced).
    static long long now();
    static void useManual(long long epoch = kDefaultManualEpoch);
    // Moves the manual clock on; ignored in real mode and for negative steps.
    static void advance(double seconds);
    static void useReal();
    static bool isManual();
};

}  // namespace engine
