/*
 * Covers the engine's clock and the random rolls seeded from it. In manual mode time moves by what
 * advance() is given, while in real mode it follows the system. reseedFromClock() ties the two
 * together: the seed changes with the whole second, so rolls can repeat within one. The fixture
 * returns the clock to real mode after each test.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace engine {
namespace {

class ClockTest : public ::testing::Test {
  protected:
    void TearDown() override { Clock::useReal(); }
};

TEST_F(ClockTest, ManualClockMovesOnlyWithTheFrames) {
    Clock::useManual();
    EXPECT_TRUE(Clock::isManual());
    EXPECT_EQ(Clock::now(), Clock::kDefaultManualEpoch);
    Clock::advance(0.6);
    EXPECT_EQ(Clock::now(), Clock::kDefaultManualEpoch);
    // now() reports whole seconds but fractions add up: 0.6 shows nothing yet, 1.2 shows one
    // second. A negative step changes nothing.
    Clock::advance(0.6);
    EXPECT_EQ(Clock::now(), Clock::kDefaultManualEpoch + 1);
    Clock::advance(-5.0);
    EXPECT_EQ(Clock::now(), Clock::kDefaultManualEpoch + 1);
}

TEST_F(ClockTest, SixtyFramesMakeExactlyOneSecond) {
    Clock::useManual(1000);
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr double kExactFrame = 1.0 / 60.0;
    // Sixty rounded steps need not add up to exactly 1.0, yet the second must turn on the
    // sixtieth, with double and float steps alike.
    for (int i = 0; i < 60; ++i) Clock::advance(kExactFrame);
    EXPECT_EQ(Clock::now(), 1001);
    for (int i = 0; i < 59; ++i) Clock::advance(kFrame);
    EXPECT_EQ(Clock::now(), 1001);
    Clock::advance(kFrame);
    EXPECT_EQ(Clock::now(), 1002);
}

TEST_F(ClockTest, RealModeFollowsTheSystemClock) {
    Clock::useManual(5);
    Clock::useReal();
    Clock::advance(1000.0);
    // Read before the clock, so now can't be smaller; the extra second allows for a tick between
    // the two reads.
    const long long before = static_cast<long long>(std::time(nullptr));
    const long long now = Clock::now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 1);
}

// Reseeds on each call, so two batches match whenever the clock shows the same second.
std::vector<long> batch(int count, long n) {
    reseedFromClock();
    std::vector<long> rolls;
    for (int i = 0; i < count; ++i) rolls.push_back(rollRandom(n));
    return rolls;
}

TEST_F(ClockTest, BatchesWithinOneSecondDrawTheSameRolls) {
    Clock::useManual(1700000000);
    const std::vector<long> first = batch(20, 100);
    Clock::advance(0.5);
    EXPECT_EQ(batch(20, 100), first);
    Clock::advance(0.5);
    EXPECT_NE(batch(20, 100), first);
    for (const long roll : first) {
        EXPECT_GE(roll, 0);
        EXPECT_LT(roll, 100);
    }
}

TEST_F(ClockTest, RollsAreTheGeneratorModuloN) {
    seedRandom(42);
    const long a = nextRandom();
    const long b = nextRandom();
    // The same seed replays the generator, so the rolls can be compared with the raw values a and
    // b.
    seedRandom(42);
    EXPECT_EQ(rollRandom(7), a % 7);
    EXPECT_EQ(rollRandom(1000), b % 1000);

    Log::setEchoToStderr(false);
    // With no value to choose from, the roll is 0 and a log entry, not a division by zero.
    EXPECT_EQ(rollRandom(0), 0);
    EXPECT_EQ(rollRandom(-3), 0);
    EXPECT_TRUE(Log::contains("rollRandom: no values below 0"));
    Log::setEchoToStderr(true);
}

}  // namespace
}  // namespace engine
