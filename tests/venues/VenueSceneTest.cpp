/*
 * Plays the venue scenes by tapping and running frames, then compares what the panel shows with
 * what the save file holds. A test shapes `root`, enter() writes it to the file and opens the
 * scene, and savedSlot() or readSave() reads the file back. A lesson is saved on the tap, while
 * its gains are counted up on the panel over many frames. The file can therefore be checked at
 * once, but the panel only after waiting on the scene's static `lesson` state.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Director.h"
#include "engine/core/SceneQueries.h"
#include "engine/data/AtomicFile.h"
#include "scenes/venues/CompanyScene.h"
#include "scenes/venues/DiscoScene.h"
#include "scenes/venues/HospitalScene.h"
#include "scenes/venues/KTVScene.h"
#include "scenes/venues/SchoolScene.h"
#include "scenes/venues/SupermarketScene.h"
#include "scenes/venues/WangbaScene.h"
#include "tests/venues/NightlifeFixture.h"
#include "tests/venues/VenueSceneFixture.h"
#include "ui/Parking.h"
#include "ui/SceneRegistry.h"

using engine::Value;
using namespace venue_fixture;

namespace {

// The pictures by which the tests find the study animation and the toast's panel, which have no
// text to search for.
constexpr const char* kStudyAnimation = "action_study_loading/action_study_loading.png";
constexpr const char* kToastPanel = "Clothes_Scene/cloth_bg_success.png";

// `root` reaches the file only through enter(), so a test has to make its changes to the save
// before entering a scene.
class VenueSceneTest : public VenueSceneFixture {
  protected:
    void SetUp() override {
        VenueSceneFixture::SetUp();
        root = save();
    }
};

TEST_F(VenueSceneTest, SchoolAndHospitalLoadTwentySixPicturesByFourPercent) {
    EXPECT_EQ(loadingPercents<SchoolScene>(), percentSteps(4, 25));
    // Clears away the school so that the hospital's loading is measured from a fresh start, as
    // enter() does between visits.
    engine::Director::instance().reset();
    EXPECT_EQ(loadingPercents<HospitalScene>(), percentSteps(4, 25));
}

TEST_F(VenueSceneTest, TheBackdropFollowsTheCurrentSlotsHour) {
    // 18 is still day and 19 already the later picture; 22 and 5 show that night runs across
    // midnight.
    const std::pair<int, const char*> cases[] = {
        {18, "Hospital_Scene/hospital_bg.png"},
        {19, "Hospital_Scene/hospital_bg_afternoon.png"},
        {22, "Hospital_Scene/hospital_bg_night.png"},
        {5, "Hospital_Scene/hospital_bg_night.png"},
    };
    for (const auto& [hour, picture] : cases) {
        // Slot 0 stays at noon while slot 2, the selected one, has the hour under test. A scene
        // that read the first slot would show the day picture in the last three cases.
        root = save(12);
        (*root.dict())[keys::kSelectLoad] = "2";
        root.findPath("allSave")->setAt(2, slotAt(hour));
        enter<HospitalScene>();
        EXPECT_TRUE(showsPicture(picture)) << hour;
    }
}

TEST_F(VenueSceneTest, ACourseFillsTheBubbleAndEnablesOneLessonPerTap) {
    enter<SchoolScene>();
    tapText("学  习");
    EXPECT_EQ(readSave(), root) << "study is disabled until a course is chosen";

    tapText("课程9");
    for (const char* shown : {"109", "10", "3", "说明9", "消耗:"})
        EXPECT_TRUE(sees(shown)) << shown;
    // Counted from the school's own first course: position 9 less the school's start at 8 is 1.
    EXPECT_EQ(SchoolScene::courseItem, 1);
    // The second tap must do nothing, as one course choice pays for one lesson. Two lessons would
    // take the price and the hours twice in the checks below.
    tapText("学  习");
    tapText("学  习");
    EXPECT_EQ(savedSlot()[keys::kMoney], Value(std::to_string(5000 - coursePrice(9))));
    EXPECT_EQ(savedSlot()[keys::kTime], Value(std::to_string(34 + kCourseHours)));
    EXPECT_TRUE(sees(std::to_string(5000 - coursePrice(9)))) << "the top bar's money";
}

TEST_F(VenueSceneTest, TheBubblesFiguresOfFortyDigitsShowTheirFirstTwenty) {
    const char* figure = "1234567890123456789012345678901234567890";
    for (const char* key : {"studyprice", "studypower", "studytime"})
        (*root.findPath("studyList/9")->dict())[key] = Value(figure);
    enter<SchoolScene>();
    tapText("课程9");
    // Price, stamina and hours each show the shortened figure, hence three. The whole figure must
    // not appear anywhere.
    EXPECT_EQ(seenCount("12345678901234567890"), 3);
    EXPECT_FALSE(sees(figure));
}

TEST_F(VenueSceneTest, ARefusalShowsItsToastWritesNothingAndWaitsForACourse) {
    const long long price = coursePrice(8);
    struct Case {
        long long money;
        int power;
        const char* message;
    };
    // The middle case is short of both and still names the money, the same order that the lesson
    // rules keep.
    const Case cases[] = {
        {price - 1, kCoursePower, "金币不足"},
        {price - 1, kCoursePower - 1, "金币不足"},
        {price, kCoursePower - 1, "体力不足"},
    };
    for (const Case& c : cases) {
        root = save();
        set(keys::kMoney, std::to_string(c.money));
        set(keys::kPower, std::to_string(c.power));
        enter<SchoolScene>();
        tapText("课程8");
        tapText("学  习");
        // Gives the toast time to come in before its text is looked for.
        advance(0.3f);
        EXPECT_TRUE(sees(c.message)) << c.money << " " << c.power;
        EXPECT_EQ(readSave(), root);
        set(keys::kMoney, "5000");
        set(keys::kPower, "80");
    }
}

TEST_F(VenueSceneTest, ALessonTheFileDoesNotTakeIsUndoneAndToldAtEveryVenue) {
    struct Case {
        const char* venue;
        // Into the venue and on to its course list.
        std::function<void()> enter;
        // The label to tap, and below it the record's position in the study list, from which the
        // expected price is worked out.
        const char* course;
        int position;
    };
    const Case cases[] = {
        {"school", [this] { enter<SchoolScene>(); }, "课程8", 8},
        {"hospital", [this] { enter<HospitalScene>(); }, "课程0", 0},
        {"agency",
         [this] {
             enter<CompanyScene>();
             tap({313, 413});
         },
         "课程16", 16},
        {"karaoke", [this] { enter<KTVScene>(); }, "课程12", 12},
        {"internet cafe", [this] { enter<WangbaScene>(); }, "课程20", 20},
        {"disco", [this] { enter<DiscoScene>(); }, "课程4", 4},
        {"supermarket",
         [this] {
             enter<SupermarketScene>();
             tap({633 + 20, 269 + 20});
             tapText("确  定");
         },
         "摆盘练习", 20},
    };
    for (const Case& c : cases) {
        root = nightlife_fixture::save(1);
        c.enter();
        tapText(c.course);
        {
            // The fault lasts to the end of this block, so the save fails for the first lesson and
            // works again for the second.
            const engine::AtomicWriteFault fault(engine::AtomicWriteStep::Rename);
            tapText("学  习");
        }
        advance(0.3f);
        EXPECT_TRUE(sees("购买失败！")) << c.venue;
        EXPECT_TRUE(sees("5000")) << c.venue << ": the top bar keeps the money";
        EXPECT_EQ(readSave(), root) << c.venue;
        // Lets the toast run out before the panel is tapped again.
        advance(2);

        tapText(c.course);
        tapText("学  习");
        // Exactly one price is missing. Had the failed lesson stayed in memory, this save would
        // have written its cost along with the new one.
        EXPECT_EQ(savedSlot()[keys::kMoney], Value(std::to_string(5000 - coursePrice(c.position))))
            << c.venue << ": the failed lesson is not paid with the next";
    }
}

TEST_F(VenueSceneTest, TheToastAndTheStudyAnimationWaitOffTheCanvasAtTheirDepths) {
    set(keys::kMoney, "0");
    enter<SchoolScene>();
    constexpr engine::Point kToastBuilt{621 - 10000, -8641};
    // The text lies one depth above its panel, and the study animation above both. The toast is
    // found by the text it is built with, which the refusal later replaces.
    const Placing built[] = {
        {"学习失败", kToastBuilt, 5},
        {kToastPanel, kToastBuilt, 4},
        {kStudyAnimation, {621 - 1000, 1344 - 1000}, 11},
        {"action_loading/action_loading.png", {621, 1584}, -1},
    };
    // Has to run before the first tap, as showing the toast moves it from the place where it was
    // built.
    expectPlacings(built);

    tapText("课程8");
    tapText("学  习");
    advance(0.3f);
    EXPECT_TRUE(sees("金币不足"));
    advance(1.3f);
    // After its run the toast is parked at kFar, not put back where it was built, and keeps its
    // depths and its last message.
    const Placing afterRun[] = {{"金币不足", parking::kFar, 5}, {kToastPanel, parking::kFar, 4}};
    expectPlacings(afterRun);
}

TEST_F(VenueSceneTest, TheSchoolsCountUpKeepsItsPaceAndThenOffersTheBackButton) {
    for (const int course : {0, 2}) {
        root = save();
        enter<SchoolScene>();
        tapText(course == 0 ? "课程8" : "课程10");
        tapText("学  习");
        LessonState& lesson = SchoolScene::lesson;
        const long long shownBefore = lesson.pointV[0];
        // The first point is counted no earlier than 1.5 seconds in. The extra 0.25 allows for the
        // time that passes between two checked frames.
        ASSERT_TRUE(framesUntil([&] { return lesson.pointV[0] != shownBefore; }));
        EXPECT_GE(lesson.interval, 1.5f);
        EXPECT_LT(lesson.interval, 1.5f + 0.25f);

        // One back button belongs to the scene itself, so a second visible one means that the
        // lesson panel now offers its own.
        ASSERT_TRUE(framesUntil([&] { return seenCount("返  回") == 2; }));
        // The button comes at a fixed mark that depends on the course: 10 seconds for course 0, 18
        // for course 2, which has larger gains to count.
        const float mark = course == 0 ? 10 : 18;
        EXPECT_GE(lesson.interval, mark);
        EXPECT_LT(lesson.interval, mark + 0.25f);
        EXPECT_EQ(lesson.ex[0], 0) << "every gain is counted before the back button shows";
        EXPECT_EQ(lesson.ex[1], 0);
        // The shown figure must end where the file already stood since the tap.
        EXPECT_EQ(lesson.pointV[0], savedSlot()[keys::kAttributeExp].at(1).asInt64());

        tapText("返  回");
        EXPECT_EQ(seenCount("返  回"), 1) << "the panel is parked";
        EXPECT_EQ(nodeShowing(kStudyAnimation)->position(), parking::kFar);
        EXPECT_FALSE(showsPicture("Hospital_Scene/study_course_1.png")) << "no course is chosen";
        // Taken after the panel closes, so that any write by the next tap would show.
        const Value after = readSave();
        tapText("学  习");
        EXPECT_EQ(readSave(), after) << "a new lesson needs a new course tap";
    }
}

TEST_F(VenueSceneTest, TheAgentsLineCountsItsBonusBeforeThePanelCanClose) {
    set(keys::kSetAgent, "1");  // EQ, 2 x 2 x level 3 = 12
    enter<SchoolScene>();
    tapText("课程8");
    tapText("学  习");
    LessonState& lesson = SchoolScene::lesson;
    // The agent's line appears later than the venue's own gains, from 6 seconds on.
    ASSERT_TRUE(framesUntil([&] { return sees("情商经验增长+1*2*3"); }));
    EXPECT_GE(lesson.interval, 6.0f);
    EXPECT_EQ(seenCount("12"), 2) << "the IQ level and the bonus";
    ASSERT_TRUE(framesUntil([&] { return seenCount("返  回") == 2; }));
    const Value before = readSave();
    // `attributeExp_ex` is the part of the bonus still to be counted. The button is visible before
    // it reaches 0, which is why the next tap must leave the panel open.
    EXPECT_GT(lesson.attributeExp_ex, 0) << "still counting when the button shows";
    tapText("返  回");
    EXPECT_EQ(seenCount("返  回"), 2) << "disabled while the agent counts";
    ASSERT_TRUE(framesUntil([&] { return lesson.attributeExp_ex == 0; }));
    // The button does not have to work in the very frame in which the count ends, so a few more
    // are run first.
    frames(20);
    tapText("返  回");
    EXPECT_EQ(seenCount("返  回"), 1);
    EXPECT_EQ(lesson.pointV[1], savedSlot()[keys::kAttributeExp].at(2).asInt64());
    EXPECT_EQ(readSave(), before) << "the count-up only shows";
}

TEST_F(VenueSceneTest, AnAgentNamedByNoIdGivesNoBonusAndNoLine) {
    set(keys::kSetAgent, "9");
    enter<SchoolScene>();
    tapText("课程8");
    tapText("学  习");
    ASSERT_TRUE(framesUntil([&] { return seenCount("返  回") == 2; }));
    EXPECT_FALSE(sees("经纪人"));
    tapText("返  回");
    EXPECT_EQ(seenCount("返  回"), 1) << "usable as soon as it shows";
    const long long rolled = SchoolScene::lesson.ran[1];
    // Starting from 30, a roll of 1 to 5 gives 31 to 35. Any bonus would push the figure past the
    // bare roll.
    EXPECT_EQ(savedSlot()[keys::kAttributeExp].at(2).asInt64(), 30 + rolled);
}

TEST_F(VenueSceneTest, AHealthLevelUpShowsTheNewStaminaMaximumAtOnce) {
    set(keys::kSetAgent, "1");
    // At 95 the course's gain is enough for a level, taking health from 40 to 41 and the stamina
    // maximum from 80 to 2 x 41 = 82.
    root.findPath("allSave/0/attributeExp")->setAt(0, 95);
    enter<HospitalScene>();
    tapText("课程3");
    tapText("学  习");
    // One frame is enough: the file and the top bar take the new level at once and do not wait for
    // the count-up, which ends much later.
    frames(1);
    EXPECT_EQ(savedSlot()[keys::kAttribute].at(0), Value(41));
    EXPECT_TRUE(sees("70/82")) << "power 80 - 10 over twice the raised level";
    ASSERT_TRUE(framesUntil([&] { return seenCount("返  回") == 2; }));
    EXPECT_GE(HospitalScene::lesson.interval, 11.0f);
    EXPECT_EQ(HospitalScene::lesson.ex[0], 0);
    EXPECT_FALSE(sees("经纪人")) << "the hospital never reads the agent";
}

TEST_F(VenueSceneTest, LeavingSavesNothingAndTheClosingCoverTakesNoTaps) {
    enter<SchoolScene>();
    tapText("课程8");
    tapText("返  回");
    // Both taps land while the scene is closing. The cover has to swallow them, so that the way
    // out still ends in EgressScene with the save unchanged.
    tap({136 + 10, 474 + 10});
    tap({686 + 10, 55 + 10});
    advance(0.6f);
    waitForLoads();
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene_registry::nameOf(*scene()), "EgressScene");
    EXPECT_EQ(readSave(), root);
}

}  // namespace
