/*
 * Holds the rules of the rising comment rows, without touching any node. stepRows() moves the rows
 * by one place per call, refills the one at the top through fillRow() and passes the one on the
 * action line to actOnRow(). That changes the shared StreamState and the fan's record in the slot,
 * and queues larger gifts in GiftEffects. The returned CommentStep lists just the rows that were
 * refilled or acted, so that the caller can update what it shows.
 */
#include "scenes/stream/CommentRows.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "save/SaveStore.h"
#include "scenes/stream/StreamMath.h"
#include "scenes/stream/StreamSlot.h"

namespace stream {

namespace {

// Compared with a strict "greater than": a giftNum of 9 is still level 1, 10 is level 2 and 5110
// is level 10. Nine thresholds give the ten levels of kLevels.
constexpr long long kLevelThresholds[] = {9, 29, 69, 149, 309, 629, 1269, 2549, 5109};
constexpr int kLevels = 10;

// The last kind roll giving kinds 6, 5, 4, 3 and 2 at each level; higher rolls give kind 1.
constexpr int kGiftTable[kLevels][5] = {
    {0, 5, 15, 35, 65},  {1, 7, 18, 38, 67},  {2, 9, 21, 41, 69},  {3, 10, 23, 43, 70},
    {4, 13, 27, 47, 72}, {5, 16, 32, 52, 74}, {6, 19, 36, 56, 77}, {7, 21, 39, 59, 78},
    {8, 23, 42, 62, 79}, {9, 25, 45, 65, 80}};

constexpr int kWorth[kGiftKinds] = {1, 10, 49, 100, 299, 500};
constexpr int kHeartGrowth = 6;
constexpr int kFirstQueuedKind = 3;
constexpr int kBarTop = 2182;
constexpr int kBarSpread = 250;
constexpr int kHaterGrowthTenths = 11;

void haterActs(StreamState& state) {
    engine::log("黑粉增加");
    // Multiplies before dividing, in whole numbers: 100 haters become 1100 / 10 = 110, while 9
    // become 99 / 10 = 9 and stay as they are.
    state.fansNum3 = multiplyWide(state.fansNum3, kHaterGrowthTenths) / 10;
    state.hotInt = add(state.hotInt, -1);
}

int multiplierOf(int tag) {
    if (tag == kDoubleTag) return 2;
    if (tag == kFourfoldTag) return 4;
    return 1;
}

ActionResult fanActs(StreamState& state, const CommentRow& row, engine::Value& slot,
                     GiftEffects& effects) {
    ActionResult result;
    // A sure tag takes roll 0 without drawing a number, which passes the test below for a hotInt
    // of 0 or more.
    const int giftRoll = row.tag == kSureTag ? 0 : static_cast<int>(engine::rollRandom(100));
    state.giftTimes = multiplierOf(row.tag);
    result.times = state.giftTimes;
    // A roll equal to the heat still gives: with hotInt 30, rolls 0 to 30 send a gift and 31 does
    // not.
    if (giftRoll > state.hotInt) {
        engine::log("粉丝不送礼物");
        result.what = ActionResult::What::NoGift;
        return result;
    }
    engine::log("粉丝送礼物");
    const int kindRoll = static_cast<int>(engine::rollRandom(100));
    engine::Value* fan = editFanRecord(slot, state.selectTimeFans, row.fanIndex);
    // Without a fan record the gift is still counted in the state, but no giftNum is written back.
    const engine::Value& record = fan != nullptr ? *fan : engine::Value::none();
    const long long giftNum = record["giftNum"].asInt64();
    result.barY = kBarTop - static_cast<int>(engine::rollRandom(kBarSpread));
    result.kind = giftKindFor(fanLevel(giftNum), kindRoll);
    result.fanName = record["fansName"].asString();
    result.what = ActionResult::What::Gift;

    int& counter = state.gifts[static_cast<std::size_t>(result.kind - 1)];
    counter = add(counter, state.giftTimes);
    if (fan != nullptr) {
        // A doubled gift of kind 1 adds 6 * 2 = 12 to the fan's giftNum, yet only 2 to the gift
        // value. The sum is stored as a string.
        const long long grown = multiplyWide(giftGrowth(result.kind), state.giftTimes);
        const long long worth = addWide((*fan)["giftNum"].asInt64(), grown);
        setKey(*fan, "giftNum", std::to_string(worth));
    }
    if (result.kind >= kFirstQueuedKind) effects.push(result.kind);
    return result;
}

}  // namespace

std::array<CommentRow, kRowCount> startingRows(const std::array<RowDraw, kRowCount>& draws) {
    std::array<CommentRow, kRowCount> rows;
    for (int r = 0; r < kRowCount; ++r) {
        fillRow(rows[r], draws[r]);
        // Set after fillRow(), which resets place to 0. Row 0 starts at 80, row 1 at 0 and row 9
        // at -640.
        rows[r].place = kRowSpacing - kRowSpacing * r;
    }
    return rows;
}

void fillRow(CommentRow& row, const RowDraw& draw) {
    row.place = 0;
    row.hater = draw.hater;
    row.tag = draw.hater ? kHaterTag : kFanTag;
    row.fanIndex = draw.index;
}

int fanLevel(long long giftNum) {
    int level = 1;
    for (long long threshold : kLevelThresholds) level += giftNum > threshold ? 1 : 0;
    return level;
}

int giftKindFor(int level, int roll) {
    // Levels outside 1 to 10 are clamped, so the table index stays in range.
    const int row = (level < 1 ? 1 : (level > kLevels ? kLevels : level)) - 1;
    for (int i = 0; i < 5; ++i) {
        // The first limit not exceeded wins. Roll 20 at level 1 passes 0, 5 and 15 and stops at
        // 35, giving kind 6 - 3 = 3; at level 10 it stops at 25, giving kind 5.
        if (roll <= kGiftTable[row][i]) return kGiftKinds - i;
    }
    return 1;
}

int giftWorth(int kind) {
    return kind >= 1 && kind <= kGiftKinds ? kWorth[kind - 1] : 0;
}

int giftGrowth(int kind) {
    return kind == 1 ? kHeartGrowth : giftWorth(kind);
}

long long giftValue(const StreamState& state) {
    long long value = 0;
    for (int kind = 1; kind <= kGiftKinds; ++kind) {
        value = addWide(value, multiplyWide(state.gifts[kind - 1], giftWorth(kind)));
    }
    return value;
}

// A row a tool spent does nothing, whoever it shows. Any other row showing a hater acts as one
// whatever gift tag a tool left on it.
ActionResult actOnRow(StreamState& state, CommentRow& row, engine::Value& slot,
                      GiftEffects& effects) {
    ActionResult result;
    if (row.tag == kSpentTag) {
        // nothing
    } else if (row.hater) {
        haterActs(state);
        result.what = ActionResult::What::Hater;
    } else {
        result = fanActs(state, row, slot, effects);
    }
    // Marked as spent whatever happened, so the row cannot act again until fillRow() gives it a
    // new tag.
    row.tag = kSpentTag;
    return result;
}

CommentStep stepRows(StreamState& state, std::array<CommentRow, kRowCount>& rows,
                     engine::Value& slot, GiftEffects& effects) {
    engine::reseedFromClock();
    CommentStep step;
    // Tested before the loop, which moves the rows off their places. A negative isSelectBan
    // selects no row.
    if (state.isSelectBan >= 0 && state.isSelectBan < kRowCount &&
        rows[static_cast<std::size_t>(state.isSelectBan)].place == kActionLine) {
        step.closesToolPopup = true;
    }
    for (int r = 0; r < kRowCount; ++r) {
        CommentRow& row = rows[static_cast<std::size_t>(r)];
        RowStep rowStep;
        rowStep.row = r;
        // The refilled row goes to 0 and is lifted to 80 below. Ten places from 80 to 800 match
        // the ten rows, so they keep their spacing when one wraps round.
        if (row.place == kTopPlace) {
            rowStep.refilled = true;
            rowStep.draw = drawRow();
            fillRow(row, rowStep.draw);
        }
        // Uses the place before the lift. Starting rows are 80 apart, so one row at most stands at
        // 560 in a step.
        if (row.place == kActionLine) {
            rowStep.acted = true;
            rowStep.action = actOnRow(state, row, slot, effects);
        }
        row.place += kRowSpacing;
        if (rowStep.refilled || rowStep.acted) step.rows.push_back(rowStep);
    }
    return step;
}

}  // namespace stream
