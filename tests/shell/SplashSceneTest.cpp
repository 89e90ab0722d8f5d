/*
 * Steps the clock over the splash's one-second mark to pin when the title takes over and when a
 * save first exists.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "scenes/shell/MainScene.h"
#include "scenes/shell/SplashScene.h"
#include "tests/shell/ShellFixture.h"

namespace {

class SplashSceneTest : public ShellFixture {};

TEST_F(SplashSceneTest, ShowsItsPictureForASecondThenFadesIntoTheTitle) {
    run(SplashScene::createScene());
    EXPECT_TRUE(showsPicture("show_bg/show_bg.png"));
    auto& director = engine::Director::instance();

    advance(0.95f);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_FALSE(saveExists()) << "nothing of the splash touches the save";

    advance(0.1f);
    EXPECT_TRUE(director.isInTransition());
    // The title already counts as the current scene while the fade runs, so isInTransition is what
    // tells the two moments apart.
    EXPECT_NE(sceneAs<MainScene>(), nullptr);

    advance(1.0f);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_NE(sceneAs<MainScene>(), nullptr);
    EXPECT_TRUE(saveExists());
}

}  // namespace
