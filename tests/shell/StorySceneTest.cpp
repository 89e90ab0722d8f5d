/*
 * Plays the comic intro of a new game by tapping the canvas. A test prepares a save with a
 * character and a first-run step, starts the scene, and counts taps: five slide through the pages
 * and the sixth leaves. The step then decides the way on, with 0 leading to the first tutorial and
 * saving, and 1 to 3 leading to the hub with the save untouched.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "scenes/hub/RoomScene.h"
#include "scenes/shell/StoryScene.h"
#include "scenes/shell/TutorialScene.h"
#include "tests/shell/ShellFixture.h"
#include "ui/RoomTopLayer.h"

using engine::Value;

namespace {

class StorySceneTest : public ShellFixture {
  protected:
    // A new game of character `id` in slot 1, on an install at first-run step `tutorial`.
    void prepare(Value id, int tutorial) {
        // The keys are set on the kept copy before it is written, so root equals the file when the
        // scene starts.
        root = shellSave();
        (*root.dict())[keys::kSelectLoad] = "1";
        (*root.dict())[keys::kTutorial] = tutorial;
        setSlotKey(root, 1, keys::kId, std::move(id));
        setSlotKey(root, 1, keys::kIsType, "1");
        writeSave(root);
    }
    StoryScene* openIntro(Value id, int tutorial) {
        prepare(std::move(id), tutorial);
        return start<StoryScene>();
    }
    void tapTimes(int count) {
        for (int i = 0; i < count; ++i) tapAnywhere();
    }

    // What prepare wrote last, kept so that a test can compare the whole save with it.
    Value root;
};

TEST_F(StorySceneTest, LoadsBothComicsInStepsOfNine) {
    prepare("0", 0);
    EXPECT_EQ(loadingPercents<StoryScene>(), percentSteps(9, 12));
    const auto& pictures = sceneAs<StoryScene>()->pictures();
    EXPECT_EQ(pictures.front(), "comic_xiaomei/comic_xiaomei1.png");
    // Both comics are loaded whichever character plays: indexes 0 to 5 hold the first one, 6 to 11
    // the second.
    EXPECT_EQ(pictures[6], "comic_laotou/comic_laotou1.png");
    EXPECT_EQ(pictures.back(), "comic_laotou/comic_laotou6.png");
}

TEST_F(StorySceneTest, EachTapSlidesTheComicOnByOnePage) {
    struct Case {
        Value id;
        const char* firstPage;
        const char* lastPage;
    };
    // One id is text and the other an integer, since the scene has to accept both kinds.
    const Case cases[] = {
        {"0", "comic_xiaomei/comic_xiaomei1.png", "comic_xiaomei/comic_xiaomei6.png"},
        {1, "comic_laotou/comic_laotou1.png", "comic_laotou/comic_laotou6.png"},
    };
    for (const Case& c : cases) {
        StoryScene* intro = openIntro(c.id, 0);
        EXPECT_EQ(intro->page(0)->shownPicture(), c.firstPage);
        EXPECT_EQ(intro->page(5)->shownPicture(), c.lastPage);
        // Pages lie one canvas width of 1242 apart: page 0 is centred at 621 and page 1 at 621 +
        // 1242 = 1863. A slide takes 1242 off each x.
        EXPECT_EQ(intro->page(0)->position(), (engine::Point{621, 1344}));
        EXPECT_EQ(intro->page(1)->position(), (engine::Point{1863, 1344}));

        tapAnywhere();
        advance(0.5f);
        EXPECT_EQ(intro->page(0)->position(), (engine::Point{-621, 1344}));
        EXPECT_EQ(intro->page(1)->position(), (engine::Point{621, 1344}));
        // Taps do not wait for a running slide.
        tapTimes(4);
        advance(0.5f);
        // Page 5 starts at 621 + 5 * 1242 = 6831, and five slides bring it to 621. The slides
        // overlap here, so the result is compared with a small tolerance.
        EXPECT_NEAR(intro->page(5)->position().x, 621, 0.01f);
        EXPECT_NEAR(intro->page(4)->position().x, -621, 0.01f);
        EXPECT_FALSE(intro->isLeaving());
        engine::Director::instance().reset();
    }
}

TEST_F(StorySceneTest, TheFirstGameMarksTheIntroSeenAndOpensTheFirstTutorial) {
    StoryScene* intro = openIntro("0", 0);
    tapTimes(6);
    EXPECT_TRUE(engine::Log::contains(" 6"));
    EXPECT_TRUE(intro->isLeaving());
    // Comparing whole saves shows that the step is the one thing that changed.
    Value expected = root;
    (*expected.dict())[keys::kTutorial] = 1;
    EXPECT_EQ(readSave(), expected);
    EXPECT_EQ(readSave()[keys::kTutorial].kind(), Value::Kind::Integer);

    // Further taps while the scene is leaving must not save again or raise the step past 1.
    tapTimes(2);
    EXPECT_EQ(readSave(), expected);
    advance(1.0f);
    ASSERT_NE(sceneAs<TutorialScene>(), nullptr);
    EXPECT_EQ(engine::TextureCache::instance().find("comic_xiaomei/comic_xiaomei1.png"), nullptr);
}

TEST_F(StorySceneTest, LaterGamesGoStraightToTheHubWithoutSaving) {
    for (int tutorial : {1, 2, 3}) {
        SCOPED_TRACE(tutorial);
        openIntro("1", tutorial);
        // Read after the scene has started, so the comparison covers just the taps and the change
        // of scene.
        const Value before = readSave();
        tapTimes(6);
        advance(1.1f);
        ASSERT_NE(sceneAs<RoomScene>(), nullptr);
        EXPECT_EQ(readSave(), before);
        engine::Director::instance().reset();
    }
}

TEST_F(StorySceneTest, ACharacterWithoutAComicShowsNoPageButStillLeaves) {
    StoryScene* intro = openIntro("5", 2);
    // Pages are null for an id without a comic, so callers of page must allow for that. The taps
    // are counted all the same.
    for (int i = 0; i < StoryScene::kPages; ++i) EXPECT_EQ(intro->page(i), nullptr);
    tapTimes(6);
    EXPECT_TRUE(intro->isLeaving());
    advance(1.1f);
    EXPECT_NE(sceneAs<RoomScene>(), nullptr);
}

TEST_F(StorySceneTest, ADragCountsAsOneTap) {
    StoryScene* intro = openIntro("0", 0);
    auto& director = engine::Director::instance();
    // Each touch phase gets its own frame, so the scene sees a real drag. The finger lifts far
    // from where it began, yet the comic moves on by a single page.
    director.queueTouch(engine::TouchPhase::Began, {100, 1000});
    frames(1);
    director.queueTouch(engine::TouchPhase::Moved, {600, 1200});
    frames(1);
    director.queueTouch(engine::TouchPhase::Ended, {900, 1400});
    frames(1);
    EXPECT_EQ(StoryScene::clickint, 1);
    advance(0.5f);
    EXPECT_EQ(intro->page(1)->position(), (engine::Point{621, 1344}));
}

}  // namespace
