/*
 * Plays the first tutorial, in which the player is led from the room's computer through the stream
 * types and songs to the stream tutorial. Two box taps reach the computer, and from there hotspots
 * open the pages. Hotspots and box share one static counter: a box tap adds one, the song's page
 * sets it to 4, and a hotspot tapped at 4 ends the tutorial. Some tests tap the box out of turn to
 * pin what that does to the route.
 */
#include <gtest/gtest.h>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/graphics/TextureCache.h"
#include "scenes/character/DetailsScene.h"
#include "tests/shell/TutorialFixture.h"

namespace {

constexpr const char* kWelcome =
    "您好，我是公司总部的金牌经纪人小慧，就由我来讲解一下如何成为一名主播。";
constexpr const char* kComputerPage = "首先点击屋内的电脑开启直播内容选择。";
constexpr const char* kTypesPage =
    "选择一个你今天要直播的平台分区，今天比较火热的直播分区是k歌之王专区，选择观众所喜爱的直播分区"
    "会更容易吸引观众来观看直播。";
constexpr const char* kSongsPage =
    "在k歌之王分区中，观众最想听喊麦-人多我喝酒吐，我们今天就选择直播这个，火热的平台加上火热的直"
    "播内容，会吸引更多的观众来观看。";
constexpr const char* kLockedPage =
    "有些灰色的歌曲我们还没有学会，通过外出学习可以有一定几率学会新的歌曲和舞蹈，通过花钱购买可以解"
    "锁更多的单机游戏。";

constexpr engine::Point kComputer{871, 2074};
// This point and the song's are the exact centres of the holes their pages clear, for example 824
// + 370 / 2 = 1009 and 515 + 180 / 2 = 605.
constexpr engine::Point kTrendingType{1009, 605};
constexpr engine::Point kSong{236, 607};
constexpr engine::Point kPortrait{127, 2501};

class TutorialSceneTest : public TutorialFixture {
  protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        hall = start<TutorialScene>();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // hall unchecked. The welcome is still typing when they begin.
        ASSERT_TRUE(hall != nullptr);
    }
    // The box turns pages 1 and 2; the computer opens page 3.
    void reachStreamTypes() {
        finishTyping();
        tapAndRead(boxPoint());
        tapBox();
        // The box tap before this one types nothing, so the computer can be tapped at once. Its
        // page does type and has to be waited for.
        tapAndRead(kComputer);
    }
    void expectLeavesForTheStreamTutorial() {
        // A fatal failure here ends this helper but not the calling test.
        ASSERT_TRUE(hall->isLeaving());
        advance(1.0f);
        frames(1);
        EXPECT_TRUE(sceneAs<TutorialLivingScene>() != nullptr);
        EXPECT_EQ(engine::TextureCache::instance().find("tutoria_hall/tutoria_hall.png"), nullptr);
    }

    TutorialScene* hall = nullptr;
};

TEST_F(TutorialSceneTest, LoadsEighteenPicturesAndTypesTheWelcome) {
    EXPECT_EQ(hall->pictures().size(), 18u);
    EXPECT_TRUE(engine::Log::contains("ImgList.size() = 18"));
    EXPECT_TRUE(engine::Log::contains("qqq = 105"));
    EXPECT_TRUE(sees(kWelcome));
    EXPECT_TRUE(typing());
    EXPECT_FALSE(dialogueBox()->isEnabled());
}

TEST_F(TutorialSceneTest, TheBoxIsInertWhileAPageTypes) {
    tapBox();
    EXPECT_EQ(TutorialScene::click, 0);
    finishTyping();
    tapBox();
    EXPECT_EQ(TutorialScene::click, 1);
    EXPECT_TRUE(sees(kComputerPage));
    tapBox();
    // The second tap falls while page 2 is typing and is not stored up for later.
    EXPECT_EQ(TutorialScene::click, 1);
}

TEST_F(TutorialSceneTest, TheSecondBoxTapPointsAtTheComputerWithoutTyping) {
    finishTyping();
    tapAndRead(boxPoint());
    // There is no overlay on the first two pages. The hole checks read its pixels through the
    // pointer, so it has to be known to exist before they run.
    EXPECT_EQ(overlay(), nullptr);
    tapBox();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(holeIsAt({{721, 1844}, {350, 400}}));
    EXPECT_FALSE(typing());
    EXPECT_FALSE(dialogueBox()->isEnabled());
    // The text of page 2 stays on show, as this step brings no text of its own.
    EXPECT_TRUE(sees(kComputerPage));
    // The continue hint has left the canvas; the pointer stands on the computer.
    EXPECT_EQ(nodeShowing("tutoria_hall/tutoria_img_continue.png")->position(),
              (engine::Point{-621, -2600}));
    ASSERT_NE(pointer(), nullptr);
    EXPECT_EQ(pointer()->position(), kComputer);
}

TEST_F(TutorialSceneTest, TheHotspotsLeadThroughThePagesToTheStreamTutorial) {
    // The raw bytes are kept, so even a rewrite that changed just the layout of the file would be
    // noticed.
    const std::string before = *engine::FileUtils::readBytes(savePath());
    reachStreamTypes();
    EXPECT_TRUE(sees(kTypesPage));
    EXPECT_TRUE(holeIsAt({{824, 515}, {370, 180}}));
    EXPECT_EQ(nodeShowing("tutoria_hall/tutoria_live1.png")->position(), (engine::Point{0, 0}));

    tapAndRead(kTrendingType);
    EXPECT_TRUE(sees(kSongsPage));
    EXPECT_TRUE(holeIsAt({{51, 517}, {370, 180}}));
    // A picture that is done with is parked far off the canvas instead of being removed, so tests
    // look at its position.
    EXPECT_EQ(nodeShowing("tutoria_hall/tutoria_live1.png")->position(),
              (engine::Point{10000, 10000}));

    tapAndRead(kSong);
    EXPECT_TRUE(sees(kLockedPage));
    // The counter was still 2 on the page before, so the song's hotspot sets it to 4 instead of
    // adding one.
    EXPECT_EQ(TutorialScene::click, 4);
    EXPECT_EQ(nodeShowing("tutoria_hall/tutoria_live3.png")->position(), (engine::Point{0, 0}));

    tap(kSong);
    expectLeavesForTheStreamTutorial();
    EXPECT_EQ(*engine::FileUtils::readBytes(savePath()), before);
}

TEST_F(TutorialSceneTest, HotspotsAreInertWhileTheirPageTypes) {
    reachStreamTypes();
    tap(kTrendingType);
    ASSERT_TRUE(typing());
    // Had this tap counted, the page on locked songs would have replaced the text and the counter
    // would read 4.
    tap(kSong);
    EXPECT_TRUE(sees(kSongsPage));
    EXPECT_EQ(TutorialScene::click, 2);
}

TEST_F(TutorialSceneTest, BoxTapsFromPageThreeOnOnlyCount) {
    reachStreamTypes();
    tapBox();
    // The counter stands at 2 when page 3 opens, so one box tap makes it 3 while the page stays
    // the same.
    EXPECT_EQ(TutorialScene::click, 3);
    EXPECT_TRUE(sees(kTypesPage));
    EXPECT_FALSE(typing());
}

// Two box taps on page 3 bring the count to 4: the computer, still under its hotspot, then ends
// the tutorial without pages 4 and 5.
TEST_F(TutorialSceneTest, TwoBoxTapsOnPageThreeLetTheComputerEndIt) {
    reachStreamTypes();
    tapBox();
    tapBox();
    // 2 + 2 = 4, the same value the song's page would have set.
    EXPECT_EQ(TutorialScene::click, 4);
    tap(kComputer);
    expectLeavesForTheStreamTutorial();
}

// After a box tap on page 5 the first tap on the song only shuts its hotspot; the second reaches
// the hotspot below, which types page 5 again; the third ends.
TEST_F(TutorialSceneTest, ABoxTapOnPageFiveCostsTwoMoreTaps) {
    reachStreamTypes();
    tapAndRead(kTrendingType);
    tapAndRead(kSong);
    tapBox();
    EXPECT_EQ(TutorialScene::click, 5);
    tap(kSong);
    EXPECT_FALSE(hall->isLeaving());
    EXPECT_FALSE(typing());
    tap(kSong);
    EXPECT_TRUE(typing());
    // Typing page 5 again sets the counter back from 5 to 4, which is why the next tap on the song
    // can end the tutorial.
    EXPECT_EQ(TutorialScene::click, 4);
    finishTyping();
    tap(kSong);
    expectLeavesForTheStreamTutorial();
}

// The top bar's portrait stays live: it opens the attributes tab and leaves `tutorial` at 1.
TEST_F(TutorialSceneTest, ThePortraitOpensTheAttributesTab) {
    // There is no wait for the typing here: the portrait has to answer while the welcome is still
    // being typed.
    tap(kPortrait);
    frames(1);
    EXPECT_TRUE(sceneAs<DetailsScene>() != nullptr);
    EXPECT_EQ(readSave()[keys::kTutorial], engine::Value(1));
}

}  // namespace
