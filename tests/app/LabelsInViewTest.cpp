#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "save/Keys.h"
#include "scenes/hub/RoomLayer.h"
#include "tests/support/CoveredLabels.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SampleSave.h"
#include "ui/FramedScene.h"
#include "ui/SceneRegistry.h"

// Every text and figure a screen shows as it opens is in view: no picture drawn after it hides
// its middle or a corner.
class LabelsInViewTest : public GameFixture {
  protected:
    void TearDown() override {
        scene_registry::resetAllStatics();
        GameFixture::TearDown();
    }

    // Builds the scene over a game in progress (at 09:00 of day 6, with stamina for a stream) and
    // steps until its screen is revealed (or, without a frame, for a second), then a little more
    // for its first animation frames.
    void open(SceneId id) {
        engine::Director::instance().reset();
        engine::Value root = sample::save();
        root.findPath("allSave")->setAt(0, sample::playedSlot(0, 24 * 5 + 9));
        (*root.dict())[keys::kGem] = 60;
        writeSave(root);
        run(scene_registry::make(id));
        for (int i = 0; i < kMaxLoadFrames; ++i) {
            auto* framed = dynamic_cast<FramedScene*>(scene());
            if (framed == nullptr && i >= 60) break;
            if (framed != nullptr && framed->isRevealed()) break;
            frames(1);
        }
        advance(0.5f);
    }
};

TEST_F(LabelsInViewTest, EveryScreenOfTheTableShowsItsLabelsWhole) {
    for (int i = 0; i < kSceneCount; ++i) {
        const auto id = static_cast<SceneId>(i);
        SCOPED_TRACE(scene_registry::find(id)->name);
        scene_registry::resetAllStatics();
        open(id);
        ASSERT_NE(scene(), nullptr);
        EXPECT_EQ(coveredLabels(*scene()), std::vector<std::string>{});
    }
}

// A stream started on trending content shows one or two flames beside the audience figure.
TEST_F(LabelsInViewTest, TheStreamsTopBarShowsWholeWithTheFlames) {
    const SceneId stream = scene_registry::find("PlayScene")->id;
    for (const int trending : {0, 1, 2}) {
        SCOPED_TRACE(trending);
        scene_registry::resetAllStatics();
        RoomLayer::isFire = trending;
        open(stream);
        EXPECT_EQ(coveredLabels(*scene()), std::vector<std::string>{});
        // Every frame of the flames' loop.
        for (int frame = 0; frame < 12; ++frame) {
            advance(0.2f);
            EXPECT_EQ(coveredLabels(*scene()), std::vector<std::string>{}) << frame;
        }
    }
}
