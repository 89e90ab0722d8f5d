/*
 * Checks how a stream's running state is worked out from the save's root, one slot and the chosen
 * type, group and item, and what the slot gets back at the end. setUpStream fills the state and
 * writeBack returns it to the slot. Three counters of an earlier stream survive the set-up, so
 * some tests fill a state by hand before calling it. drawStart makes the random draws for the
 * opening in a fixed order, from a generator seeded by the clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "scenes/stream/StreamEnd.h"
#include "scenes/stream/StreamSetup.h"
#include "tests/stream/StreamSlotBuilder.h"

using engine::Value;
using stream::StreamChoice;
using stream::StreamState;
namespace st = stream_test;

namespace {

class StreamSetupTest : public st::StreamRulesTest {};

void setLevels(Value& slot, std::initializer_list<int> levels) {
    engine::ValueList values(levels.begin(), levels.end());
    (*slot.dict())["attribute"] = Value(values);
}

// Starts from an empty state, so it cannot show anything carried over; tests of that call
// setUpStream themselves. The default root has no agents.
StreamState setUpSlot(const Value& slot, StreamChoice choice = {}, Value root = st::root({})) {
    StreamState state;
    stream::setUpStream(state, root, slot, choice);
    return state;
}

}  // namespace

TEST_F(StreamSetupTest, AllowancesComeFromTheDailyRefreshOnlyOnItsDay) {
    // Levels: healthy, IQ 30, EQ, talent 50, skill 70, charm 90.
    struct Case {
        const char* fireTime;
        int type;
        int mute, doubleGift, quarrel, sureGift;
    };
    // The slot's time is 8 (day 1): fireTime 24..47 means the refresh ran today.
    const Case cases[] = {
        {"32", 0, 1, 2, 4, 3},  // refreshed: banNum 0, 1, 3 and 2 for games
        {"32", 2, 1, 2, 4, 5},  // and 4 for karaoke and dance
        {"8", 1, 3, 9, 5, 7},   // not refreshed: IQ, charm, talent, skill / 10
        {"8", 3, 3, 9, 5, 5},   // talent / 10 for the sure gift of shows
        {"56", 0, 3, 9, 5, 7},  // a refresh of another day does not count
    };
    for (const Case& c : cases) {
        Value slot = st::slot(8);
        (*slot.dict())["fireTime"] = c.fireTime;
        // The four levels in use differ, so a swapped one shows up at once: IQ 30 gives 3 mutes,
        // charm 90 gives 9 double gifts, talent 50 gives 5 quarrels, and the sure gift takes skill
        // 70 / 10 = 7 or, for shows, talent.
        setLevels(slot, {0, 30, 0, 50, 70, 90});
        const StreamState state = setUpSlot(slot, {.type = c.type});
        EXPECT_EQ(state.banStopInt, c.mute) << c.fireTime << " type " << c.type;
        EXPECT_EQ(state.banDoubleInt, c.doubleGift) << c.fireTime << " type " << c.type;
        EXPECT_EQ(state.banQuarrelInt, c.quarrel) << c.fireTime << " type " << c.type;
        EXPECT_EQ(state.banUnknownInt, c.sureGift) << c.fireTime << " type " << c.type;
    }
}

TEST_F(StreamSetupTest, AudienceGrowthByTypeTrendingAndTheDanceBonus) {
    struct Case {
        std::initializer_list<int> levels;
        int type;
        int trending;
        int character;
        int growth;
    };
    // With every level at 10 the growth is 17. Trending 1 doubles it and trending 2 makes it four
    // times as large, 68. The dance bonus is added after the doubling and is not doubled itself:
    // 17 x 2 + 500 = 534.
    const Case cases[] = {
        {{10, 10, 10, 10, 10, 10}, 0, 0, 0, 17},
        {{10, 10, 10, 10, 10, 10}, 2, 0, 0, 17},
        {{10, 10, 10, 10, 10, 10}, 1, 1, 0, 34},
        {{10, 10, 10, 10, 10, 10}, 3, 2, 0, 68},
        {{0, 13, 0, 0, 0, 0}, 0, 0, 0, 6},  // 6.5 cut toward zero
        {{10, 10, 10, 10, 10, 10}, 3, 1, 1, 17 * 2 + 500},
        {{10, 10, 10, 10, 10, 10}, 2, 1, 1, 34},  // the bonus is the dance's only
        {{0, 0, 0, 0, 0, 100}, 2, 0, 0, 0},       // charm does not count in shows
    };
    for (const Case& c : cases) {
        Value slot = st::slot();
        setLevels(slot, c.levels);
        (*slot.dict())["id"] = std::to_string(c.character);
        const StreamState state = setUpSlot(slot, {.type = c.type, .trending = c.trending});
        EXPECT_EQ(state.addPeopleInt, c.growth) << "type " << c.type << " trend " << c.trending;
    }
}

TEST_F(StreamSetupTest, StartingHeatFromAgentTalentsAndProficiency) {
    Value slot = st::slot();
    (*slot.dict())["CasterList"] = st::casterList(125, 300);
    (*slot.dict())["haveTalent"] = st::list({14, "14", 12, 13, 15});
    (*slot.dict())["setAgent"] = "1";
    st::set(slot, "agentList/0/agentLv", "2");
    Value root = st::root({});
    (*root.dict())["agentList"] = st::list({st::agentWith({
        st::agentTalent(2, 0, 5),  // heat for single-player games, times the level
        st::agentTalent(2, 1, 7),  // another type's heat does not count
        st::agentTalent(3, 0, 0.05),
    })});

    const StreamState state = setUpSlot(slot, {.type = 0}, root);
    // The sum is 20 to start with, 13 from talents, 5 x 2 from the level 2 agent and 125 / 10 cut
    // to 12, which makes 55. The agent's 7 for the other type stays out.
    EXPECT_EQ(state.hotInt, 20 + 5 + 5 + 3 + 5 * 2 + 125 / 10);
    EXPECT_EQ(state.selectTypeExp, 125);
    EXPECT_EQ(state.selectTypeMaxExp, 300);
    // The platform-cut talent raises the streamer's share.
    EXPECT_FLOAT_EQ(state.isDiscount, 0.6f + 0.05f * 2);

    // Heat stays above 100 until the first tick.
    (*slot.dict())["CasterList"] = st::casterList(1000, 1000);
    EXPECT_GT(setUpSlot(slot, {.type = 0}, root).hotInt, 100);
}

TEST_F(StreamSetupTest, TheShareStaysWithinNothingAndAll) {
    Value slot = st::slot();
    (*slot.dict())["setAgent"] = "1";
    st::set(slot, "agentList/0/agentLv", "30");
    Value root = st::root({});
    (*root.dict())["agentList"] = st::list({st::agentWith({st::agentTalent(3, 0, 0.05)})});
    // 0.6 + 0.05 x 30 = 2.1 is held at 1, and with the sign turned 0.6 - 1.5 = -0.9 is held at 0.
    EXPECT_FLOAT_EQ(setUpSlot(slot, {}, root).isDiscount, 1.0f);

    (*root.dict())["agentList"] = st::list({st::agentWith({st::agentTalent(3, 0, -0.05)})});
    EXPECT_FLOAT_EQ(setUpSlot(slot, {}, root).isDiscount, 0.0f);

    // A hired agent missing from the lists is no agent.
    (*slot.dict())["setAgent"] = "7";
    const StreamState alone = setUpSlot(slot, {}, root);
    // The base share and the base heat, with no trace of the agent's talents.
    EXPECT_FLOAT_EQ(alone.isDiscount, 0.6f);
    EXPECT_EQ(alone.hotInt, 20);
}

TEST_F(StreamSetupTest, FanPoolByStartHourAndCommentIntervalByFans) {
    // Both ends of each range are tried: 1 to 5, 6 to 12, 13 to 18, and 19 to 23 together with
    // hour 0, which belongs to the late pool and not to the next morning's.
    const std::pair<int, int> pools[] = {{0, 3},  {1, 0},  {5, 0},  {6, 1}, {12, 1},
                                         {13, 2}, {18, 2}, {19, 3}, {23, 3}};
    for (auto [hour, pool] : pools) EXPECT_EQ(stream::fanPoolAt(hour), pool) << hour;
    // Hour 101 of the game is 5:00 of its day, so the pool goes by the hour of the day.
    EXPECT_EQ(setUpSlot(st::slot(24 * 4 + 5)).selectTimeFans, 0);

    // A step starts at the round number itself: 499 fans still give 2.5 s and 500 give 2.0 s.
    // These values are exact in binary, so comparing floats for equality works.
    const std::pair<long long, float> intervals[] = {
        {0, 2.5f}, {499, 2.5f}, {500, 2.0f}, {999, 2.0f}, {1000, 1.5f}, {4999, 1.5f}, {5000, 1.0f}};
    for (auto [fans, seconds] : intervals)
        EXPECT_EQ(stream::commentInterval(fans), seconds) << fans;
}

TEST_F(StreamSetupTest, RunningValuesFromTheSlotAndTheCarriedOverThree) {
    Value slot = st::slot(30);
    (*slot.dict())["fansNum1"] = "300";
    (*slot.dict())["fansNum2"] = 200;
    (*slot.dict())["fansNum3"] = "100";
    (*slot.dict())["power"] = "37";
    // Filled as if a stream had just ended. The ban row, the fan count and the gift counter must
    // survive the set-up, while the gifts and the red packet must be cleared.
    StreamState state;
    state.isSelectBan = 7;
    state.allFansNum = 123;
    state.giftInt = 3;
    state.gifts[4] = 9;
    state.selectRedInt = 3;
    stream::setUpStream(state, st::root({}), slot, {.type = 1, .group = 0, .item = 0});
    EXPECT_EQ(state.fansNum1, 300);
    EXPECT_EQ(state.fansNum2, 200);
    EXPECT_EQ(state.fansNum3, 100);
    EXPECT_EQ(state.powerInt, 37);
    EXPECT_EQ(state.timeInt, 30);
    EXPECT_EQ(state.gifts[4], 0);
    EXPECT_EQ(state.selectRedInt, 0);
    EXPECT_EQ(state.giftTimes, 1);
    EXPECT_EQ(state.isSelectBan, 7);
    EXPECT_EQ(state.allFansNum, 123);
    EXPECT_EQ(state.giftInt, 3);
}

TEST_F(StreamSetupTest, StaminaAndTimeKeepAllTheir64BitsThroughTheStream) {
    Value slot = st::slot(30);
    (*slot.dict())["power"] = "9000000000";
    (*slot.dict())["time"] = "9223372036854775807";
    StreamState state;
    stream::setUpStream(state, st::root({}), slot, {.type = 1, .group = 0, .item = 0});
    EXPECT_EQ(state.powerInt, 9000000000LL);
    // The time is the largest 64-bit value, so any hour added between reading and writing would
    // overflow. Nothing has ticked here, and it comes back unchanged.
    EXPECT_EQ(state.timeInt, std::numeric_limits<long long>::max());
    stream::writeBack(state, slot);
    EXPECT_EQ(slot["power"], Value("9000000000"));
    EXPECT_EQ(slot["time"], Value("9223372036854775807"));
}

// A stream without a tool or a fan change writes back what it read, however wide.
TEST_F(StreamSetupTest, AllowancesProficiencyAndFansPastThirtyTwoBitsComeBackWhole) {
    constexpr const char* kWide = "5000000000";
    Value slot = st::slot(30);
    (*slot.dict())["fireTime"] = "48";  // refreshed today: the allowances are read as stored
    (*slot.dict())["banNum"] = st::list({kWide, kWide, kWide, kWide, kWide});
    // 5000000000 does not fit in 32 bits, so a narrower step anywhere between reading and writing
    // would change it.
    for (const char* fans : {"fansNum1", "fansNum2", "fansNum3"}) (*slot.dict())[fans] = kWide;
    // The path is type, group, then item, and has to match the choice passed below; otherwise the
    // proficiency would be read from another entry.
    st::set(slot, "CasterList/1/0/casterList/0/casterExp", kWide);
    st::set(slot, "CasterList/1/0/casterList/0/maxExp", "6000000000");
    StreamState state;
    stream::setUpStream(state, st::root({}), slot, {.type = 1, .group = 0, .item = 0});
    EXPECT_EQ(state.banStopInt, 5000000000LL);
    EXPECT_EQ(state.banUnknownInt, 5000000000LL);
    EXPECT_EQ(state.selectTypeExp, 5000000000LL);
    EXPECT_EQ(state.fansNum2, 5000000000LL);
    stream::writeBack(state, slot);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(slot["banNum"].at(i).asInt64(), 5000000000LL) << i;
    for (const char* fans : {"fansNum1", "fansNum2", "fansNum3"})
        EXPECT_EQ(slot[fans], Value(kWide)) << fans;
    EXPECT_EQ(slot.atPath("CasterList/1/0/casterList/0/casterExp"), Value(kWide));
}

TEST_F(StreamSetupTest, AChoiceOutsideTheCatalogueStreamsWithNothingOfIt) {
    Value slot = st::slot();
    setLevels(slot, {10, 10, 10, 10, 10, 10});
    // A type outside the catalogue has neither a growth rule nor a sure gift, so both are 0.
    const StreamState badType = setUpSlot(slot, {.type = 7});
    EXPECT_EQ(badType.addPeopleInt, 0);
    EXPECT_EQ(badType.banUnknownInt, 0);
    const StreamState badItem = setUpSlot(slot, {.type = 0, .group = 3, .item = -1});
    EXPECT_EQ(badItem.selectTypeExp, 0);
    // Growth depends on the type alone, so a wrong group and item lose only the proficiency.
    EXPECT_EQ(badItem.addPeopleInt, 17);
}

TEST_F(StreamSetupTest, StartDrawsEventFlagRowsThenEventIndexFromTheClock) {
    StreamState state;
    const auto rows = stream::drawStart(state);

    // Seeds the generator again with the fixture's epoch and repeats the draws one by one. Each
    // takes the next number, so a draw added, dropped or moved in drawStart shifts all that follow
    // it.
    srand48(kEpoch);
    EXPECT_EQ(state.isRandom, lrand48() % 100 < 20 ? 1 : 0);
    for (const stream::RowDraw& row : rows) {
        const long side = lrand48() % 100;
        // Nine rolls in a hundred, 91 to 99, make a hater. The same roll decides the range of the
        // next draw: 25 comments for haters and 150 for the others.
        EXPECT_EQ(row.hater, side >= 91);
        EXPECT_EQ(row.index, lrand48() % (side >= 91 ? 25 : 150));
        EXPECT_EQ(row.talk, lrand48() % 5);
    }
    EXPECT_EQ(state.randss, lrand48() % 15);

    // A second stream in the same second draws the same.
    StreamState again;
    // drawStart seeds from the clock at each call, so the draws depend on the second alone and not
    // on what was drawn before.
    const auto same = stream::drawStart(again);
    EXPECT_EQ(again.randss, state.randss);
    EXPECT_EQ(same[9].index, rows[9].index);
}
