#include <gtest/gtest.h>

#include "scenes/hub/DayClock.h"

TEST(DayClockTest, RestEndsAtSixInTheMorning) {
    struct Case {
        int before;
        int after;
    };
    // 23:00 of day 3, 05:00 of day 4, 06:00 of day 4, 00:00 of day 1.
    const Case cases[] = {{71, 78}, {77, 78}, {78, 102}, {0, 6}};
    for (const Case& c : cases) EXPECT_EQ(day_clock::timeAfterRest(c.before), c.after) << c.before;
}

TEST(DayClockTest, RestRestoresNinetyPercentUpToTheMaximum) {
    struct Case {
        long long healthy;
        long long power;
        long long after;
    };
    const Case cases[] = {{7, 3, 14},  {7, 0, 12}, {7, 2, 14}, {5, 1, 10},
                          {5, 30, 10}, {0, 0, 0},  {0, 4, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(day_clock::staminaAfterRest(c.power, c.healthy), c.after)
            << c.healthy << " " << c.power;
    }
    EXPECT_EQ(day_clock::staminaGain(7), 12);
}
