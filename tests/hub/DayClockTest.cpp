#include <gtest/gtest.h>

#include <limits>

#include "scenes/hub/DayClock.h"

TEST(DayClockTest, RestEndsAtSixInTheMorning) {
    struct Case {
        long long before;
        long long after;
    };
    constexpr long long kMost = std::numeric_limits<long long>::max();
    // 23:00 of day 3, 05:00 of day 4, 06:00 of day 4, 00:00 of day 1; past the 32-bit range; at
    // the end of the 64-bit range (07:00 and 05:00 of its last days).
    const Case cases[] = {{71, 78},
                          {77, 78},
                          {78, 102},
                          {0, 6},
                          {2147483630, 2147483646},
                          {2147483647, 2147483670},
                          {kMost, kMost},
                          {kMost - 2, kMost - 1}};
    for (const Case& c : cases) EXPECT_EQ(day_clock::timeAfterRest(c.before), c.after) << c.before;
}

TEST(DayClockTest, RestRestoresNinetyPercentUpToTheMaximum) {
    struct Case {
        long long healthy;
        long long power;
        long long after;
    };
    // The maximum is twice the healthy figure and the gain nine tenths of that, rounded down: 7
    // gives 14 and 12.6, hence 12. A stamina of 30 over a maximum of 10 comes down to 10.
    const Case cases[] = {{7, 3, 14},  {7, 0, 12}, {7, 2, 14}, {5, 1, 10},
                          {5, 30, 10}, {0, 0, 0},  {0, 4, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(day_clock::staminaAfterRest(c.power, c.healthy), c.after)
            << c.healthy << " " << c.power;
    }
    EXPECT_EQ(day_clock::staminaGain(7), 12);
}

// 2 x healthy x 0.9 passes the 64-bit range long before healthy does.
TEST(DayClockTest, RestOfAHealthyLevelNearTheEndOfTheRangeStopsAtTheMaximum) {
    constexpr long long kMost = std::numeric_limits<long long>::max();
    constexpr long long kHealthy = 6000000000000000000LL;
    EXPECT_EQ(day_clock::staminaGain(kHealthy), kMost);
    EXPECT_EQ(day_clock::staminaAfterRest(0, kHealthy), kMost);
    EXPECT_EQ(day_clock::staminaAfterRest(kMost, kMost), kMost);
    EXPECT_EQ(day_clock::staminaGain(std::numeric_limits<long long>::min()),
              std::numeric_limits<long long>::min());
}
