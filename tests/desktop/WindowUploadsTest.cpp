#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppDelegate.h"
#include "desktop/FrameStats.h"
#include "desktop/HeadlessPlayer.h"
#include "desktop/SdlCanvas.h"
#include "desktop/SdlOwned.h"
#include "desktop/WindowHost.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/graphics/TextureCache.h"
#include "tests/support/PictureFolder.h"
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

// Back from the wardrobe the hub's pictures are new textures, the cache having let go of them on
// the way: the window takes over the uploads it kept of their files.
TEST_F(WindowUploadsTest, ASecondHubVisitUploadsNothingAndNoFrameMoreThanAFullScreenPicture) {
    AppDelegate app;
    WindowHost::Settings settings;
    settings.frameStats = &stats;
    std::uint64_t firstVisit = 0;
    std::uint64_t secondVisit = 0;
    const int result = WindowHost(settings).drive(app, [&](const WindowHost::FrameRunner& frame) {
        HeadlessPlayer player(app, savePath());
        player.setFrameRunner(frame);
        firstVisit = play(player, kToTheHub);
        play(player, kToTheWardrobe);
        secondVisit = play(player, kBackToTheHub);
        return HeadlessPlayer::kPassed;
    });
    ASSERT_EQ(result, HeadlessPlayer::kPassed);
    EXPECT_GT(firstVisit, 4 * kFrameUploadBound) << "the hub's pictures were uploaded";
    EXPECT_EQ(secondVisit, 0u) << "the hub's pictures were uploaded again";
    EXPECT_LE(stats.mostBytesUploadedInAFrame(), kFrameUploadBound) << stats.uploadReport();
}

constexpr int kSide = 16;
constexpr std::uint64_t kPictureBytes = kSide * kSide * 4;
constexpr engine::Colour kRed{255, 0, 0, 255};
constexpr engine::Colour kGreen{0, 255, 0, 255};
constexpr engine::Colour kBlue{0, 0, 255, 255};

// A canvas on a software renderer that keeps two small pictures' uploads after their textures end,
// and three picture files of that size.
class KeptUploadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::TextureCache::instance().setDecodesWhenDrawn(false);
        pictures.writePicture("red.png", kSide, kSide, kRed);
        pictures.writePicture("green.png", kSide, kSide, kGreen);
        pictures.writePicture("blue.png", kSide, kSide, kBlue);
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        canvas = std::make_unique<SdlCanvas>(renderer.get(), SdlCanvas::DecodedWhenDrawn::Dropped,
                                             2 * kPictureBytes);
    }
    void TearDown() override { canvas.reset(); }

    static std::shared_ptr<engine::Texture> load(const std::string& path) {
        return engine::TextureCache::instance().load(path);
    }
    static std::shared_ptr<engine::Texture> madeInCode(const std::string& path,
                                                       engine::Colour colour) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < kSide * kSide; ++i) {
            rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
        }
        return engine::Texture::fromPixels(kSide, kSide, std::move(rgba), path);
    }

    // Draws the texture over the whole picture in a frame of its own; the uploads it took.
    std::uint64_t draw(const engine::Texture& texture) {
        const std::uint64_t before = canvas->uploadCount();
        const engine::Size size{kSide, kSide};
        canvas->beginFrame({size, 1.0f, {0, 0}}, size);
        engine::TextureQuad quad;
        quad.destination = {{0, 0}, size};
        quad.source = {{0, 0}, size};
        canvas->drawTexture(texture, quad);
        SDL_RenderFlush(renderer.get());
        return canvas->uploadCount() - before;
    }
    // The colour the last drawing left.
    engine::Colour drawn() const {
        const auto* pixel = static_cast<const std::uint8_t*>(surface->pixels);
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }
    // The texture ends: the cache lets go of its pictures, and the canvas of the texture's upload.
    void end(std::shared_ptr<engine::Texture>& texture) {
        texture.reset();
        engine::TextureCache::instance().releaseAll();
        canvas->dropEnded();
    }

    engine::PictureFolder pictures;
    SurfacePtr surface;
    RendererPtr renderer;
    std::unique_ptr<SdlCanvas> canvas;
};

TEST_F(KeptUploadsTest, ANewTextureOfTheSameFileTakesOverTheEndedUpload) {
    auto red = load("red.png");
    ASSERT_EQ(draw(*red), 1u);
    end(red);
    EXPECT_EQ(canvas->keptTextureCount(), 1u);

    auto again = load("red.png");
    EXPECT_EQ(canvas->bytesLeftToUpload(*again), 0u);
    EXPECT_EQ(draw(*again), 0u);
    EXPECT_EQ(drawn(), kRed);
    EXPECT_EQ(canvas->keptTextureCount(), 0u);
    // Held again, so kept again once this texture ends.
    end(again);
    EXPECT_EQ(canvas->keptTextureCount(), 1u);
}

// Pixels made in code, even under a file's path, are neither kept nor given a file's upload.
TEST_F(KeptUploadsTest, PicturesMadeInCodeAreNeverKeptNorTakeAnUploadOver) {
    auto blue = madeInCode("red.png", kBlue);
    draw(*blue);
    end(blue);
    EXPECT_EQ(canvas->keptTextureCount(), 0u);

    auto red = load("red.png");
    EXPECT_EQ(draw(*red), 1u);
    end(red);
    auto green = madeInCode("red.png", kGreen);
    EXPECT_EQ(draw(*green), 1u);
    EXPECT_EQ(drawn(), kGreen);
    EXPECT_EQ(canvas->keptTextureCount(), 1u);
}

// Drawn red, green, blue, but ended blue, green, red: red was drawn longest ago and goes.
TEST_F(KeptUploadsTest, KeepsWithinItsBoundLettingTheLeastRecentlyDrawnGoFirst) {
    std::vector<std::shared_ptr<engine::Texture>> textures;
    for (const char* path : {"red.png", "green.png", "blue.png"}) {
        textures.push_back(load(path));
        draw(*textures.back());
    }
    engine::TextureCache::instance().releaseAll();
    while (!textures.empty()) {
        textures.pop_back();
        canvas->dropEnded();
    }
    EXPECT_EQ(canvas->keptBytes(), 2 * kPictureBytes);

    const std::vector<std::shared_ptr<engine::Texture>> again{load("red.png"), load("green.png"),
                                                              load("blue.png")};
    EXPECT_EQ(draw(*again[0]), 1u);
    EXPECT_EQ(draw(*again[1]), 0u);
    EXPECT_EQ(drawn(), kGreen);
    EXPECT_EQ(draw(*again[2]), 0u);
    EXPECT_EQ(drawn(), kBlue);
}

}  // namespace
}  // namespace desktop
