/*
 * Each test sets up a StreamState by hand, runs one or more stream ticks on it and checks the
 * changed state, the returned outcome and the queue of gift effects. The helper rules for fans,
 * heat, heart rolls and effects are also checked directly with small tables of cases. State
 * carries over from tick to tick, so several tests preset a counter to just below its limit and
 * let the next tick cross it. Random results are predicted by repeating the tick's own seeding.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "scenes/stream/StreamTick.h"
#include "tests/stream/StreamSlotBuilder.h"

using engine::Value;
using stream::StreamState;
using stream::TickOutcome;
namespace st = stream_test;

namespace {

// gtest builds a new fixture for each test, so state, slot, effects and ends start afresh between
// tests but not between the cases of a loop; those loops reset what they measure.
class StreamTickTest : public st::StreamRulesTest {
  protected:
    TickOutcome tick() {
        return stream::runTick(state, slot, effects, [this] { ++ends; });
    }

    // The heart roll of a tick now: the tick reseeds from the clock first.
    long heartRoll() const {
        // This reseeds the process-wide generator, so the value matches a tick's roll only while
        // that roll is the first draw after the tick's own seeding.
        srand48(kEpoch);
        return lrand48() % 100;
    }

    StreamState state;
    Value slot = st::slot(8);
    stream::GiftEffects effects;
    int ends = 0;
};

}  // namespace

TEST_F(StreamTickTest, FanConversionOnTheHour) {
    struct Case {
        float all, passers, loyal, haters;
        int newPassers, newLoyal, newHaters;
    };
    // The second row's results add up to 998, not 1000: the expected counts do not have to keep
    // the number of fans.
    const Case cases[] = {
        {1000, 1000, 0, 0, 800, 100, 100},
        {1000, 800, 100, 100, 656, 171, 171},
        {0, 500, 20, 30, 500, 20, 30},  // no stored total: nothing to weigh by
    };
    for (const Case& c : cases) {
        const stream::FanCounts counts = stream::convertFans(c.all, c.passers, c.loyal, c.haters);
        EXPECT_EQ(counts.passers, c.newPassers) << c.all << " " << c.passers;
        EXPECT_EQ(counts.loyal, c.newLoyal) << c.all << " " << c.passers;
        EXPECT_EQ(counts.haters, c.newHaters) << c.all << " " << c.passers;
    }
    // Counts past the 32-bit range convert in the 64 bits they are written back in.
    const stream::FanCounts wide = stream::convertFans(6e9f, 6e9f, 0, 0);
    // A float near 6e9 moves in steps of 512, so the results are compared within 1000 instead of
    // exactly.
    EXPECT_NEAR(static_cast<double>(wide.passers), 4.8e9, 1e3);
    EXPECT_NEAR(static_cast<double>(wide.loyal), 6e8, 1e3);
    EXPECT_NEAR(static_cast<double>(wide.haters), 6e8, 1e3);
}

TEST_F(StreamTickTest, TheHourStepConvertsByTheTotalTheLastTickLeft) {
    state.fansNum1 = 1000;
    // The next tick brings this counter to ten, which is the hour step; setting 9 saves nine
    // ticks.
    state.conversionInt = 9;
    state.allFansNum = 0;  // as a new process leaves it: the counts stay
    EXPECT_TRUE(tick().hourStep);
    EXPECT_EQ(state.fansNum1, 1000);
    EXPECT_EQ(state.allFansNum, 1000);

    // The tick before left a total of 1000, so the same 1000 passers-by now split 800, 100 and
    // 100.
    state.conversionInt = 9;
    tick();
    EXPECT_EQ(state.fansNum1, 800);
    EXPECT_EQ(state.fansNum2, 100);
    EXPECT_EQ(state.fansNum3, 100);
    EXPECT_EQ(state.playTime, 2);
    EXPECT_EQ(state.timeInt, 2);
}

TEST_F(StreamTickTest, TenStaminaEndsOnTheTenthTickWithThatTicksChangesKept) {
    state.powerInt = 10;
    state.isRandom = 1;
    state.addPeopleInt = 100;
    state.timeInt = 8;
    int playTimeAtEnd = -1;
    for (int i = 1; i <= 10; ++i) {
        // The callback copies playTime at the moment it is called; checking only after the tick
        // could not tell whether the end or the hour came first.
        const TickOutcome outcome = stream::runTick(state, slot, effects, [&] {
            ++ends;
            playTimeAtEnd = state.playTime;
        });
        EXPECT_EQ(outcome.ended, i == 10) << i;
        EXPECT_FALSE(outcome.eventDue) << i;  // due on the 10th, which ended the stream
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(playTimeAtEnd, 0);  // the end comes before that tick's hour
    EXPECT_EQ(state.playTime, 1);
    EXPECT_EQ(state.timeInt, 9);
    EXPECT_EQ(state.powerInt, 0);
    // Ten ticks each add the gain of 100, a day part that is 0 at hour 8 (20 on day 3 in the
    // audience test), and 10.
    EXPECT_EQ(state.allPeopleNum, 10 * (100 + 0 + 10));
    // 18 passers-by at the hour: 14 stay, 1 turns loyal and 1 hater, then 2 more come.
    EXPECT_EQ(state.fansNum1, 16);
    EXPECT_EQ(state.fansNum2, 1);
    EXPECT_EQ(state.fansNum3, 1);
}

TEST_F(StreamTickTest, TheEventComesOnTheTenthRunningTickOnce) {
    state.powerInt = 100;
    state.isRandom = 1;
    int due = 0;
    // Adds up the numbers of the ticks that report the event, so a second report at tick 20 would
    // give 30 instead of 10.
    for (int i = 1; i <= 30; ++i) due += tick().eventDue ? i : 0;
    EXPECT_EQ(due, 10);

    StreamState none;
    none.powerInt = 100;
    // The end callback may be empty here because 100 stamina outlasts twelve ticks.
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(stream::runTick(none, slot, effects, {}).eventDue);
    EXPECT_EQ(none.isRandom, 0);
}

TEST_F(StreamTickTest, HeartsWinWhenTheRollIsNotAboveTheHeat) {
    const int roll = static_cast<int>(heartRoll());
    struct Case {
        int heat, loyal, hearts;
    };
    // A roll equal to the heat wins and one point less heat loses. Heat 100 beats every roll, as
    // rolls stop at 99, which leaves the loyal fans to decide: 125 / 10 gives 12, 9 / 10 gives 0
    // and 10 / 10 gives 1.
    const Case cases[] = {{roll, 125, 12}, {roll - 1, 125, 0}, {100, 9, 0}, {100, 10, 1}};
    for (const Case& c : cases) {
        state = {};
        effects = {};
        state.powerInt = 100;
        // The fifth tick is the heart step, and it puts the counter back to 0.
        state.giftInt = 4;
        state.hotInt = c.heat;
        state.fansNum2 = c.loyal;
        const TickOutcome outcome = tick();
        EXPECT_TRUE(outcome.heartStep);
        EXPECT_EQ(outcome.hearts, c.hearts) << c.heat << " " << c.loyal;
        EXPECT_EQ(state.gifts[0], c.hearts);
        // A step that wins no hearts must not queue an effect.
        EXPECT_EQ(effects.waiting(), c.hearts > 0 ? 1u : 0u);
        EXPECT_EQ(state.giftInt, 0);
    }
}

TEST_F(StreamTickTest, ProficiencyGrowsOnHeartStepsByTheSkillExceptOnline) {
    st::set(slot, "attribute/4", 45);
    const std::pair<int, int> byType[] = {{0, 3}, {1, 0}, {2, 3}, {3, 3}};
    for (auto [type, growth] : byType) {
        state = {};
        state.powerInt = 100;
        state.selectFirstType = type;
        // Five ticks from a zero counter hold exactly one heart step, so the growth is that of a
        // single step.
        for (int i = 0; i < 5; ++i) tick();
        EXPECT_EQ(state.selectTypeExp, growth) << type;
    }
}

TEST_F(StreamTickTest, AudienceGrowsByTheGainAndTheStartDayPassersByFromFifty) {
    slot = st::slot(24 * 2 + 5);  // day 3
    // One passer-by comes for each full fifty of gain: 49 gives none, 50 gives one and 149 / 50
    // gives two.
    for (auto [gain, passers] : {std::pair{49, 0}, std::pair{50, 1}, std::pair{149, 2}}) {
        state = {};
        state.powerInt = 100;
        state.addPeopleInt = gain;
        tick();
        EXPECT_EQ(state.fansNum1, passers) << gain;
        EXPECT_EQ(state.allPeopleNum, gain + 20 + 10) << gain;
    }
}

TEST_F(StreamTickTest, HeatFromRedPacketsAndHaterPressureWithinTheBar) {
    struct Case {
        int packet, loyal, haters, heat, after;
    };
    // The bounds apply after the sum: 99 + 2 = 101 comes back to 100, and 20 - 30 = -10 comes up
    // to 0.
    const Case cases[] = {
        {2, 5, 4, 20, 21},   // small packet; 4 / 5 haters cost nothing
        {3, 5, 10, 99, 99},  // big packet, 10 / 5 cost 2
        {0, 0, 30, 20, 0},   // no loyal fans: every hater costs one
        {3, 0, 0, 99, 100},
        {0, 1, 0, 120, 100},  // a set-up or a tool above the bar comes back to it
        {0, 1, 0, -5, 0},
    };
    for (const Case& c : cases) {
        StreamState s;
        s.selectRedInt = c.packet;
        s.fansNum2 = c.loyal;
        s.fansNum3 = c.haters;
        s.hotInt = c.heat;
        EXPECT_EQ(stream::heatAfterTick(s), c.after) << c.packet << " " << c.heat;
    }
    StreamState extreme;
    extreme.fansNum2 = -1;
    // The lowest int divided by -1 does not fit in an int, so a plain int division would be
    // undefined here.
    extreme.fansNum3 = std::numeric_limits<int>::min();
    EXPECT_EQ(stream::heatAfterTick(extreme), 0);

    // The marker travels 878 over 100 points of heat: 186 + 20 * 8.78 = 361.6, of which the whole
    // part, 361, is expected.
    for (auto [heat, x] : {std::pair{20, 361}, std::pair{100, 1064}, std::pair{0, 186}}) {
        EXPECT_EQ(stream::heatMarkerX(heat), x) << heat;
    }
}

TEST_F(StreamTickTest, GiftEffectsStartEveryThirdTickInArrivalOrder) {
    for (int kind : {6, 3, 1}) effects.push(kind);
    int phase = 0;
    std::vector<std::pair<int, int>> shown;  // tick, kind
    int parks = 0;
    // Three effects of three ticks each fill nine ticks; the tenth shows that an empty queue
    // leaves the phase at 0.
    for (int t = 1; t <= 10; ++t) {
        const stream::GiftEffects::Step step = effects.step(phase);
        if (step.show != 0) shown.emplace_back(t, step.show);
        parks += step.park ? 1 : 0;
    }
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 6}, {4, 3}, {7, 1}}));
    EXPECT_EQ(parks, 3);
    EXPECT_EQ(phase, 0);
}
