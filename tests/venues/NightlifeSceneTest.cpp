/*
 * Plays lessons in the karaoke bar, the internet cafe and the disco on screen, from the course tap
 * through the count-up to the closed panel. The save is written when study is tapped; what follows
 * is display, paced by a static `LessonState` whose `interval` several callbacks advance together.
 * The tests therefore read the file at once, then run frames until a text appears and compare
 * `interval` with the mark for it. The venues share this flow, so a test often uses just one of
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/SceneQueries.h"
#include "scenes/venues/DiscoScene.h"
#include "scenes/venues/KTVScene.h"
#include "scenes/venues/WangbaScene.h"
#include "tests/venues/NightlifeFixture.h"
#include "tests/venues/VenueSceneFixture.h"
#include "ui/Parking.h"

using engine::Value;

namespace {

constexpr const char* kStudyAnimation = "action_study_loading/action_study_loading.png";
constexpr const char* kUnlockEffect = "action_study_btn/action_study_btn.png";

// The sum of `count` 32-bit steps of `tick`, as the shared accumulator adds them.
float stepsOf(float tick, int count) {
    // Added one by one because float rounding can make the sum differ from `tick * count`, and the
    // result is compared exactly.
    float sum = 0;
    for (int i = 0; i < count; ++i) sum += tick;
    return sum;
}

// Stored experience after a lesson's gain: one level up above 99.
long long afterLevelUp(long long experience) {
    // One subtraction is enough for the lessons here: the largest total is 60 + 30 + 15 = 105,
    // which leaves 5.
    return experience > 99 ? experience - 100 : experience;
}

class NightlifeSceneTest : public VenueSceneFixture {
  protected:
    void SetUp() override {
        VenueSceneFixture::SetUp();
        // Set after the base class's own setup. Character 1 gets no extra half on its gains, so
        // tests of that bonus must ask for character 0.
        root = nightlife_fixture::save(1);
    }

    Value& slot() { return venue_fixture::slot0(root); }
    // The venue has a back button of its own, so the panel's is up when two such texts are seen.
    bool backButtonShown() const { return seenCount("返  回") == 2; }
    // Taps course `k` of the venue (its `studyList` entry is base + k) and then study.
    void study(int base, int k) {
        // The karaoke bar's courses start at 12, the internet cafe's at 20 and the disco's at 4.
        tapText("课程" + std::to_string(base + k));
        tapText("学  习");
    }

    // The loading label's percents; the panel's "+50%" lines end the same way.
    template <class S>
    std::vector<std::string> percents() {
        engine::Director::instance().reset();
        std::vector<std::string> seen = loadingPercents<S>();
        std::erase_if(seen, [](const std::string& text) { return text.find('+') != text.npos; });
        return seen;
    }
};

TEST_F(NightlifeSceneTest, EachVenueLoadsTwentySixPicturesByFourPercent) {
    // 25 x 4 is already 100, so one step fewer is expected than there are pictures.
    EXPECT_EQ(percents<KTVScene>(), percentSteps(4, 25));
    EXPECT_EQ(percents<WangbaScene>(), percentSteps(4, 25));
    EXPECT_EQ(percents<DiscoScene>(), percentSteps(4, 25));
    for (const char* line :
         {"KTVImgList.size() = 26", "网吧ImgList.size() = 26", "迪吧ImgList.size() = 26"})
        EXPECT_TRUE(engine::Log::contains(line)) << line;
}

TEST_F(NightlifeSceneTest, TheBackdropFollowsTheHourAndTheHostStandsInFront) {
    // Hours on both sides of each change: morning runs from 6 to 18, afternoon from 19 to 21, and
    // night from 22 past midnight to 5.
    const std::pair<int, const char*> cases[] = {
        {5, "night"},      {6, "morning"}, {18, "morning"}, {19, "afternoon"},
        {21, "afternoon"}, {22, "night"},  {0, "night"},
    };
    for (const auto& [hour, phase] : cases) {
        root = nightlife_fixture::save(1, 1.0, hour);
        enter<KTVScene>();
        EXPECT_TRUE(showsPicture(std::string("KTV_Scene/KTV_bg_") + phase + ".png")) << hour;
        EXPECT_TRUE(showsPicture("KTV_Scene/KTV_img_person.png"));
    }
    root = nightlife_fixture::save(1, 1.0, 23);
    enter<WangbaScene>();
    EXPECT_TRUE(showsPicture("Wangba_Scene/wangba_bg_night.png"));
    EXPECT_TRUE(showsPicture("Wangba_Scene/wangba_img_person.png"));
    enter<DiscoScene>();
    EXPECT_TRUE(showsPicture("Disco_Scene/disco_bg_night.png"));
    EXPECT_TRUE(showsPicture("Disco_Scene/disco_img_person.png"));
}

TEST_F(NightlifeSceneTest, ArrivalChoosesNoCourseAndACourseTapFillsTheBubble) {
    // The choice is static, so arriving has to clear it; without that, the first study tap below
    // would start a lesson.
    KTVScene::courseItem = 2;  // from an earlier visit
    enter<KTVScene>();
    EXPECT_FALSE(showsPicture("School_Scene/study_bg_speak1.png"));
    tapText("学  习");
    EXPECT_EQ(readSave(), root) << "study waits for a course";

    tapText("课程14");
    EXPECT_TRUE(showsPicture("School_Scene/study_bg_speak1.png"));
    for (const std::string shown : {"114", "10", "3", "说明14", "消耗:"})
        EXPECT_TRUE(sees(shown)) << shown;
    tapText("课程12");
    EXPECT_TRUE(sees("说明12"));
    EXPECT_FALSE(sees("说明14"));
    // The index counts from the venue's first course, so course 12 is 0.
    EXPECT_EQ(KTVScene::courseItem, 0);
}

TEST_F(NightlifeSceneTest, TheKaraokeCountUpKeepsItsPaceAndCloses) {
    struct Case {
        int course;
        float tick;
        int backCalls;  // the back button comes up on this call of `back`
    };
    // Two callbacks add to one accumulator, so the button comes up at 2 x 51 x 0.12 = 12.24 and at
    // 2 x 41 x 0.15 = 12.3. Both paces end just past 12 although the number of calls differs.
    const Case cases[] = {{0, 0.12f, 51}, {1, 0.15f, 41}};
    for (const Case& c : cases) {
        root = nightlife_fixture::save(1, 0.0);  // nothing unlocks: two callbacks
        enter<KTVScene>();
        study(12, c.course);
        LessonState& lesson = KTVScene::lesson;
        // The price is paid and the file is final as soon as study is tapped. This copy is
        // compared again after the count-up and after the panel has closed.
        const Value saved = readSave();
        EXPECT_EQ(saved.atPath("allSave/0/money"),
                  Value(std::to_string(5000 - venue_fixture::coursePrice(12 + c.course))));

        const long long before = lesson.pointV[0];
        ASSERT_TRUE(framesUntil([&] { return lesson.pointV[0] != before; }));
        EXPECT_GE(lesson.interval, 1.5f);
        // Both callbacks may step between two looks at the value, hence the allowance of two
        // ticks.
        EXPECT_LT(lesson.interval, 1.5f + 2 * c.tick);
        ASSERT_TRUE(framesUntil([&] { return backButtonShown(); }));
        // `longPress` has run as often as `back`.
        EXPECT_EQ(lesson.interval, stepsOf(c.tick, 2 * c.backCalls));
        EXPECT_FALSE(sees("本次学习解锁"));
        EXPECT_FALSE(sees("浑金璞玉")) << "no talent line for character 1";
        EXPECT_EQ(readSave(), saved) << "the count-up only shows";

        tapText("返  回");
        EXPECT_EQ(seenCount("返  回"), 1);
        for (const char* parked : {"才艺", "魅力", "经纪人"}) EXPECT_FALSE(sees(parked)) << parked;
        // Closing the panel has cleared the course, so this tap must not start or charge anything.
        tapText("学  习");
        EXPECT_EQ(readSave(), saved) << "a new lesson needs a new course tap";
    }
}

TEST_F(NightlifeSceneTest, AnUnlockedSongShowsOnItsLineBeforeThePanelCloses) {
    root = nightlife_fixture::save(1, 1.0);
    enter<KTVScene>();
    // The effect, the animation and the failure toast are built at positions of their own outside
    // the view, the first two at x = 621 - 1000 = -379. After use they go to `parking::kFar`
    // instead, which the second list checks.
    const Placing built[] = {
        {kUnlockEffect, {621 - 1000, -528.5f}, 11},
        {kStudyAnimation, {621 - 1000, 1344 - 1000}, 11},
        {"action_loading/action_loading.png", {621, 1584}, 1},
        {"学习失败", {621 - 10000, -8641}, 5},
        {"KTV_Scene/KTV_img_person.png", {1039, 1633}, 2},
    };
    expectPlacings(built);
    study(12, 2);
    // Course 2 unlocks from group 3, not group 2, because group 2 is kept for the coin flip of
    // course 1.
    EXPECT_EQ(nightlife_fixture::lockOf(readSave(), 2, 3), Value(1)) << "saved with the lesson";
    LessonState& lesson = KTVScene::lesson;
    ASSERT_TRUE(framesUntil([&] { return sees("歌3"); }));
    EXPECT_TRUE(sees("本次学习解锁"));
    EXPECT_GE(lesson.interval, 20.0f);
    // A third callback runs when something was unlocked, so the allowance here is three ticks.
    EXPECT_LT(lesson.interval, 20.0f + 3 * 0.15f);
    EXPECT_EQ(KTVScene::nightlifeState.str, "歌3");
    ASSERT_TRUE(framesUntil([&] { return backButtonShown(); }));
    EXPECT_GE(lesson.interval, 22.0f);
    tapText("返  回");
    EXPECT_FALSE(sees("本次学习解锁"));
    EXPECT_FALSE(sees("歌3"));
    const Placing parked[] = {
        {kUnlockEffect, parking::kFar, 11},
        {kStudyAnimation, parking::kFar, 11},
        {"本次学习解锁", parking::kFar, 11},
    };
    expectPlacings(parked);
    EXPECT_FALSE(showsPicture("Hospital_Scene/study_course_1.png")) << "no course is chosen";
}

TEST_F(NightlifeSceneTest, TheFirstCharactersTalentLinesCountTheBonusBeforeTheBackButton) {
    root = nightlife_fixture::save(0, 1.0);
    enter<DiscoScene>();
    study(4, 2);
    LessonState& lesson = DiscoScene::lesson;
    const auto& state = DiscoScene::nightlifeState;
    // `ran` holds the draws without the bonus, and the half is rounded down as in the lesson: 25
    // gives 12.
    const int charmBonus = lesson.ran[0] / 2;
    const int skillBonus = lesson.ran[1] / 2;
    EXPECT_EQ(savedSlot()[keys::kAttributeExp].at(5).asInt64(),
              afterLevelUp(60 + lesson.ran[0] + charmBonus));
    EXPECT_EQ(savedSlot()[keys::kAttributeExp].at(4).asInt64(),
              afterLevelUp(50 + lesson.ran[1] + skillBonus));
    // For the first character the stages follow one another: the charm line from 18, the skill
    // line from 24, the unlock from 31 and the back button from 33. Character 1 has no talent
    // lines, so there the unlock is due from 20 and the button from 22.
    ASSERT_TRUE(framesUntil([&] { return sees("浑金璞玉"); }));
    EXPECT_GE(lesson.interval, 18.0f);
    EXPECT_TRUE(sees("魅力经验增长+50%"));
    EXPECT_TRUE(sees(std::to_string(charmBonus)));
    ASSERT_TRUE(framesUntil([&] { return sees("未来可期"); }));
    EXPECT_GE(lesson.interval, 24.0f);
    EXPECT_TRUE(sees("技巧经验增长+50%"));
    ASSERT_TRUE(framesUntil([&] { return sees("舞2"); }));
    EXPECT_GE(lesson.interval, 31.0f) << "the first character's later unlock mark";
    EXPECT_FALSE(backButtonShown());
    ASSERT_TRUE(framesUntil([&] { return backButtonShown(); }));
    EXPECT_GE(lesson.interval, 33.0f);
    // Both bonuses have been counted down to 0, so the bars must now agree with the values the
    // file has held since the study tap.
    EXPECT_EQ(state.genius_add[0], 0);
    EXPECT_EQ(state.genius_add[1], 0);
    EXPECT_EQ(lesson.pointV[0], savedSlot()[keys::kAttributeExp].at(5).asInt64());
    EXPECT_EQ(lesson.pointV[1], savedSlot()[keys::kAttributeExp].at(4).asInt64());
}

TEST_F(NightlifeSceneTest, TheAgentHoldsTheBackButtonUntilItsBonusIsCounted) {
    // The first agent's talent: charm, 3 x 2 x level 2 = 12.
    auto& talent = *root.findPath("agentList/0/talentList/0")->dict();
    talent[keys::kTalentAttributeType] = 5;
    talent[keys::kTalentAttributeNum] = 3;
    slot().findPath("agentList/0")->dict()->at(keys::kAgentLv) = 2;
    set(keys::kSetAgent, "1");
    enter<KTVScene>();
    study(12, 2);
    LessonState& lesson = KTVScene::lesson;
    // Charm is the karaoke bar's second draw, 10 to 15 on this course, so the total is at most 60
    // + 15 + 12 = 87 and no level-up occurs.
    EXPECT_EQ(savedSlot()[keys::kAttributeExp].at(5).asInt64(),
              afterLevelUp(60 + lesson.ran[1] + 12));
    ASSERT_TRUE(framesUntil([&] { return sees("魅力经验增长+1*2*2"); }));
    EXPECT_GE(lesson.interval, 18.0f);
    EXPECT_TRUE(sees("12"));
    ASSERT_TRUE(framesUntil([&] { return backButtonShown(); }));
    ASSERT_GT(lesson.attributeExp_ex, 0) << "still counting when the button shows";
    tapText("返  回");
    EXPECT_TRUE(backButtonShown()) << "disabled while the agent counts";
    ASSERT_TRUE(framesUntil([&] { return lesson.attributeExp_ex == 0; }));
    // The count has ended, but the button gets some frames to be enabled again before it is
    // tapped.
    frames(20);
    tapText("返  回");
    EXPECT_EQ(seenCount("返  回"), 1);
    EXPECT_EQ(lesson.pointV[1], savedSlot()[keys::kAttributeExp].at(5).asInt64());
}

TEST_F(NightlifeSceneTest, ACraftedAgentBonusIsCountedInBoundedTimeAndShownWhole) {
    // Charm, 100000 x 2 x level 5: a million points.
    auto& talent = *root.findPath("agentList/0/talentList/0")->dict();
    talent[keys::kTalentAttributeType] = 5;
    talent[keys::kTalentAttributeNum] = 100000;
    slot().findPath("agentList/0")->dict()->at(keys::kAgentLv) = 5;
    set(keys::kSetAgent, "1");
    enter<KTVScene>();
    study(12, 2);
    // At one point per 0.12 s, a million points would take about 120,000 s. The frame limit below
    // is 50 s at 60 frames a second, so the count has to move in far larger steps.
    LessonState& lesson = KTVScene::lesson;
    // 18 to the agent's line, 200 points at 0.12 s, and the last one.
    ASSERT_TRUE(framesUntil([&] { return lesson.attributeExp_ex == 0; }, 60 * 50));
    long long shown = 60;  // the charm bar, one point at a time as the panel counts
    // Replays the bar point by point, going from 99 to 0. A million is a multiple of 100, so the
    // bonus leaves the bar where the draw put it: a draw of 12 ends at 72.
    for (long long step = 0; step < lesson.ran[1] + 1000000; ++step)
        shown = shown == 99 ? 0 : shown + 1;
    EXPECT_EQ(lesson.pointV[1], shown);
    EXPECT_TRUE(sees(std::to_string(shown) + "/100"));
    frames(20);
    tapText("返  回");
    EXPECT_EQ(seenCount("返  回"), 1) << "the panel closes";
}

TEST_F(NightlifeSceneTest, TheTopBarShowsTheLessonsHourDayAndStamina) {
    set(keys::kTime, "30");
    set(keys::kPower, "50");
    slot().find(keys::kAttribute)->setAt(0, 30);
    enter<WangbaScene>();
    study(20, 0);
    // Time counts hours through the days: 30 plus the course's 3 is 33, which is 9:00 on day 2.
    // Stamina falls by 10, from 50 to 40.
    for (const char* shown : {"9:00", "第2天", "40/60"}) EXPECT_TRUE(sees(shown)) << shown;
}

TEST_F(NightlifeSceneTest, ALessonThatCannotBeSavedSaysSo) {
    enter<WangbaScene>();
    const std::filesystem::path file = savePath();
    std::filesystem::remove(file);
    // A directory with something in it now has the save's name, so the new file cannot take its
    // place. This comes after `enter()`, which needs a readable save.
    std::filesystem::create_directories(file / "blocked");
    study(20, 0);
    EXPECT_TRUE(engine::Log::contains("the lesson could not be saved"));
    // Frees the path for an ordinary file again.
    std::filesystem::remove_all(file);
}

TEST_F(NightlifeSceneTest, ASecondLessonCountsOnFromWhereTheFirstEnded) {
    enter<WangbaScene>();
    study(20, 0);
    ASSERT_TRUE(framesUntil([&] { return backButtonShown(); }));
    tapText("返  回");
    // There is no new `enter()` in between, so the bars must go on from the first lesson's final
    // values and not from those read on arrival.
    study(20, 1);
    LessonState& lesson = WangbaScene::lesson;
    ASSERT_TRUE(framesUntil([&] { return backButtonShown(); }));
    // At the internet cafe the first draw goes to skill, entry 4, and the second to talent, entry
    // 3.
    EXPECT_EQ(lesson.pointV[0], savedSlot()[keys::kAttributeExp].at(4).asInt64());
    EXPECT_EQ(lesson.pointV[1], savedSlot()[keys::kAttributeExp].at(3).asInt64());
    EXPECT_EQ(savedSlot()[keys::kMoney],
              Value(std::to_string(5000 - venue_fixture::coursePrice(20) -
                                   venue_fixture::coursePrice(21))));
}

TEST_F(NightlifeSceneTest, MissingSaveEntriesRefuseTheLessonWithoutAToast) {
    // Each cut drops an entry the lesson needs. `studyList` ends at 12, so the karaoke bar's
    // course 1, entry 13, is gone; a shortened attribute list ends at 4, so charm, entry 5, is
    // gone.
    const auto cut = [](Value& root, int which) {
        Value& slot = venue_fixture::slot0(root);
        if (which == 0) {
            root.findPath("studyList")->list()->resize(13);  // no course 13
        } else {
            slot.find(which == 1 ? keys::kAttribute : keys::kAttributeExp)->list()->resize(5);
        }
    };
    for (const int which : {0, 1, 2}) {
        root = nightlife_fixture::save(1);
        cut(root, which);
        enter<KTVScene>();
        // Tapped by position, since a missing record gives no text to look for. The choice is
        // still taken, which leaves the refusal to the study tap.
        tap({874, 587});  // course 1, nameless when its record is missing
        EXPECT_EQ(KTVScene::courseItem, 1);
        tapText("学  习");
        // Gives a toast time to appear, so that the checks for its absence mean something.
        advance(0.3f);
        EXPECT_EQ(readSave(), root) << which;
        EXPECT_FALSE(sees("金币不足"));
        EXPECT_FALSE(sees("体力不足"));
        EXPECT_FALSE(sees("本次学习解锁"));
    }
}

}  // namespace
