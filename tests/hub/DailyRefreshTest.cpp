/*
 * Checks the refresh that runs when a new game day begins: its timing, the allowances it resets,
 * the money one character loses, and the trending types and items it draws. `slotAt` builds a slot
 * whose old marks and counts differ from what a run should write, so leftovers show up. The clock
 * is fixed because the draws are seeded from it, which lets a test repeat them and compare with
 * what `trendingItems` finds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/data/Value.h"
#include "save/Keys.h"
#include "scenes/hub/DailyRefresh.h"

using engine::Value;
using engine::ValueList;

namespace {

constexpr long long kEpoch = 1700000000;

Value item() {
    // Starts marked with integer 1, while a run writes text "0" or "1". An item that the run
    // skipped is therefore told apart from one it chose.
    return Value(engine::ValueDict{{keys::kCasterName, "x"}, {keys::kIsFire, 1}});
}

Value group(int items) {
    // The parentheses matter: they ask for that many copies of the item, where braces could be
    // read as a list of the two arguments.
    return Value(
        engine::ValueDict{{keys::kGroupItems, ValueList(static_cast<std::size_t>(items), item())}});
}

// Type 0 has groups of 3 and 1 items, type 1 an empty group then a group of 5, types 2 and 3 one
// group of 2 each.
Value slotAt(int time, const char* fireTime) {
    return Value(engine::ValueDict{
        {keys::kId, "0"},
        {keys::kTime, std::to_string(time)},
        {keys::kFireTime, fireTime},
        {keys::kMoney, 200},
        {keys::kAttribute, ValueList{40, 29, 40, 12, 9, 10}},
        {keys::kBanNum, ValueList{9, 9, 9, 9, 9}},
        {keys::kFireList, ValueList{"1", "1", "1", "1"}},
        {keys::kCasterList, ValueList{ValueList{group(3), group(1)}, ValueList{group(0), group(5)},
                                      ValueList{group(2)}, ValueList{group(2)}}},
    });
}

// Gives one entry per group in catalogue order, the position of its trending item or -1 when it
// has none, as for an empty group.
std::vector<int> trendingItems(const Value& slot) {
    std::vector<int> marked;
    const Value& types = slot[keys::kCasterList];
    for (std::size_t t = 0; t < types.size(); ++t) {
        for (std::size_t g = 0; g < types.at(t).size(); ++g) {
            const Value& items = types.at(t).at(g)[keys::kGroupItems];
            int at = -1;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items.at(i)[keys::kIsFire] == Value("1")) {
                    EXPECT_EQ(at, -1) << "two trending items in one group";
                    at = static_cast<int>(i);
                } else {
                    // Fails for an item still holding its old integer 1, so this also checks that
                    // the run cleared the marks in the whole catalogue.
                    EXPECT_EQ(items.at(i)[keys::kIsFire], Value("0"));
                }
            }
            marked.push_back(at);
        }
    }
    return marked;
}

class DailyRefreshTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Clock::useManual(kEpoch); }
    void TearDown() override { engine::Clock::useReal(); }
};

TEST_F(DailyRefreshTest, RunsOncePerGameDay) {
    struct Case {
        int time;
        const char* fireTime;
        bool runs;
    };
    // Days are blocks of 24 hours and the mark is set 24 ahead of the run. With a mark of 71, in
    // the block 48 to 71, hour 47 is still the day before and is skipped, but hour 48 has reached
    // the mark's day and runs.
    const Case cases[] = {{6, "0", true},    {30, "30", true}, {30, "54", false},
                          {47, "71", false}, {48, "71", true}, {6, "", true}};
    for (const Case& c : cases) {
        Value slot = slotAt(c.time, c.fireTime);
        EXPECT_EQ(daily_refresh::run(slot), c.runs) << c.time << " " << c.fireTime;
        // A skipped run must leave the old mark untouched.
        const Value expected = c.runs ? Value(std::to_string(c.time + 24)) : Value(c.fireTime);
        EXPECT_EQ(slot[keys::kFireTime], expected) << c.time;
    }
}

TEST_F(DailyRefreshTest, TheNextRefreshIsMarkedInTheFullRangeAndStopsAtItsEnd) {
    struct Case {
        const char* time;
        const char* fireTime;
    };
    // The mark is the time plus 24 without wrapping: 2147483624 gives 2147483648, just past the
    // 32-bit range, and the largest 64-bit time stays as it is. Unreadable text counts as hour 0
    // and gives "24".
    const Case cases[] = {{"2147483624", "2147483648"},
                          {"2147483647", "2147483671"},
                          {"9223372036854775807", "9223372036854775807"},
                          {"99999999999999999999", "9223372036854775807"},
                          {"-9223372036854775808", "-9223372036854775784"},
                          {"abc", "24"}};
    for (const Case& c : cases) {
        Value slot = slotAt(0, "0");
        // `slotAt` takes an `int`, which cannot hold these times, so the key is overwritten
        // afterwards.
        slot.dict()->at(keys::kTime) = c.time;
        EXPECT_TRUE(daily_refresh::run(slot)) << c.time;
        EXPECT_EQ(slot[keys::kFireTime], Value(c.fireTime)) << c.time;
    }
    // A new day begins at 2147483640, a multiple of 24. The time 2147483630 lies before it and the
    // mark after it, so the refresh is not yet due although they are just 18 hours apart.
    Value slot = slotAt(0, "2147483648");
    slot.dict()->at(keys::kTime) = "2147483630";
    EXPECT_FALSE(daily_refresh::run(slot)) << "a day past the 32-bit range is still one day";
}

TEST_F(DailyRefreshTest, SetsAllowancesFromTheLevels) {
    Value slot = slotAt(6, "0");
    daily_refresh::run(slot);
    // The old counts were all 9, so an allowance that was not reset would show.
    EXPECT_EQ(slot[keys::kBanNum], Value(ValueList{2, 1, 0, 4, 1}));
}

TEST_F(DailyRefreshTest, CharacterOneLosesFivePercent) {
    struct Case {
        const char* id;
        long long before;
        long long after;
    };
    // The rest is rounded down: 95% of 19 is 18.05, which leaves 18, and a single coin is lost
    // altogether. The last case needs more than 32 bits.
    const Case cases[] = {{"1", 19, 18},
                          {"1", 1, 0},
                          {"1", 200, 190},
                          {"0", 200, 200},
                          {"1", 9000000000LL, 8550000000LL}};
    for (const Case& c : cases) {
        Value slot = slotAt(6, "0");
        slot.dict()->at(keys::kId) = c.id;
        slot.dict()->at(keys::kMoney) = c.before;
        daily_refresh::run(slot);
        EXPECT_EQ(slot[keys::kMoney].asInt64(), c.after) << c.id << " " << c.before;
    }
}

// Draws: the type removed, the type among the other three, then one per group in catalogue order
// (the empty group draws too, so the group after it gets the draw it would have had).
TEST_F(DailyRefreshTest, DrawsTypesThenOneItemPerGroupInOrder) {
    Value slot = slotAt(6, "0");
    ASSERT_TRUE(daily_refresh::run(slot));

    // Seeded again after the run, because the run and this replay share one `lrand48` state.
    srand48(kEpoch);
    std::vector<int> types{0, 1, 2, 3};
    const int first = static_cast<int>(lrand48() % 4);
    std::erase(types, first);
    // Picks among the three types that are left, so the second cannot repeat the first and no
    // extra draw is needed.
    const int second = types[static_cast<std::size_t>(lrand48() % 3)];
    // The groups of `slotAt` laid end to end, in the order `trendingItems` reports them.
    const int groupSizes[] = {3, 1, 0, 5, 2, 2};
    std::vector<int> expected;
    for (int size : groupSizes) {
        // Drawn before the size is looked at. Skipping the draw for the empty group would shift
        // the numbers of the three groups after it.
        const long draw = lrand48();
        expected.push_back(size == 0 ? -1 : static_cast<int>(draw % size));
    }

    EXPECT_EQ(trendingItems(slot), expected);
    // The slot began with all four types marked, so the two that were not drawn must have been
    // cleared.
    ValueList fire{"0", "0", "0", "0"};
    fire[static_cast<std::size_t>(first)] = "1";
    fire[static_cast<std::size_t>(second)] = "1";
    EXPECT_NE(first, second);
    EXPECT_EQ(slot[keys::kFireList], Value(fire));
}

}  // namespace
