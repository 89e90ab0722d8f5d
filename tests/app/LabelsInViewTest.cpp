#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/SceneQueries.h"
#include "engine/ui/Menu.h"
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

    // The centres of the buttons and touch areas the player can see now.
    std::vector<std::pair<int, int>> buttonPlaces() const {
        std::vector<std::pair<int, int>> places;
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            const auto* item = dynamic_cast<const engine::MenuItem*>(node);
            const bool button = item != nullptr && item->isEnabled();
            if (!(button || !node->touchListeners().empty()) || !engine::isSeen(*node)) continue;
            const engine::Rect bounds = node->worldBounds();
            if (bounds.size.width <= 0 || bounds.size.height <= 0) continue;
            const engine::Point centre = bounds.centre();
            places.emplace_back(static_cast<int>(centre.x), static_cast<int>(centre.y));
        }
        return places;
    }

    std::set<const engine::Node*> seenLabels() const {
        std::set<const engine::Node*> seen;
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (!node->shownText().empty() && engine::isSeen(*node)) seen.insert(node);
        }
        return seen;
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

// Whatever a button opens shows its own texts whole: each tap's newly seen labels are in view.
TEST_F(LabelsInViewTest, WhatEveryButtonOpensShowsItsLabelsWhole) {
    constexpr std::size_t kMostTaps = 40;
    for (int i = 0; i < kSceneCount; ++i) {
        const auto id = static_cast<SceneId>(i);
        SCOPED_TRACE(scene_registry::find(id)->name);
        scene_registry::resetAllStatics();
        open(id);
        engine::Scene* opened = scene();
        std::set<std::pair<int, int>> known;
        std::vector<std::pair<int, int>> waiting;
        const auto learn = [&] {
            for (const auto& place : buttonPlaces()) {
                if (known.insert(place).second) waiting.push_back(place);
            }
        };
        learn();
        for (std::size_t next = 0; next < waiting.size() && next < kMostTaps; ++next) {
            if (scene() != opened) {
                scene_registry::resetAllStatics();
                open(id);
                opened = scene();
            }
            const std::set<const engine::Node*> seenBefore = seenLabels();
            const auto [x, y] = waiting[next];
            tap({static_cast<float>(x), static_cast<float>(y)});
            advance(0.6f);
            if (scene() != opened) continue;
            for (const CoveredLabel& covered : findCoveredLabels(*scene())) {
                EXPECT_TRUE(seenBefore.contains(covered.label))
                    << covered.finding << " after a tap at (" << x << ", " << y << ")";
            }
            learn();
        }
    }
}
