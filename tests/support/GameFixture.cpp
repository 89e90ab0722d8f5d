/*
 * Puts the director, texture cache, clock and scene statics into a known state around each test,
 * then drives the running scene by stepping frames. advance(), tap() and waitForLoads() all move
 * time through frames(), so a test decides exactly how many frames pass. The lookups ask the
 * director for the current scene on each call; the fixture keeps no scene pointer that could go
 * stale after a change.
 */
#include "tests/support/GameFixture.h"

#include "app/SceneTable.h"
#include "desktop/HeadlessPlayer.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQueries.h"
#include "engine/graphics/TextureCache.h"
#include "ui/FramedScene.h"
#include "ui/SceneRegistry.h"

void GameFixture::SetUp() {
    // The base goes first because it points the file layer at the fresh folder, and the scenes are
    // registered before the reset that walks their table.
    SaveFolderFixture::SetUp();
    registerScenes();
    scene_registry::resetAllStatics();
    engine::Clock::useManual(kClockStart);
    engine::Director::instance().reset();
    engine::TextureCache::instance().releaseAll();
}

void GameFixture::TearDown() {
    engine::Director::instance().reset();
    scene_registry::resetAllStatics();
    auto& cache = engine::TextureCache::instance();
    // A picture still decoding could otherwise arrive after the release and show up in the next
    // test, so loads are finished and delivered before the cache is emptied. The base comes last,
    // as it removes the folder.
    cache.waitForPendingLoads();
    cache.deliverFinishedLoads();
    cache.releaseAll();
    SaveFolderFixture::TearDown();
}

void GameFixture::run(std::shared_ptr<engine::Scene> scene) {
    // A failed ASSERT returns from this method alone; a caller such as start() still goes on to
    // its next step.
    ASSERT_TRUE(scene != nullptr);
    engine::Director::instance().run(std::move(scene));
}

engine::Scene* GameFixture::scene() const {
    return engine::Director::instance().currentScene();
}

void GameFixture::frames(int count) {
    for (int i = 0; i < count; ++i) HeadlessPlayer::stepFrame();
}

void GameFixture::advance(float seconds) {
    const float dt = engine::Director::instance().frameInterval();
    // Adding a half before the cut rounds to the nearest frame: with an interval of 1/60 s, 0.25 s
    // gives 15.5 and so 15 frames. Very short times still run one frame.
    const int count = static_cast<int>(seconds / dt + 0.5f);
    frames(count > 0 ? count : 1);
}

void GameFixture::waitForLoads() {
    for (int i = 0; i < kMaxLoadFrames; ++i) {
        // Looked up again on each pass, since the current scene may change meanwhile. A scene that
        // is not a FramedScene never counts as loaded and runs into the failure below.
        auto* framed = dynamic_cast<FramedScene*>(scene());
        const bool settled = !engine::Director::instance().isInTransition();
        if (framed != nullptr && settled && framed->isRevealed()) return;
        frames(1);
    }
    FAIL() << "the scene did not finish loading in " << kMaxLoadFrames << " frames";
}

// Began and Ended go into separate frames, so each tap costs two frames of scene time, which
// matters to tests that measure a fade.
void GameFixture::tap(engine::Point point) {
    auto& director = engine::Director::instance();
    director.queueTouch(engine::TouchPhase::Began, point);
    frames(1);
    director.queueTouch(engine::TouchPhase::Ended, point);
    frames(1);
}

void GameFixture::tapText(std::string_view text) {
    engine::Scene* current = scene();
    ASSERT_TRUE(current != nullptr);
    auto found = engine::seenNodesWithText(*current, text);
    ASSERT_FALSE(found.empty()) << "no visible \"" << text << "\"";
    engine::Node* target = found.back();
    // A label inside a menu item is swapped for the item, so the touch lands in the middle of the
    // item and not of its text.
    if (engine::Node* item = engine::ancestorOfType(*target, "MenuItem")) target = item;
    tap(target->worldBounds().centre());
}

std::vector<std::string> GameFixture::texts() const {
    engine::Scene* current = scene();
    return current != nullptr ? engine::seenTexts(*current) : std::vector<std::string>{};
}

bool GameFixture::sees(std::string_view text) const {
    for (const auto& seen : texts()) {
        if (seen == text) return true;
    }
    return false;
}

engine::Node* GameFixture::nodeShowing(std::string_view shown) const {
    engine::Scene* current = scene();
    if (current == nullptr) return nullptr;
    // When several nodes show the same thing, the first in drawing order wins.
    for (engine::Node* node : engine::nodesInDrawingOrder(*current)) {
        if (node->shownText() == shown || node->shownPicture() == shown) return node;
    }
    return nullptr;
}

void GameFixture::expectPlacings(std::span<const Placing> placings) const {
    for (const Placing& placing : placings) {
        const engine::Node* node = nodeShowing(placing.shown);
        if (node == nullptr) {
            // A missing piece is recorded without ending the loop, so one run reports every piece
            // that is absent or out of place.
            ADD_FAILURE() << "nothing shows \"" << placing.shown << "\"";
            continue;
        }
        EXPECT_EQ(node->position(), placing.at)
            << placing.shown << " stands at (" << node->position().x << ", " << node->position().y
            << ")";
        EXPECT_EQ(node->z(), placing.z) << placing.shown;
    }
}
