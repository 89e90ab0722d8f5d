/*
 * Checks the rules by which comment rows climb the stream screen and act on reaching the action
 * line. A hater's row changes the haters and the heat, while a fan's row may send a gift, which
 * updates the gift counts, the fan's record in the slot and the waiting effects. Once a row has
 * acted its tag is spent, so it cannot act twice. Gifts depend on random rolls, and the tests
 * predict these by seeding the same generator with the fixture's time.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Random.h"
#include "scenes/stream/CommentRows.h"
#include "tests/stream/StreamSlotBuilder.h"

using engine::Value;
using stream::ActionResult;
using stream::CommentRow;
using stream::StreamState;
namespace st = stream_test;

namespace {

class CommentRowsTest : public st::StreamRulesTest {
  protected:
    // The row goes in by reference and comes back with its tag spent, so a test needs a new row
    // for each action.
    ActionResult act(CommentRow& row) { return stream::actOnRow(state, row, slot, effects); }
    // The index picks the fan within the pool that the state's selectTimeFans names, so index 3 in
    // pool 1 is the record at fans/1/3.
    CommentRow fanRow(int tag, int index = 3) { return {stream::kActionLine, tag, index, false}; }
    CommentRow haterRow(int tag) { return {stream::kActionLine, tag, 2, true}; }

    StreamState state;
    Value slot = st::slot(8);
    stream::GiftEffects effects;
};

}  // namespace

TEST_F(CommentRowsTest, FanLevelsAndTheGiftTableByLevel) {
    // The upper ends 309, 629, 1269, 2549 and 5109 lie 320, 640, 1280 and 2560 apart, each gap
    // twice the one before. Anything below 10, even a negative number, is level 1, and level 10
    // has no upper end.
    const std::pair<long long, int> levels[] = {
        {-40, 1}, {9, 1},   {10, 2},   {29, 2},   {30, 3},   {149, 4},   {150, 5},
        {309, 5}, {629, 6}, {1269, 7}, {2549, 8}, {5109, 9}, {5110, 10}, {1LL << 40, 10}};
    for (auto [giftNum, level] : levels) EXPECT_EQ(stream::fanLevel(giftNum), level) << giftNum;

    struct Case {
        int level, roll, kind;
    };
    // Low rolls bring the high kinds. Kind 6 needs a roll below the level: just 0 at level 1, but
    // 0 to 9 at level 10. The step from kind 3 to kind 2 also moves with the level, from roll 36
    // at level 1 to 48 at level 5.
    const Case cases[] = {
        {1, 0, 6},  {1, 1, 5},   {1, 5, 5},   {1, 6, 4},   {1, 35, 3}, {1, 36, 2},
        {1, 65, 2}, {1, 66, 1},  {1, 99, 1},  {7, 7, 5},   {8, 8, 5},  {9, 9, 5},
        {10, 9, 6}, {10, 10, 5}, {10, 80, 2}, {10, 81, 1}, {5, 47, 3}, {5, 48, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stream::giftKindFor(c.level, c.roll), c.kind) << c.level << " " << c.roll;
    }
}

TEST_F(CommentRowsTest, RowsRefillAtTheTopAndActOnTheLine) {
    std::array<stream::RowDraw, stream::kRowCount> draws{};
    auto rows = stream::startingRows(draws);
    EXPECT_EQ(rows[0].place, 80);
    // Rows start 80 apart going down, so row 9 stands at 80 - 9 * 80 = -640, below the screen.
    EXPECT_EQ(rows[9].place, -640);
    state.hotInt = -1000;  // no fan gives: only the order of the steps counts here

    // Row 0 reaches the line after 6 steps and the top after 9; row 9 climbs in below them.
    std::vector<std::pair<int, int>> acted, refilled;  // step, row
    for (int step = 1; step <= 20; ++step) {
        for (const stream::RowStep& r : stream::stepRows(state, rows, slot, effects).rows) {
            if (r.acted) acted.emplace_back(step, r.row);
            if (r.refilled) refilled.emplace_back(step, r.row);
        }
    }
    // Six steps of 80 lift row 0 from 80 to 560, and it acts at the start of the next step, the
    // seventh. In the same way it stands at 800 after step 9 and is refilled on step 10.
    EXPECT_EQ(acted[0], std::make_pair(7, 0));
    EXPECT_EQ(acted[1], std::make_pair(8, 1));
    EXPECT_EQ(refilled[0], std::make_pair(10, 0));
    EXPECT_EQ(acted[10], std::make_pair(17, 0));  // ten steps after its first turn
    // Steps 7 to 16 take rows 0 to 9 in turn and step 17 begins again with row 0, so step 20
    // belongs to row 3.
    EXPECT_EQ(acted.back(), std::make_pair(20, 3));
    for (const CommentRow& row : rows) {
        EXPECT_EQ(row.place % 80, 0);
        EXPECT_LE(row.place, 800);
    }
    // Refilled on step 20, row 0 ends it in the bottom place.
    EXPECT_EQ(refilled.back(), std::make_pair(20, 0));
    EXPECT_EQ(rows[0].place, 80);
}

TEST_F(CommentRowsTest, TheToolPopupClosesWhenTheSelectedRowStandsOnTheLine) {
    std::array<stream::RowDraw, stream::kRowCount> draws{};
    auto rows = stream::startingRows(draws);
    state.isSelectBan = 2;
    // One step short of the line at 560. The first call moves the row onto it, and the second
    // finds it there and closes the popup.
    rows[2].place = 480;
    EXPECT_FALSE(stream::stepRows(state, rows, slot, effects).closesToolPopup);
    EXPECT_TRUE(stream::stepRows(state, rows, slot, effects).closesToolPopup);
}

TEST_F(CommentRowsTest, AHaterRowGrowsTheHatersAndCostsHeatWhateverItsTag) {
    // The haters grow by a tenth, rounded down: 9 gains nothing, 10 gains 1, and 19 gains 1 to
    // make 20.
    const std::pair<int, int> growth[] = {{0, 0}, {9, 9}, {10, 11}, {19, 20}};
    for (auto [before, after] : growth) {
        state.fansNum3 = before;
        state.hotInt = 0;
        CommentRow row = haterRow(stream::kHaterTag);
        EXPECT_EQ(act(row).what, ActionResult::What::Hater);
        EXPECT_EQ(state.fansNum3, after);
        EXPECT_EQ(state.hotInt, -1);  // until the next tick
        EXPECT_EQ(row.tag, stream::kSpentTag);
    }
    // A sure-gift mark on a hater's row sends no gift from the audience pool.
    state.hotInt = 100;
    CommentRow row = haterRow(stream::kSureTag);
    EXPECT_EQ(act(row).what, ActionResult::What::Hater);
    EXPECT_EQ(state.gifts, (std::array<int, 6>{}));
    EXPECT_EQ(slot.atPath("fans/0/2/giftNum").asInt(), 0);
}

// A muted or quarrelled row, fan or hater, sends nothing and grows nothing.
TEST_F(CommentRowsTest, ASpentRowDoesNothing) {
    // The loop copies each row because acting changes it. With 10 haters and a heat of 100, a row
    // that still acted would show in the counts.
    for (CommentRow row : {fanRow(stream::kSpentTag), haterRow(stream::kSpentTag)}) {
        state.hotInt = 100;
        state.fansNum3 = 10;
        EXPECT_EQ(act(row).what, ActionResult::What::Nothing) << row.hater;
        EXPECT_EQ(state.gifts, (std::array<int, 6>{})) << row.hater;
        EXPECT_EQ(state.fansNum3, 10) << row.hater;
        EXPECT_EQ(state.hotInt, 100) << row.hater;
    }
}

TEST_F(CommentRowsTest, AFanGivesByHeatWithTheMultiplierOfItsTag) {
    // The line's rolls after the step's reseed: gift roll, kind roll, bar line.
    srand48(kEpoch);
    // The order of these three draws has to match the order in which the rules draw, or each
    // expected value would be off.
    const int giftRoll = static_cast<int>(lrand48() % 100);
    const int kindRoll = static_cast<int>(lrand48() % 100);
    const int bar = 2182 - static_cast<int>(lrand48() % 250);

    struct Case {
        int tag, heat;
        bool gives;
        int times;
    };
    // A fan gives when the heat is at least the roll, hence the pair at giftRoll and one below it.
    // Rolls end at 99, so a heat of 100 always gives, and a sure gift comes even at heat 0.
    const Case cases[] = {
        {stream::kFanTag, giftRoll, true, 1},         {stream::kFanTag, giftRoll - 1, false, 1},
        {stream::kDoubleTag, 100, true, 2},           {stream::kFourfoldTag, 100, true, 4},
        {stream::kDoubleTag, giftRoll - 1, false, 2}, {stream::kSureTag, 0, true, 1},
    };
    for (const Case& c : cases) {
        // State and slot are built afresh for each case, so gift counts and the fan's total do not
        // add up from one case to the next.
        state = {};
        state.selectTimeFans = 1;
        state.hotInt = c.heat;
        slot = st::slot(8);
        st::set(slot, "fans/1/3/giftNum", "40");  // level 3
        // Done right before the action, so that its first draw is the first one predicted above.
        engine::reseedFromClock();
        CommentRow row = fanRow(c.tag);
        const ActionResult result = act(row);
        // The multiplier is stored even when no gift follows.
        EXPECT_EQ(state.giftTimes, c.times) << c.tag;
        EXPECT_EQ(row.tag, stream::kSpentTag);
        if (!c.gives) {
            EXPECT_EQ(result.what, ActionResult::What::NoGift) << c.tag << " " << c.heat;
            continue;
        }
        ASSERT_EQ(result.what, ActionResult::What::Gift) << c.tag << " " << c.heat;
        // The sure gift draws no gift roll, so its kind comes from the first roll.
        const int kind = stream::giftKindFor(3, c.tag == stream::kSureTag ? giftRoll : kindRoll);
        EXPECT_EQ(result.kind, kind);
        EXPECT_EQ(result.fanName, "p1f3");
        // Without a gift roll the bar's line would come from the second draw, which the prediction
        // above does not cover.
        if (c.tag != stream::kSureTag) {
            EXPECT_EQ(result.barY, bar);
        }
        EXPECT_EQ(state.gifts[static_cast<std::size_t>(kind - 1)], c.times);
        const Value& giftNum = *slot.findPath("fans/1/3/giftNum");
        // The total is kept as text and grows by the gift's growth times the multiplier: a doubled
        // gift of kind 1 makes 40 + 6 * 2 = "52".
        EXPECT_EQ(giftNum, Value(std::to_string(40 + stream::giftGrowth(kind) * c.times)));
        // Kinds 1 and 2 queue no effect. From kind 3 up one effect waits, however high the
        // multiplier.
        EXPECT_EQ(effects.waiting(), kind >= 3 ? 1u : 0u);
        effects = {};
    }
}

TEST_F(CommentRowsTest, GiftWorthAndGrowthByKind) {
    // Growth and worth are separate scales: kind 1 adds 6 to the fan's total but is worth 1.
    EXPECT_EQ(stream::giftGrowth(1), 6);
    EXPECT_EQ(stream::giftWorth(1), 1);
    EXPECT_EQ(stream::giftGrowth(6), 500);
    StreamState state;
    state.gifts = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(stream::giftValue(state), 1 + 10 + 49 + 100 + 299 + 500);
    // 500 times the largest int does not fit in an int, so the sum has to be made in long long.
    state.gifts = {0, 0, 0, 0, 0, std::numeric_limits<int>::max()};
    EXPECT_EQ(stream::giftValue(state), 500LL * std::numeric_limits<int>::max());
}

TEST_F(CommentRowsTest, AFanMissingFromThePoolStillActsAndChangesNoRecord) {
    state.hotInt = 100;
    // The pool is emptied below, so index 149 finds no fan. The gift still counts and carries an
    // empty name.
    CommentRow row = fanRow(stream::kSureTag, 149);
    (*slot.findPath("fans/0")) = st::list({});
    const ActionResult result = act(row);
    EXPECT_EQ(result.what, ActionResult::What::Gift);
    EXPECT_EQ(result.fanName, "");
}
