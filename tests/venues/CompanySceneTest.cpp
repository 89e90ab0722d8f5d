/*
 * Plays the agency screen through taps and judges the outcome by the save file, the shown texts
 * and the places of nodes. The fixture keeps the expected save in `root`; a test edits it, enter()
 * writes it and starts the scene, and the file is then compared with it, where equality means that
 * nothing was written. Edits to `root` made after enter() reach the scene only with the next
 * enter(). The page, the selected agent and the lesson are statics of CompanyScene and not part of
 * one visit. A hire takes two confirms, one that opens the pop-up and one that pays.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/Director.h"
#include "engine/core/SceneQueries.h"
#include "engine/data/AtomicFile.h"
#include "engine/graphics/Sprite.h"
#include "scenes/venues/CompanyScene.h"
#include "tests/support/CoveredLabels.h"
#include "tests/support/GameFixture.h"
#include "tests/venues/VenueFixture.h"
#include "ui/Parking.h"

using engine::Value;
using namespace venue_fixture;

namespace {

constexpr engine::Point kCoursesButton{313, 413};
constexpr engine::Point kFansButton{638, 413};
constexpr engine::Point kAgentsButton{962, 413};
constexpr engine::Point kRemovalItem{621, 452};
constexpr engine::Point kRightArrow{1149 + 20, 452 + 20};
constexpr engine::Point kLeftArrow{28 + 20, 452 + 20};

// Centre of card place k, four to a row, with rows going down: cell(5) is column 1 of row 1, so x
// = 223.5 + 268 = 491.5 and y = 619.5 - 271 = 348.5. A page has the places 0 to 7, so callers take
// 8 off for cards of the second page.
engine::Point cell(int k) {
    return {223.5f + 268 * static_cast<float>(k % 4), 619.5f - 271 * static_cast<float>(k / 4)};
}

class CompanySceneTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        root = save();
    }
    // Drops the running scene first, then writes `root`, then starts the new scene, so that the
    // scene loads exactly this save. A pointer from an earlier call must not be used afterwards.
    CompanyScene* enter() {
        engine::Director::instance().reset();
        writeSave(root);
        return start<CompanyScene>();
    }
    // Changes the in-memory save alone; call it before enter().
    void set(const char* key, Value value) { (*slot0(root).dict())[key] = std::move(value); }
    // Read back from the file each time, so it shows what was really stored and not what the scene
    // holds in memory.
    Value savedSlot() const { return readSave().atPath("allSave/0"); }
    void withAgents(int count) {
        engine::ValueList list;
        for (int i = 0; i < count; ++i) list.push_back(agent(i, 2, 2, 2, 3));
        (*root.dict())[keys::kAgentList] = std::move(list);
    }
    // Looks 0.3 s after the tap, while the toast is up, then lets another 1.5 s pass so that it is
    // gone before the next step. Some tests ignore the result and call it for that wait.
    bool toastSays(const std::string& message) {
        advance(0.3f);
        const bool seen = sees(message);
        advance(1.5f);
        return seen;
    }

    Value root;
};

TEST_F(CompanySceneTest, LoadsFortyFourPicturesByTwoPercent) {
    EXPECT_EQ(loadingPercents<CompanyScene>(), percentSteps(2, 44));
}

TEST_F(CompanySceneTest, TheFigureStandsBeforeTheTableAndTheToastsWaitParked) {
    enter();
    // Far off the canvas to the left and below, at (-9379, -8724), where the toasts wait until
    // they are needed. Each text is one level above its picture, 11 over 10 and 22 over 21, or the
    // picture would hide the words.
    constexpr engine::Point kToastBuilt{621 - 10000, -8724};
    const Placing built[] = {
        {"Company_Scene/company_img_table.png", {802, 1145}, 2},
        {"Company_Scene/company_img_npc.png", {977, 1067}, 3},
        {"Company_Scene/company_bg_success.png", kToastBuilt, 10},
        {"Company_Scene/company_bg_defeat.png", kToastBuilt, 21},
        {"签约成功！", kToastBuilt, 11},
        {"签约失败！", kToastBuilt, 22},
    };
    expectPlacings(built);
}

TEST_F(CompanySceneTest, TheCoursePanelTeachesWithTheAgentsBonusAndReturnsToTheMenu) {
    set(keys::kSetAgent, "1");  // EQ, 2 x 2 x level 3
    enter();
    tap(kCoursesButton);
    tapText("课程16");
    tapText("学  习");
    const LessonState& lesson = CompanyScene::lesson;
    // The gains are in the file as soon as the lesson starts, before its lines have been shown.
    // The draws are random, so the expected values are built from them: a second draw of 7 gives
    // 30 + 7 + 12 = 49, where 12 is the agent's 2 x 2 x 3.
    EXPECT_EQ(
        savedSlot()[keys::kAttributeExp],
        Value(engine::ValueList{10, 20 + lesson.ran[0], 30 + lesson.ran[1] + 12, 40, 50, 60}));
    EXPECT_LE(lesson.ran[0], 5) << "IQ is the smaller first draw";
    EXPECT_GE(lesson.ran[1], 5);
    // The frame limits here and below turn a line that never comes into a failed check instead of
    // an endless loop.
    for (int i = 0; i < 600 && !sees("情商经验增长+1*2*3"); ++i) frames(1);
    EXPECT_GE(lesson.interval, 6.0f);
    for (int i = 0; i < 1200 && lesson.attributeExp_ex != 0; ++i) frames(1);
    // Two buttons carry these words, the lesson panel's and the course panel's. Waiting for both
    // keeps the first tap from closing the course panel while the lesson is still on screen.
    for (int i = 0; i < 600 && engine::seenNodesWithText(*scene(), "返  回").size() < 2; ++i)
        frames(1);
    frames(10);
    tapText("返  回");  // the panel's
    tapText("返  回");  // the course panel's
    EXPECT_FALSE(sees("课程16"));
    // The menu button answers only if both panels are really gone.
    tap(kFansButton);
    EXPECT_TRUE(sees("当前黑粉:250"));
}

TEST_F(CompanySceneTest, RemovalRunsFromSixToBeforeElevenForOneThousand) {
    struct Case {
        int hour;
        const char* money;
        const char* haters;
        const char* message;
        const char* hatersAfter;  // null: nothing written
    };
    // The hour is tested before the money, as the first case lacks both. Hour 22 still sells and
    // 23 does not, 1000 is just enough, and 50 haters less 100 stop at 0 instead of going
    // negative. With no haters, or a negative count, nothing is sold.
    const Case cases[] = {
        {5, "999", "250", "不在营业时间!", nullptr},
        {23, "5000", "250", "不在营业时间!", nullptr},
        {6, "1000", "50", "购买成功！黑粉-100", "0"},
        {22, "5000", "100", "购买成功！黑粉-100", "0"},
        {12, "5000", "250", "购买成功！黑粉-100", "150"},
        {12, "999", "250", "金币不足", nullptr},
        {12, "5000", "0", "已经没有黑粉了！", nullptr},
        {12, "5000", "-20", "已经没有黑粉了！", nullptr},
    };
    for (const Case& c : cases) {
        // Replaces the whole save, so it has to come before the two set() calls.
        root = save(c.hour);
        set(keys::kMoney, c.money);
        set(keys::kFansNum3, c.haters);
        enter();
        tap(kFansButton);
        tap(kRemovalItem);
        tapText("确  定");
        EXPECT_TRUE(toastSays(c.message));
        if (c.hatersAfter == nullptr) {
            // Compares the whole file, so a refusal that changed any other field would show too.
            EXPECT_EQ(readSave(), root) << c.hour << " " << c.haters;
            continue;
        }
        EXPECT_EQ(savedSlot()[keys::kFansNum3], Value(c.hatersAfter)) << c.haters;
        // Money is stored as text, for example 5000 - 1000 as "4000".
        EXPECT_EQ(savedSlot()[keys::kMoney],
                  Value(std::to_string(std::stoll(c.money) - CompanyScene::kRemovalPrice)));
        EXPECT_TRUE(sees(std::string("当前黑粉:") + c.hatersAfter));
    }
}

TEST_F(CompanySceneTest, AnEightMegabyteHaterCountShowsItsFirstTwentyDigits) {
    set(keys::kFansNum3, std::string(8 * 1024 * 1024, '9'));
    enter();
    tap(kFansButton);
    EXPECT_TRUE(sees("当前黑粉:" + std::string(20, '9')));
}

TEST_F(CompanySceneTest, AHireOrARemovalTheFileRefusesIsTakenBackAndTold) {
    struct Case {
        const char* what;
        engine::Point menu;
        // The hire needs none, as the panel opens with the first agent selected.
        std::vector<engine::Point> taps;  // then "确  定" taps up to the purchase
        // The last confirm is the one that pays; those before it only lead up to it, which for the
        // hire means opening the pop-up.
        int confirms;
    };
    const Case cases[] = {{"removal", kFansButton, {kRemovalItem}, 1},
                          {"hire", kAgentsButton, {}, 2}};
    for (const Case& c : cases) {
        enter();
        tap(c.menu);
        for (const engine::Point p : c.taps) tap(p);
        for (int i = 0; i < c.confirms - 1; ++i) tapText("确  定");
        {
            // The fault lives for this block alone, so it strikes the purchase and not the writes
            // of the next enter().
            const engine::AtomicWriteFault fault(engine::AtomicWriteStep::Rename);
            tapText("确  定");
        }
        EXPECT_TRUE(toastSays("购买失败！")) << c.what;
        // The change is made in memory before the write fails, so it has to be undone there as
        // well; otherwise the next successful save would store an unpaid or half-made purchase.
        EXPECT_EQ(sceneAs<CompanyScene>()->save().root(), readSave()) << c.what;
        EXPECT_EQ(readSave(), root) << c.what;
        EXPECT_TRUE(sees("5000")) << c.what << ": the top bar keeps the money";
    }
}

TEST_F(CompanySceneTest, TheRemovalItemStaysChosenForTheRestOfTheProcess) {
    enter();
    tap(kFansButton);
    tapText("确  定");
    advance(0.5f);
    // The first confirm comes with no item chosen and must leave the file alone.
    EXPECT_EQ(readSave(), root) << "nothing happens before the item is chosen";
    tap(kRemovalItem);
    // Writes the untouched save and builds a new scene, so the choice can only have come over from
    // the visit before.
    enter();
    tap(kFansButton);
    tapText("确  定");
    EXPECT_EQ(savedSlot()[keys::kFansNum3], Value("150")) << "a later visit needs no choice";
}

TEST_F(CompanySceneTest, PagesHoldEightCardsAndTheArrowsStopAtTheEnds) {
    // 8 agents fill one page exactly and must not open an empty second one, 9 put a single card on
    // it, and 11 put three.
    for (const int count : {8, 9, 11}) {
        root = save();
        withAgents(count);
        set(keys::kSetAgent, "3");
        CompanyScene* agency = enter();
        tap(kAgentsButton);
        const AgentPanel& panel = agency->agentPanel();
        for (int i = 0; i < 8; ++i) EXPECT_EQ(panel.card(i)->position(), cell(i)) << count;
        // The stored agent "3" counts from 1 and so means card 2. cell(2) is (759.5, 619.5), which
        // puts the mark at (789.5, 694.5).
        const engine::Point mark{cell(2).x + 30, cell(2).y + 75};
        EXPECT_EQ(panel.hireMark()->position(), mark) << "on the hired agent's card";
        tap(kLeftArrow);
        EXPECT_EQ(CompanyScene::pageInt, 0);
        tap(kRightArrow);
        // The second tap finds no further page and must leave the number as it is.
        tap(kRightArrow);
        EXPECT_EQ(CompanyScene::pageInt, count > 8 ? 1 : 0) << count;
        if (count == 11) {
            // Cards 8 to 10 take the first places of the second page, while card 2 and the mark on
            // it go out of view with the first.
            for (int i = 8; i < 11; ++i) EXPECT_EQ(panel.card(i)->position(), cell(i - 8));
            EXPECT_FALSE(engine::isSeen(*panel.card(2)));
            EXPECT_FALSE(engine::isSeen(*panel.hireMark()));
        }
        tap(kLeftArrow);
        EXPECT_EQ(panel.card(2)->position(), cell(2));
        // The page is a static shared by all visits; putting it back lets the next count start on
        // the first page whatever this one left.
        CompanyScene::pageInt = 0;
    }
}

TEST_F(CompanySceneTest, TheDetailPanelWordsEachTalentByItsType) {
    engine::Value& talents = *root.findPath("agentList/1/talentList");
    // A type without a wording still takes its place in the text: entries are parted by two line
    // breaks, so the empty one leaves four in a row.
    talents.setAt(1, talent(7, 1, 9));  // no type 1 line
    talents.setAt(3, talent(3, 0, Value(0.05)));
    root.findPath("agentList/2/talentList")->list()->clear();
    CompanyScene* agency = enter();
    tap(kAgentsButton);
    tap(cell(1));
    const AgentPanel& panel = agency->agentPanel();
    EXPECT_EQ(panel.details().label(7)->text(),
              "学习时智商经验会额外增加2 x经纪人等级\n\n\n\n直播网络游戏时,初始热度值+5 "
              "x经纪人等级\n\n平台抽成减少0.0500000000000000 x经纪人等级");
    EXPECT_EQ(panel.details().label(2)->text(), "经纪人2");
    EXPECT_EQ(panel.details().label(3)->text(), "30");
    // Kept from agent 2, because agent 3 has an empty talent list and the panel then leaves this
    // label untouched while the name changes.
    const std::string shown = panel.details().label(7)->text();
    tap(cell(2));
    EXPECT_EQ(panel.details().label(7)->text(), shown) << "no talents: the label keeps its text";
    EXPECT_EQ(panel.details().label(2)->text(), "经纪人3");
    // The selection counts from 0, so agent 3 is 2.
    EXPECT_EQ(CompanyScene::isSelectInt, 2);
}

TEST_F(CompanySceneTest, HiringAndReplacingSwapTheAttributeRaise) {
    // Agent 1 raises EQ by 3, agent 2 by 5.
    enter();
    tap(kAgentsButton);
    tapText("确  定");
    EXPECT_TRUE(sees("是否签约: 经纪人1"));
    tapText("确  定");
    EXPECT_TRUE(toastSays("签约成功"));
    Value slot = savedSlot();
    // The hired agent is stored as text and counted from 1, unlike the selection.
    EXPECT_EQ(slot[keys::kSetAgent], Value("1"));
    EXPECT_EQ(slot[keys::kMoney], Value("4000"));
    EXPECT_EQ(slot[keys::kAttribute].at(2), Value(13 + 3));
    // The panel below has a button with the same words, so one is left in view once the pop-up has
    // gone.
    EXPECT_EQ(engine::seenNodesWithText(*scene(), "确  定").size(), 1u) << "the pop-up is parked";

    // Agent 1 is still selected and now hired, so this confirm is refused before a pop-up opens.
    tapText("确  定");
    EXPECT_TRUE(toastSays("您已签约当前经纪人"));
    const Placing afterRun[] = {
        {"您已签约当前经纪人", parking::kFar, 22},
        {"Company_Scene/company_bg_defeat.png", parking::kFar, 21},
    };
    expectPlacings(afterRun);
    tap(cell(1));
    tapText("确  定");
    EXPECT_TRUE(sees("当前经纪人: 经纪人1\n\n是否替换为: 经纪人2"));
    tapText("确  定");
    slot = savedSlot();
    EXPECT_EQ(slot[keys::kSetAgent], Value("2"));
    // EQ goes 13, 16, 18: the old raise of 3 comes off before the new 5 is added. The full price
    // is paid again and nothing is refunded for the agent let go.
    EXPECT_EQ(slot[keys::kAttribute].at(2), Value(13 + 5)) << "3 off, 5 on";
    EXPECT_EQ(slot[keys::kMoney], Value("3000"));
}

// The hire finds the hired agent by position; it tells "already hired" by the same rule, so
// two agents sharing a stored id are never bought twice, nor their raise taken off and put back.
TEST_F(CompanySceneTest, AnAgentWhoseIdAnotherSharesIsHiredOnce) {
    root.findPath("agentList/1")->dict()->at(keys::kAgentId) = "1";
    enter();
    tap(kAgentsButton);
    tap(cell(1));
    tapText("确  定");
    tapText("确  定");
    toastSays("签约成功");
    const Value hired = savedSlot();
    // Position 2 is stored although the agent's own id is now "1".
    EXPECT_EQ(hired[keys::kSetAgent], Value("2"));
    EXPECT_EQ(hired[keys::kMoney], Value("4000"));

    tapText("确  定");
    toastSays("您已签约当前经纪人");
    // The whole slot is compared, so neither the money nor the raise may have moved.
    EXPECT_EQ(savedSlot(), hired);
}

TEST_F(CompanySceneTest, TheConfirmTestsTheAgentSelectedUnderThePopup) {
    root.findPath("agentList/1")->dict()->at(keys::kAgentPrice) = 99999;
    enter();
    tap(kAgentsButton);
    tapText("确  定");
    tap(cell(1));  // the cards still take taps under the pop-up
    // The first confirm passed for agent 1, but the selection has since moved to one costing
    // 99999, so the money has to be tested again here.
    tapText("确  定");
    EXPECT_TRUE(toastSays("金额不足!"));
    EXPECT_EQ(readSave(), root) << "nothing paid for the agent chosen after the tests";
}

TEST_F(CompanySceneTest, ANegativePriceIsChargedAsNothing) {
    root.findPath("agentList/0")->dict()->at(keys::kAgentPrice) = "-9223372036854775808";
    // Taking off a negative price would add money, and negating this one does not even fit in 64
    // bits. It counts as 0, so the 5000 stay.
    enter();
    tap(kAgentsButton);
    tapText("确  定");
    tapText("确  定");
    EXPECT_TRUE(toastSays("签约成功"));
    EXPECT_EQ(savedSlot()[keys::kMoney], Value("5000"));
}

TEST_F(CompanySceneTest, ALateConfirmKeepsThePopupAndAnOldRaiseStopsAtLevelZero) {
    // The pop-up opens at any hour; closing time is tested at the confirm that pays.
    root = save(23);
    enter();
    tap(kAgentsButton);
    tapText("确  定");
    tapText("确  定");
    EXPECT_TRUE(toastSays("已不在营业时间"));
    EXPECT_EQ(readSave(), root);
    EXPECT_TRUE(sees("是否签约: 经纪人1"));

    root = save();
    set(keys::kSetAgent, "1");
    // The hired agent's raise is 3 but only 1 is left to take it from, so 1 - 3 = -2 is held at 0.
    slot0(root).find(keys::kAttribute)->setAt(2, 1);  // re-rolled since: less than the raise
    enter();
    tap(kAgentsButton);
    tap(cell(2));  // agent 3 raises skill
    tapText("确  定");
    tapText("确  定");
    EXPECT_EQ(savedSlot()[keys::kAttribute].at(2), Value(0));
    EXPECT_EQ(savedSlot()[keys::kAttribute].at(4), Value(15 + 3));
}

TEST_F(CompanySceneTest, ASetAgentOutsideTheCatalogueIsNoAgent) {
    set(keys::kSetAgent, "7");
    enter();
    tap(kAgentsButton);
    tapText("确  定");
    // The wording for a first hire, not for a replacement, shows that the unknown number is taken
    // as nobody hired. No raise is taken off either, so EQ becomes 13 + 3 = 16.
    EXPECT_TRUE(sees("是否签约: 经纪人1"));
    tapText("确  定");
    EXPECT_EQ(savedSlot()[keys::kAttribute].at(2), Value(13 + 3)) << "nothing taken off";
}

}  // namespace

// A confirm the agency refuses keeps the hire pop-up open and tells why over it.
TEST_F(CompanySceneTest, EveryRefusedHireIsToldOverTheOpenPopup) {
    struct Case {
        const char* told;
        int hour;
        // Runs after the save is made and before enter() writes it.
        std::function<void()> prepare;
        // Tapped under the open pop-up before its confirm.
        std::optional<engine::Point> selected;
        bool writeFails;
    };
    // The first confirm has to succeed with agent 1 in every case, or no pop-up would be open. The
    // reason for refusal therefore appears only afterwards: by selecting agent 2 under the pop-up,
    // by an hour tested late, or by a failing write.
    const Case cases[] = {
        {"金额不足!", 12,
         [this] { root.findPath("agentList/1")->dict()->at(keys::kAgentPrice) = 99999; }, cell(1),
         false},
        {"您已签约当前经纪人", 12, [this] { set(keys::kSetAgent, "2"); }, cell(1), false},
        {"已不在营业时间", 23, [] {}, std::nullopt, false},
        {"购买失败！", 12, [] {}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        root = save(c.hour);
        c.prepare();
        enter();
        tap(kAgentsButton);
        tapText("确  定");
        if (c.selected) tap(*c.selected);
        {
            // Filled only for the case that needs a failing write, and gone at the end of the
            // block so that the next save can be written.
            std::optional<engine::AtomicWriteFault> fault;
            if (c.writeFails) fault.emplace(engine::AtomicWriteStep::Rename);
            tapText("确  定");
        }
        // Long enough for the toast to be in view and short enough that it has not left again.
        advance(0.3f);
        const engine::Node* panel = nullptr;
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (engine::isSeen(*node) && node->shownPicture() == "Company_Scene/agent_bg_menu.png")
                panel = node;
        }
        ASSERT_NE(panel, nullptr) << "the pop-up stays open";
        ASSERT_TRUE(sees(c.told));
        // The screen under the pop-up is covered; the words must not be.
        for (const std::string& covered : coveredLabels(*scene())) {
            // An entry starts with the covered label's text followed by an arrow, so this finds
            // the toast's own words and passes over labels that the pop-up hides on purpose.
            EXPECT_FALSE(covered.starts_with(std::string(c.told) + " <-")) << covered;
        }
        EXPECT_EQ(readSave(), root);
    }
}
