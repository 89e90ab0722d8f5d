#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "app/AppDelegate.h"
#include "desktop/FrameStats.h"
#include "desktop/HeadlessPlayer.h"
#include "desktop/WindowHost.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/graphics/TextureCache.h"
#include "tests/support/SaveFolderFixture.h"
#include "ui/SceneRegistry.h"

namespace desktop {
namespace {

constexpr long long kClockStart = 1700000000;
// A full-screen picture: the most one frame may upload.
constexpr std::uint64_t kFrameUploadBound = 1242ull * 2688 * 4;

constexpr std::string_view kToTheHub = R"(
wait 2.1
tap 621 457
wait 1.1
wait 2
tap-text "确  定"
wait 1.1
expect-scene RoomScene
wait 3
)";
constexpr std::string_view kToTheWardrobe = R"(
tap 548 2078
wait 2.1
expect-scene WarehouseScene
wait 2
)";
constexpr std::string_view kBackToTheHub = R"(
tap-text "返  回"
wait 1.1
expect-scene RoomScene
wait 3
)";

// The real game in a window on SDL's window-less video driver, from the career save of the demo,
// played by script as the window plays one.
class WindowUploadsTest : public SaveFolderFixture {
  protected:
    void SetUp() override {
        SaveFolderFixture::SetUp();
        std::filesystem::copy_file(
            std::filesystem::path(QV_SOURCE_DIR) / "desktop/demo/2-career.plist", savePath());
        engine::Director::instance().reset();
        scene_registry::resetAllStatics();
        engine::Clock::useManual(kClockStart);
        engine::TextureCache::instance().setDecodesWhenDrawn(false);
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    void TearDown() override {
        auto& textures = engine::TextureCache::instance();
        textures.waitForPendingLoads();
        textures.deliverFinishedLoads();
        textures.releaseAll();
        engine::Director::instance().reset();
        scene_registry::resetAllStatics();
        engine::Audio::instance().reset();
        engine::Clock::useManual();
        SaveFolderFixture::TearDown();
    }

    // Plays one part of a script through the window's frames; the bytes it uploaded.
    std::uint64_t play(HeadlessPlayer& player, std::string_view script) {
        const std::uint64_t before = stats.bytesUploaded();
        EXPECT_EQ(player.run(parseScript(script)), HeadlessPlayer::kPassed) << player.failure();
        return stats.bytesUploaded() - before;
    }

    FrameStats stats;
};

TEST_F(WindowUploadsTest,
       ASecondHubVisitUploadsNothingStillHeldAndNoFrameMoreThanAFullScreenPicture) {
    AppDelegate app;
    WindowHost::Settings settings;
    settings.frameStats = &stats;
    std::uint64_t firstVisit = 0;
    std::uint64_t secondVisit = 0;
    const int result = WindowHost(settings).drive(app, [&](const WindowHost::FrameRunner& frame) {
        HeadlessPlayer player(app, savePath());
        player.setFrameRunner(frame);
        firstVisit = play(player, kToTheHub);
        // The game lets go of the hub's pictures for the wardrobe: held here as if it kept them.
        const auto held = engine::TextureCache::instance().cachedTextures();
        play(player, kToTheWardrobe);
        secondVisit = play(player, kBackToTheHub);
        return HeadlessPlayer::kPassed;
    });
    ASSERT_EQ(result, HeadlessPlayer::kPassed);
    EXPECT_GT(firstVisit, 4 * kFrameUploadBound) << "the hub's pictures were uploaded";
    EXPECT_EQ(secondVisit, 0u) << "the hub's pictures are still held";
    EXPECT_LE(stats.mostBytesUploadedInAFrame(), kFrameUploadBound) << stats.uploadReport();
}

}  // namespace
}  // namespace desktop
