/*
 * Walks through the attribute tutorial, the last of the three, from its dimmed first page to the
 * hub. Seven box taps are needed: six open the attribute pages and the seventh puts the box away
 * and leaves the back button. The page counter and the text are static members of the scene, and
 * the box ignores taps while a page types, so the helpers wait for the typing to end between taps.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/graphics/TextureCache.h"
#include "scenes/hub/RoomScene.h"
#include "tests/shell/TutorialFixture.h"

namespace {

constexpr engine::Point kBackButton{320, 142};

class TutorialDetailSceneTest : public TutorialFixture {
  protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        detail = start<TutorialDetailScene>();
        ASSERT_TRUE(detail != nullptr);
        // The first page must be typed out before a test begins, or its first box tap would be
        // ignored.
        finishTyping();
    }
    void turnAllPages() {
        // The box's position is looked up again for each tap. On a page that types nothing, the
        // wait returns at once.
        for (int page = 0; page < 7; ++page) tapAndRead(boxPoint());
    }

    TutorialDetailScene* detail = nullptr;
};

TEST_F(TutorialDetailSceneTest, HasNoTopBarAndStartsDimmed) {
    EXPECT_EQ(detail->pictures().size(), 5u);
    EXPECT_TRUE(sees("在直播中选择与弹幕互动的次数与个人属性息息相关。"));
    EXPECT_EQ(dimAt({621, 1344}), kDimmed);
    for (engine::Node* node : engine::nodesInDrawingOrder(*detail)) {
        EXPECT_EQ(dynamic_cast<RoomTopLayer*>(node), nullptr);
    }
}

// One attribute row after the other, 132 points apart, from health down to charm.
TEST_F(TutorialDetailSceneTest, TheSixAttributePagesStepDownTheRows) {
    const char* names[] = {"健康", "智商", "情商", "才艺", "技巧", "魅力"};
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        tap(boxPoint());
        EXPECT_TRUE(typing());
        // A result of 0 from rfind with start 0 means that the text begins with the name.
        EXPECT_EQ(TutorialDetailScene::sText.rfind(names[row], 0), 0u);
        // Row 0 has its hole at y 2130 and row 5 at 2130 - 5 * 132 = 1470.
        EXPECT_TRUE(holeIsAt({{169, 2130.0f - 132.0f * static_cast<float>(row)}, {130, 70}}));
        // Inert while it types.
        tap(boxPoint());
        EXPECT_EQ(TutorialDetailScene::click, row + 1);
        finishTyping();
    }
}

TEST_F(TutorialDetailSceneTest, TheSeventhTapLeavesOnlyTheBackButton) {
    turnAllPages();
    EXPECT_EQ(TutorialDetailScene::click, 7);
    // The hole spans x 140 to 480 and y 50 to 210, which takes in the back button at (320, 142).
    EXPECT_TRUE(holeIsAt({{140, 50}, {340, 160}}));
    EXPECT_EQ(dialogueBox()->position(), (engine::Point{-1000, -1000}));
    EXPECT_FALSE(sees(TutorialDetailScene::sText));
    EXPECT_EQ(itemShowing("goOut_Scene/goout_img_wangba.png")->position(), kBackButton);
}

// The last tap stores `tutorial` 2 before the hub is built, so the hub shows its closing hint.
TEST_F(TutorialDetailSceneTest, TheBackButtonMarksTheTutorialsDoneAndOpensTheHubAtOnce) {
    turnAllPages();
    tap(kBackButton);
    // No time is advanced after the tap: this change of scene has no fade to wait for.
    EXPECT_TRUE(sceneAs<RoomScene>() != nullptr);
    EXPECT_EQ(engine::TextureCache::instance().find("Details_Scene/tutoria_attribute.png"),
              nullptr);
    const engine::Value saved = readSave();
    EXPECT_EQ(saved[keys::kTutorial], engine::Value(2));
    EXPECT_EQ(saved[keys::kAllSave].at(0)[keys::kMoney], engine::Value("1500"));
}

using TutorialLoadingTest = TutorialFixture;

// Labels climb by a fixed step, not by the exact share loaded. The hall's step is 5, so label 17
// is 85% and the last one jumps to 100%. The living room's step is 6, giving 16 * 6 = 96%.
TEST_F(TutorialLoadingTest, EachTutorialStepsItsLoadingLabelByItsPictureCount) {
    auto hall = loadingPercents<TutorialScene>();
    ASSERT_EQ(hall.size(), 19u);
    EXPECT_EQ(hall[1], "5%");
    EXPECT_EQ(hall[17], "85%");
    EXPECT_EQ(hall[18], "100%");
    engine::Director::instance().reset();
    auto living = loadingPercents<TutorialLivingScene>();
    ASSERT_EQ(living.size(), 18u);
    EXPECT_EQ(living[16], "96%");
    engine::Director::instance().reset();
    EXPECT_EQ(loadingPercents<TutorialDetailScene>(),
              (std::vector<std::string>{"0%", "25%", "50%", "75%", "100%"}));
}

using TutorialDetailSaveTest = TutorialFixture;

TEST_F(TutorialDetailSaveTest, AMissingTutorialKeyIsCreated) {
    engine::Value root = readSave();
    root.dict()->erase(keys::kTutorial);
    writeSave(root);
    start<TutorialDetailScene>();
    finishTyping();
    // Skips the six attribute pages, so that the next box tap acts as the seventh.
    TutorialDetailScene::click = 6;
    tapBox();
    tap(kBackButton);
    EXPECT_EQ(readSave()[keys::kTutorial], engine::Value(2));
}

}  // namespace
