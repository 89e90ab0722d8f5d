/*
 * Spends one use of a tool and applies it to the selected row, whose tag decides the outcome: a
 * hater, a fan, or neither. Entry is through useTool, which checks the allowance and the row
 * before handing over to the tool's own function. These change the tag, the fan counts and the
 * heat directly, and record in the returned ToolUse what the screen should play and show. Talents
 * are looked up by how often their number occurs in the list.
 */
#include "scenes/stream/RowTools.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "scenes/stream/StreamMath.h"
#include "scenes/stream/StreamSlot.h"

namespace stream {

namespace {

constexpr const char* kPlayed = "newAnimation";
constexpr const char* kSucceed = "succeed";
constexpr const char* kDefeat = "defeat";
constexpr int kToolHeat = 10;
constexpr double kMuteGrowth = 0.2;

// A tenth of the loyal fans leave, and the heat drops.
void offendFans(StreamState& state, ToolUse& use) {
    // Multiplying before dividing keeps the whole-number result close: 25 fans become 225 / 10 =
    // 22, and a single fan becomes 0.
    use.minus = ToolUse::Minus::Fan;
    state.hotInt = add(state.hotInt, -kToolHeat);
    if (state.fansNum2 >= 1) state.fansNum2 = multiplyWide(state.fansNum2, 9) / 10;
}

void mute(StreamState& state, CommentRow& row, const std::vector<long long>& talents,
          ToolUse& use) {
    use.animation = kPlayed;
    if (row.tag == kHaterTag) {
        row.tag = kSpentTag;
        // The check keeps the count from falling below 0 when the row's hater is no longer among
        // the counted ones.
        if (state.fansNum3 >= 1) state.fansNum3 -= 1;
    } else if (row.tag == kFanTag) {
        row.tag = kSpentTag;
        offendFans(state, use);
    }
    // Runs once per copy of the talent, whatever the row's tag, and each round builds on the last:
    // 100 becomes 120, then 144. The fraction is cut each time, so a value from 1 to 4 does not
    // grow.
    for (int i = countOf(talents, kMuteGrowthTalent); i > 0; --i) {
        state.addPeopleInt = truncate(state.addPeopleInt * kMuteGrowth + state.addPeopleInt);
    }
}

void doubleGift(CommentRow& row, const std::vector<long long>& talents, ToolUse& use) {
    use.animation = kPlayed;
    if (row.tag == kHaterTag) {
        row.tag = kSpentTag;
    } else if (row.tag == kFanTag) {
        // One copy of the talent is enough for the fourfold tag; further copies add nothing.
        row.tag = countOf(talents, kFourfoldTalent) > 0 ? kFourfoldTag : kDoubleTag;
    }
}

void sureGift(StreamState& state, std::array<CommentRow, kRowCount>& rows,
              const std::vector<long long>& talents, ToolUse& use) {
    CommentRow& row = rows[static_cast<std::size_t>(use.row)];
    if (row.tag == kHaterTag) {
        use.animation = kDefeat;
        row.tag = kSpentTag;
    } else if (row.tag == kFanTag) {
        use.animation = kSucceed;
        row.tag = kSureTag;
    }
    // Separate from the selected row's outcome: the next row is marked even when this one was a
    // hater, and whatever tag it had is replaced. The remainder wraps the last row round to row 0.
    if (countOf(talents, kNextRowSureTalent) > 0) {
        use.markedRow = (state.isSelectBan + 1) % kRowCount;
        rows[static_cast<std::size_t>(use.markedRow)].tag = kSureTag;
    }
}

void quarrel(StreamState& state, CommentRow& row, const std::vector<long long>& talents,
             ToolUse& use) {
    if (row.tag == kHaterTag) {
        int coin = static_cast<int>(engine::rollRandom(2));
        // A coin of 0 wins, so the talent overrides the roll and the defeat branch is out of
        // reach.
        if (countOf(talents, kQuarrelWinTalent) > 0) coin = 0;
        engine::log("对骂%d", coin);
        if (coin == 1) {
            engine::log("对骂失败");
            use.animation = kDefeat;
        } else {
            engine::log("对骂chenggong ");
            use.animation = kSucceed;
            state.hotInt = add(state.hotInt, kToolHeat);
            use.minus = ToolUse::Minus::Hater;
            // Cut down as in offendFans: 25 haters become 22, and 0 stays 0.
            state.fansNum3 = multiplyWide(state.fansNum3, 9) / 10;
        }
        row.tag = kSpentTag;
    } else if (row.tag == kFanTag) {
        engine::log("对骂111");
        use.animation = kDefeat;
        row.tag = kSpentTag;
        offendFans(state, use);
    }
}

}  // namespace

// Returns a reference into the state, so the caller spends the allowance by writing through it.
// Quarrel leaves the switch and takes the return at the end, which gives each path a value.
long long& allowanceOf(StreamState& state, Tool tool) {
    switch (tool) {
        case Tool::Mute:
            return state.banStopInt;
        case Tool::DoubleGift:
            return state.banDoubleInt;
        case Tool::SureGift:
            return state.banUnknownInt;
        case Tool::Quarrel:
            break;
    }
    return state.banQuarrelInt;
}

ToolUse useTool(Tool tool, StreamState& state, std::array<CommentRow, kRowCount>& rows,
                const std::vector<long long>& talents) {
    ToolUse use;
    long long& allowance = allowanceOf(state, tool);
    use.allowance = allowance;
    // The row is checked before it is used as an index, and a refused use costs nothing. In that
    // case `row` still holds its default 0, so callers must look at `used` first.
    if (allowance <= 0 || state.isSelectBan < 0 || state.isSelectBan >= kRowCount) return use;
    // Spent before the tag is looked at: a use on a row that is neither hater nor fan costs one as
    // well.
    allowance -= 1;
    use.used = true;
    use.allowance = allowance;
    use.row = state.isSelectBan;
    CommentRow& row = rows[static_cast<std::size_t>(use.row)];
    engine::log("tag = %d", row.tag);
    switch (tool) {
        case Tool::Mute:
            mute(state, row, talents, use);
            break;
        case Tool::DoubleGift:
            doubleGift(row, talents, use);
            break;
        case Tool::SureGift:
            sureGift(state, rows, talents, use);
            break;
        case Tool::Quarrel:
            quarrel(state, row, talents, use);
            break;
    }
    return use;
}

}  // namespace stream
