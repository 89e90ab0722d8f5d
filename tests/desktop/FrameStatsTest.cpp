/*
 * Feeds FrameStats hand-made step times and checks its figures and the wording of its report. A
 * step carries a scene name and a phase, which the report quotes for the longest step. Runs are
 * added separately, as seconds of game and seconds of wall time, and give the speed.
 */
#include <gtest/gtest.h>

#include "desktop/FrameStats.h"

namespace {

using Phase = FrameStats::Phase;

// By nearest rank the median of 200 steps is the 100th in order, the last of 1 us. The 99th
// percentile is the 198th, just past the 100 + 97 short ones, so 50 ms.
TEST(FrameStatsTest, MedianNinetyNinthAndMaximumByNearestRank) {
    FrameStats stats;
    EXPECT_EQ(stats.report(), "frames 0");
    // 200 frames: 100 of 1 us, 97 of 2 us, 2 of 50 ms and the slowest of 0.1 s.
    for (int i = 0; i < 100; ++i) stats.add(1e-6, "LoadScene", Phase::Running);
    for (int i = 0; i < 97; ++i) stats.add(2e-6, "LoadScene", Phase::Running);
    stats.add(0.05, "LoadScene", Phase::Leaving);
    stats.add(0.1, "MainScene", Phase::Building);
    stats.add(0.05, "RoomScene", Phase::Building);

    EXPECT_EQ(stats.frames(), 200u);
    EXPECT_DOUBLE_EQ(stats.percentile(0.5), 1e-6);
    EXPECT_DOUBLE_EQ(stats.percentile(0.99), 0.05);
    EXPECT_DOUBLE_EQ(stats.maximum(), 0.1);
    EXPECT_EQ(stats.report(),
              "frames 200; step median 1.0 us, 99th percentile 50.0 ms, maximum 100.0 ms in "
              "MainScene (building); 3 over 16.7 ms");
}

TEST(FrameStatsTest, CountsStepsOverTheBudgetAndTheSpeedOfTheRuns) {
    FrameStats stats;
    // A step of exactly 1/60 s, about 16.67 ms, is within the budget, while 16.7 ms is already
    // over it.
    for (double step : {0.001, 1.0 / 60.0, 0.0167, 0.2})
        stats.add(step, "HubScene", Phase::Running);
    EXPECT_EQ(stats.framesOverBudget(), 2u);
    // Without a run there is no wall time to divide by, and the speed is 0.
    EXPECT_EQ(stats.speedOverRealTime(), 0);

    // The runs are summed: 12 s of game in 0.3 s gives 40.
    stats.addRun(10.0, 0.25);
    stats.addRun(2.0, 0.05);
    EXPECT_DOUBLE_EQ(stats.speedOverRealTime(), 40.0);
    EXPECT_NE(stats.report().find("; 2 over 16.7 ms; headless 40x real time (12.0 s of game in "
                                  "300.0 ms)"),
              std::string::npos)
        << stats.report();
}

TEST(FrameStatsTest, TheFirstOfEqualMaximaKeepsItsPlace) {
    FrameStats stats;
    stats.add(0.002, "SplashScene", Phase::Running);
    stats.add(0.002, "MainScene", Phase::Leaving);
    EXPECT_NE(stats.report().find("maximum 2.0 ms in SplashScene (running)"), std::string::npos);
}

}  // namespace
