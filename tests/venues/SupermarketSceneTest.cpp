/*
 * Plays the supermarket scene by tapping texts and points, then checks what is drawn and what
 * lands in the save file. A test shapes the save in `root`, `enter()` writes it and starts a new
 * scene, and the taps lead from the choice screen through the course list to the study button.
 * Toasts are read as text after a short wait, while money and experience come from the saved file.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/SceneQueries.h"
#include "scenes/venues/SupermarketScene.h"
#include "tests/support/GameFixture.h"
#include "tests/venues/VenueFixture.h"
#include "ui/Parking.h"
#include "ui/SceneRegistry.h"

using engine::Value;
using namespace venue_fixture;

namespace {

constexpr engine::Point kBuy{145 + 20, 269 + 20};
constexpr engine::Point kStudyChoice{633 + 20, 269 + 20};

class SupermarketSceneTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        root = save();
    }
    // Resets the director first so that a loop can visit again, and writes `root` before the start
    // so that the scene meets this save. Later edits to `root` reach the file at the next call.
    SupermarketScene* enter() {
        engine::Director::instance().reset();
        writeSave(root);
        return start<SupermarketScene>();
    }
    void set(const char* key, Value value) { (*slot0(root).dict())[key] = std::move(value); }
    Value savedSlot() const { return readSave().atPath("allSave/0"); }
    // A node that holds the picture but isn't seen doesn't count, and the search goes on past it.
    bool showsPicture(const std::string& picture) const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (node->shownPicture() == picture && engine::isSeen(*node)) return true;
        }
        return false;
    }
    // From the choice screen to a course of the list.
    void openCourse(const char* title) {
        tap(kStudyChoice);
        tapText("确  定");
        tapText(title);
    }
    // Gains are matched by their prefix because the numbers vary with the draw, refusals by their
    // whole text. Returns an empty string when none of these texts is up 0.3 seconds after the
    // tap.
    std::string toastAfterStudy() {
        tapText("学  习");
        advance(0.3f);
        for (const std::string& shown : texts()) {
            if (shown.starts_with("技巧经验") || shown == "金币不足" || shown == "体力不足" ||
                shown == "已不在营业时间")
                return shown;
        }
        return {};
    }

    Value root;
};

TEST_F(SupermarketSceneTest, AsksForTwelvePicturesAtOnceAndStopsAtSixtyPercent) {
    engine::Log::clear();
    const std::vector<std::string> seen = loadingPercents<SupermarketScene>();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "60%") << "the twelve arrive together; the label never reads 100%";
    for (int k = 1; k <= 12; ++k)
        EXPECT_TRUE(engine::Log::contains("loadint " + std::to_string(k)));
    EXPECT_FALSE(engine::Log::contains("loadint 13"));
}

TEST_F(SupermarketSceneTest, MorningUntilEighteenThenTheNightLook) {
    // Both edges of the day are inclusive: 6 and 18 show the morning picture, 5 and 19 the night
    // one.
    for (const auto& [hour, morning] : {std::pair{6, true}, {18, true}, {19, false}, {5, false}}) {
        root = save(hour);
        enter();
        EXPECT_EQ(showsPicture("Supermarket_Scene/sup_bg_morning.png"), morning) << hour;
        EXPECT_EQ(showsPicture("Supermarket_Scene/sup_bg_night.png"), !morning) << hour;
    }
}

TEST_F(SupermarketSceneTest, TheChoiceLeadsToTheCoursesOnlyForStudying) {
    enter();
    tapText("确  定");
    EXPECT_FALSE(sees("摆盘练习")) << "no choice yet in this process";
    tap(kBuy);
    tapText("确  定");
    EXPECT_FALSE(sees("摆盘练习"));
    openCourse("火温掌控");
    EXPECT_TRUE(sees("课程22"));
    tapText("摆盘练习");
    EXPECT_TRUE(sees("课程20"));
    EXPECT_FALSE(sees("课程22"));
    tapText("返  回");
    EXPECT_FALSE(sees("课程20"));
    tapText("确  定");
    EXPECT_FALSE(sees("摆盘练习")) << "the choice is asked again";
}

TEST_F(SupermarketSceneTest, OpenFromSixToBeforeElevenAndEveryTapIsALesson) {
    for (const auto& [hour, open] : {std::pair{5, false}, {6, true}, {22, true}, {23, false}}) {
        root = save(hour);
        enter();
        openCourse("摆盘练习");
        const std::string shown = toastAfterStudy();
        EXPECT_EQ(shown.starts_with("技巧经验"), open) << hour << " " << shown;
        if (!open) {
            EXPECT_EQ(shown, "已不在营业时间");
            // A refused lesson leaves the whole save as `enter()` wrote it, not just the money.
            EXPECT_EQ(readSave(), root);
        }
    }
    root = save();
    enter();
    openCourse("摆盘练习");
    tapText("学  习");
    tapText("学  习");
    // Two taps with no wait between them are both charged: course 20 costs 120, so 5000 - 240
    // leaves 4760.
    EXPECT_EQ(savedSlot()[keys::kMoney], Value(std::to_string(5000 - 2 * coursePrice(20))));
}

TEST_F(SupermarketSceneTest, BothToastsWaitParkedWithTheirWordsAboveTheirPanels) {
    enter();
    constexpr engine::Point kBuilt{621 - 10000, -8641};
    const Placing built[] = {
        {"学习成功", kBuilt, 5},
        {"学习失败", kBuilt, 5},
        {"Clothes_Scene/cloth_bg_defeat.png", kBuilt, 4},
        {"Clothes_Scene/cloth_bg_success.png", kBuilt, 4},
    };
    expectPlacings(built);
    openCourse("颠勺训练");
    const std::string shown = toastAfterStudy();
    advance(1.2f);
    // By now 1.5 seconds have passed since the tap, 0.3 of them in toastAfterStudy(). The label
    // keeps its words while it and its panel are parked again, at kFar instead of kBuilt.
    const Placing afterRun[] = {{shown, parking::kFar, 5},
                                {"Clothes_Scene/cloth_bg_defeat.png", parking::kFar, 4}};
    expectPlacings(afterRun);
}

TEST_F(SupermarketSceneTest, TheToastNamesTheGainsAndAnAgentsThirdAttribute) {
    struct Case {
        const char* setAgent;
        int selectLoad;
        const char* tail;  // after the two gains
    };
    const Case cases[] = {
        {"0", 1, ""},
        {"3", 1, "，魅力经验 + 12"},  // agent 3 names charm: 2 x 2 x level 3
        {"3", 0, "，魅力经验 + 12"},
    };
    for (const Case& c : cases) {
        root = save();
        (*root.dict())[keys::kSelectLoad] = std::to_string(c.selectLoad);
        Value played = slotAt(10);
        (*played.dict())[keys::kSetAgent] = c.setAgent;
        // The played slot must sit at the index that kSelectLoad names, or the lesson would run on
        // other data.
        root.findPath("allSave")->setAt(static_cast<std::size_t>(c.selectLoad), played);
        enter();
        openCourse("颠勺训练");
        const std::string shown = toastAfterStudy();
        const Value slot = readSave().atPath("allSave/" + std::to_string(c.selectLoad));
        // 50 and 40 are the starting experience from slotAt(). The difference is the gain as long
        // as no level-up takes 100 off, and it lets the toast be checked without predicting the
        // draw.
        const long long skill = slot[keys::kAttributeExp].at(4).asInt64() - 50;
        const long long talent = slot[keys::kAttributeExp].at(3).asInt64() - 40;
        EXPECT_EQ(shown, "技巧经验 + " + std::to_string(skill) + "，才艺经验 + " +
                             std::to_string(talent) + c.tail)
            << c.setAgent << " slot " << c.selectLoad;
        if (*c.tail != '\0') {
            EXPECT_EQ(slot[keys::kAttributeExp].at(5).asInt64(), 60 + 12);
        }
    }
}

TEST_F(SupermarketSceneTest, BackFadesForOneSecondToTheCityMap) {
    enter();
    tapText("返  回");
    // 0.9 seconds is still inside the fade, and the next 0.2 pass the one-second mark.
    advance(0.9f);
    EXPECT_NE(sceneAs<SupermarketScene>(), nullptr);
    advance(0.2f);
    waitForLoads();
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene_registry::nameOf(*scene()), "EgressScene");
}

}  // namespace
