/*
 * Walks the scene ids from zero up to kSceneCount: each id must have a row in the scene table,
 * under a name used once, and the scene made from it must run and report that same name. The
 * second test changes statics of three classes and expects the table to put them back. TearDown
 * resets the statics as well, because they outlive the scenes and would carry over into the next
 * test.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/SceneTable.h"
#include "engine/core/Director.h"
#include "scenes/shell/DeadScene.h"
#include "scenes/shell/LoadScene.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SampleSave.h"
#include "ui/FramedScene.h"
#include "ui/RoomTopLayer.h"
#include "ui/SceneRegistry.h"

class SceneTableTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        writeSave(sample::save());
    }
    void TearDown() override {
        scene_registry::resetAllStatics();
        GameFixture::TearDown();
    }

    // Steps until the scene in front has built its screen (or, without a frame, a second).
    void settle() {
        // A scene that is not a FramedScene gives no sign of being ready, so it gets 60 frames; a
        // framed one ends the wait as soon as it is revealed.
        for (int i = 0; i < kMaxLoadFrames; ++i) {
            auto* framed = dynamic_cast<FramedScene*>(scene());
            if (framed == nullptr && i >= 60) return;
            if (framed != nullptr && framed->isRevealed()) return;
            frames(1);
        }
    }
};

TEST_F(SceneTableTest, EveryIdIsRegisteredOnceAndItsSceneBuildsUnderItsName) {
    std::set<std::string> names;
    for (int i = 0; i < kSceneCount; ++i) {
        const auto id = static_cast<SceneId>(i);
        const SceneEntry* entry = scene_registry::find(id);
        ASSERT_NE(entry, nullptr) << "scene id " << i << " has no row";
        SCOPED_TRACE(entry->name);
        EXPECT_TRUE(names.insert(entry->name).second) << "registered twice";
        EXPECT_EQ(scene_registry::find(entry->name), entry);

        // Written anew for each id, since the scene run before it may have changed the save.
        writeSave(sample::save());
        run(scene_registry::make(id));
        settle();
        ASSERT_NE(scene(), nullptr);
        EXPECT_EQ(scene_registry::nameOf(*scene()), entry->name);
        engine::Director::instance().reset();
        scene_registry::resetAllStatics();
    }
    // Each id was found under a name of its own, so an equal size means the table holds no row
    // beyond the ids.
    EXPECT_EQ(scene_registry::entries().size(), static_cast<std::size_t>(kSceneCount));
}

TEST_F(SceneTableTest, ResettingThroughTheTableRestoresEveryStaticsStartValue) {
    // The values differ from the start values. clickint starts at 1, so a reset that merely zeroed
    // everything would fail.
    LoadScene::selectLoadInt = 3;
    LoadScene::loadInt = 9;
    DeadScene::clickint = 5;
    RoomTopLayer::isScene = 1;
    RoomTopLayer::isHeadAble = 1;
    scene_registry::resetAllStatics();
    EXPECT_EQ(LoadScene::selectLoadInt, 0);
    EXPECT_EQ(LoadScene::loadInt, 0);
    EXPECT_EQ(DeadScene::clickint, 1);
    EXPECT_EQ(RoomTopLayer::isScene, 0);
    EXPECT_EQ(RoomTopLayer::isHeadAble, 0);
}
