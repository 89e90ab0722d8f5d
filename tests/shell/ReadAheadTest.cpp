#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/graphics/TextureCache.h"
#include "scenes/shell/LoadScene.h"
#include "scenes/shell/MainScene.h"
#include "scenes/shell/SplashScene.h"
#include "tests/shell/ShellFixture.h"

namespace {

// Screens reached with no loading screen before them find their pictures decoded by the screen
// before: in the window, a picture decoded in a build costs that frame a full-screen decode.
class ReadAheadTest : public ShellFixture {
  protected:
    static std::vector<std::string> takeDecodedAtOnce() {
        return engine::TextureCache::instance().takeLoadsDecodedAtOnce();
    }
};

TEST_F(ReadAheadTest, TheTitleFindsItsPicturesDecodedDuringTheSplash) {
    run(SplashScene::createScene());
    frames(1);
    takeDecodedAtOnce();

    advance(SplashScene::kShowSeconds + 0.05f);

    ASSERT_NE(sceneAs<MainScene>(), nullptr);
    EXPECT_EQ(takeDecodedAtOnce(), std::vector<std::string>{});
}

TEST_F(ReadAheadTest, TheSaveSlotsLoadingScreenFindsItsPicturesDecodedDuringTheTitle) {
    writeSave(shellSave());
    run(MainScene::createScene());
    frames(1);
    takeDecodedAtOnce();

    // The fade's first frame makes the next screen, its loading screen included; its build would
    // take the list.
    tap(sceneAs<MainScene>()->startButton()->worldBounds().centre());

    ASSERT_NE(sceneAs<LoadScene>(), nullptr);
    ASSERT_FALSE(sceneAs<LoadScene>()->isBuilt());
    const std::vector<std::string> decoded = takeDecodedAtOnce();
    for (const std::string& picture : FramedScene::loadingScreenPictures()) {
        EXPECT_EQ(std::count(decoded.begin(), decoded.end(), picture), 0) << picture;
    }
}

}  // namespace
