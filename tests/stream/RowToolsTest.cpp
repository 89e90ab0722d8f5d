/*
 * Checks what the four tools do to the selected row and to the stream's counters, without a scene.
 * Each use goes through useTool(), which spends one of that tool's allowance, retags the row and
 * reports the animation, the loss to show and a further row it marked. Several tests call SetUp()
 * again midway to refill the allowances, which hold three uses per tool.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "scenes/stream/RowTools.h"
#include "tests/stream/StreamSlotBuilder.h"

using stream::CommentRow;
using stream::StreamState;
using stream::Tool;
using stream::ToolUse;
namespace st = stream_test;

namespace {

class RowToolsTest : public st::StreamRulesTest {
  protected:
    void SetUp() override {
        StreamRulesTest::SetUp();
        // Starts from known tags on the neighbours too, as a tool may mark the row after the
        // selected one. Heat, fans and growth are not set here, so a test sets them after this
        // call.
        for (CommentRow& row : rows) row.tag = stream::kFanTag;
        state.banStopInt = state.banDoubleInt = state.banUnknownInt = state.banQuarrelInt = 3;
        state.isSelectBan = 4;
    }
    // Puts the tag on the selected row first and then uses the tool, so one row can serve case
    // after case.
    ToolUse use(Tool tool, int tag, std::vector<long long> talents = {}) {
        rows[static_cast<std::size_t>(state.isSelectBan)].tag = tag;
        return stream::useTool(tool, state, rows, talents);
    }
    int selectedTag() const { return rows[static_cast<std::size_t>(state.isSelectBan)].tag; }

    StreamState state;
    std::array<CommentRow, stream::kRowCount> rows{};
};

}  // namespace

TEST_F(RowToolsTest, EachToolSetsTheRowTagByWhatTheRowShows) {
    struct Case {
        Tool tool;
        int tag;
        std::vector<long long> talents;
        int newTag;
        std::string animation;
    };
    const Case cases[] = {
        {Tool::Mute, stream::kHaterTag, {}, stream::kSpentTag, "newAnimation"},
        {Tool::Mute, stream::kFanTag, {}, stream::kSpentTag, "newAnimation"},
        {Tool::Mute, stream::kDoubleTag, {}, stream::kDoubleTag, "newAnimation"},
        {Tool::DoubleGift, stream::kFanTag, {}, stream::kDoubleTag, "newAnimation"},
        {Tool::DoubleGift, stream::kFanTag, {19}, stream::kFourfoldTag, "newAnimation"},
        {Tool::DoubleGift, stream::kHaterTag, {19}, stream::kSpentTag, "newAnimation"},
        {Tool::SureGift, stream::kFanTag, {}, stream::kSureTag, "succeed"},
        {Tool::SureGift, stream::kHaterTag, {}, stream::kSpentTag, "defeat"},
        {Tool::SureGift, stream::kSpentTag, {}, stream::kSpentTag, ""},
        {Tool::Quarrel, stream::kFanTag, {}, stream::kSpentTag, "defeat"},
        {Tool::Quarrel, stream::kHaterTag, {11}, stream::kSpentTag, "succeed"},
        {Tool::Quarrel, stream::kSureTag, {}, stream::kSureTag, ""},
    };
    for (const Case& c : cases) {
        // Refills the allowance to 3, which is why each case expects 2 to be left.
        SetUp();
        const ToolUse used = use(c.tool, c.tag, c.talents);
        EXPECT_TRUE(used.used);
        EXPECT_EQ(used.allowance, 2);
        EXPECT_EQ(selectedTag(), c.newTag) << static_cast<int>(c.tool) << " on " << c.tag;
        EXPECT_EQ(std::string(used.animation), c.animation) << static_cast<int>(c.tool);
    }
}

TEST_F(RowToolsTest, AnAllowanceOfNothingOrLessCannotBeSpent) {
    // A negative allowance is refused like zero and kept as it is, not raised to 0.
    for (int allowance : {0, -3}) {
        state.banStopInt = allowance;
        state.hotInt = 50;
        const ToolUse used = use(Tool::Mute, stream::kFanTag);
        EXPECT_FALSE(used.used);
        EXPECT_EQ(state.banStopInt, allowance);
        EXPECT_EQ(selectedTag(), stream::kFanTag);
        EXPECT_EQ(state.hotInt, 50);
    }
    // The tools have separate allowances, so an empty mute does not block another one.
    EXPECT_TRUE(use(Tool::DoubleGift, stream::kFanTag).used);
}

TEST_F(RowToolsTest, MuteAndQuarrelOnFansCostHeatAndATenthOfTheLoyal) {
    for (Tool tool : {Tool::Mute, Tool::Quarrel}) {
        SetUp();
        state.hotInt = 5;
        state.fansNum2 = 25;
        const ToolUse used = use(tool, stream::kFanTag);
        EXPECT_EQ(state.hotInt, -5);  // the next tick brings it back to 0
        // 25 less a tenth is 22.5, kept as the whole number 22.
        EXPECT_EQ(state.fansNum2, 22);
        EXPECT_EQ(used.minus, ToolUse::Minus::Fan);
    }
    // The last round spent a quarrel, so the three mutes below are exactly the allowance; a fourth
    // would be refused.
    state.fansNum2 = 0;
    use(Tool::Mute, stream::kFanTag);
    EXPECT_EQ(state.fansNum2, 0);

    state.fansNum3 = 0;
    use(Tool::Mute, stream::kHaterTag);
    EXPECT_EQ(state.fansNum3, 0);
    state.fansNum3 = 7;
    use(Tool::Mute, stream::kHaterTag);
    EXPECT_EQ(state.fansNum3, 6);
}

TEST_F(RowToolsTest, MuteTalentMultipliesTheAudienceGrowthPerEntryAndUse) {
    state.addPeopleInt = 100;
    use(Tool::Mute, stream::kHaterTag, {10, 10});
    // Two entries of the talent apply twice in one use: 100 x 1.2 x 1.2 = 144.
    EXPECT_EQ(state.addPeopleInt, 144);

    SetUp();
    state.addPeopleInt = 100;
    for (int i = 0; i < 3; ++i) use(Tool::Mute, stream::kFanTag, {10});
    // 100, 120, 144, then 172.8 cut to 172, one step for each of the three uses.
    EXPECT_EQ(state.addPeopleInt, 172);
}

TEST_F(RowToolsTest, QuarrelWithAHaterOnTheCoinOrSureWithItsTalent) {
    srand48(kEpoch);
    const long coin = lrand48() % 2;  // drawn without a reseed
    // The same seed again makes the tool draw the coin just seen; a draw added in between would
    // break the match.
    srand48(kEpoch);
    state.hotInt = 95;
    state.fansNum3 = 9;
    const ToolUse used = use(Tool::Quarrel, stream::kHaterTag);
    EXPECT_EQ(std::string(used.animation), coin == 0 ? "succeed" : "defeat");
    // The tool may lift the heat over 100; it does not cap the value itself.
    EXPECT_EQ(state.hotInt, coin == 0 ? 105 : 95);
    EXPECT_EQ(state.fansNum3, coin == 0 ? 8 : 9);
    EXPECT_EQ(used.minus, coin == 0 ? ToolUse::Minus::Hater : ToolUse::Minus::None);

    // No reseed here: with the talent the quarrel succeeds whatever the coin would say.
    for (int i = 0; i < 2; ++i) {
        state.hotInt = 0;
        use(Tool::Quarrel, stream::kHaterTag, {11});
        EXPECT_EQ(state.hotInt, 10);
    }
}

TEST_F(RowToolsTest, SureGiftTalentMarksTheNextRowWrappingToTheFirst) {
    // The last of the ten rows, so the one to mark is row 0. It is marked although the tool itself
    // fails on the hater.
    state.isSelectBan = 9;
    rows[0].tag = stream::kHaterTag;
    const ToolUse used = use(Tool::SureGift, stream::kHaterTag, {18});
    EXPECT_EQ(std::string(used.animation), "defeat");
    EXPECT_EQ(used.markedRow, 0);
    EXPECT_EQ(rows[0].tag, stream::kSureTag);
    EXPECT_EQ(rows[9].tag, stream::kSpentTag);

    state.isSelectBan = 3;
    EXPECT_EQ(use(Tool::SureGift, stream::kFanTag, {18}).markedRow, 4);
    // Without the talent no further row is marked, which is reported as -1.
    EXPECT_EQ(use(Tool::SureGift, stream::kFanTag).markedRow, -1);
}
