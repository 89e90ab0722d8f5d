/*
 * Launches the real application on a headless surface, lets a script take a screenshot and reads
 * the PNG back to check its size, its black side bars and the picture between them. The surface
 * factory has to be in place before the launch, and the player needs its folder and writer before
 * the script runs.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "desktop/HeadlessPlayer.h"
#include "desktop/HeadlessSurface.h"
#include "desktop/Screenshot.h"
#include "engine/core/Director.h"
#include "tests/support/GameFixture.h"
#include "tests/support/StrictPng.h"

namespace {

class HeadlessScreenshotTest : public GameFixture {
  protected:
    void TearDown() override {
        // The director outlives the test, so the factory is taken back or later tests would get
        // this window size.
        engine::Director::instance().setSurfaceFactory(nullptr);
        GameFixture::TearDown();
    }
};

TEST_F(HeadlessScreenshotTest, ScreenshotCommandWritesTheFrameLetterBoxed) {
    // 768 x 1024: scale 1024 / 2688, the canvas 473 wide with bars of 147 px left and right.
    auto& director = engine::Director::instance();
    director.setSurfaceFactory([](const std::string& title) {
        return std::make_unique<HeadlessSurface>(title, engine::Size{768, 1024});
    });
    AppDelegate app;
    ASSERT_TRUE(app.onLaunch());
    HeadlessPlayer player(app, savePath());
    // The script's relative path is resolved against this folder.
    player.setScreenshotDir(folder);
    player.setScreenshotWriter([&director](const std::filesystem::path& file) {
        return desktop::writeScreenshot(director, file.string());
    });

    ASSERT_EQ(player.run(parseScript("frames 2\nscreenshot shots/splash.png\n")),
              HeadlessPlayer::kPassed)
        << player.failure();
    EXPECT_EQ(readPngStrictly(folder / "shots/splash.png").fault, "");
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(
        IMG_Load((folder / "shots/splash.png").string().c_str()), SDL_FreeSurface);
    ASSERT_TRUE(loaded) << IMG_GetError();
    // Gives four bytes per pixel with red first, which the reading below relies on.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    EXPECT_EQ(picture->w, 768);
    EXPECT_EQ(picture->h, 1024);
    const auto rgbAt = [&picture](int x, int y) {
        const auto* p =
            static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
        // The bytes are added as int, so the sum is 0 only for pure black.
        return p[0] + p[1] + p[2];
    };
    // The canvas covers about x = 147 to 620. Columns 140 and 627 mirror each other, seven pixels
    // or so outside it.
    EXPECT_EQ(rgbAt(140, 512), 0) << "left bar";
    EXPECT_EQ(rgbAt(627, 512), 0) << "right bar";
    EXPECT_GT(rgbAt(384, 512), 0) << "the splash picture";
}

}  // namespace
