/*
 * Tests how the app delegate sets up the process-wide director: content scale, launch, an existing
 * surface, and stopping and restarting the frame loop. The tests install a surface or a factory
 * before launching, since onLaunch() takes its frame size from there.
 */
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "scenes/shell/SplashScene.h"

namespace {

class FixedSurface : public engine::Surface {
  public:
    FixedSurface(std::string title, engine::Size frame) : title_(std::move(title)), frame_(frame) {}
    std::string title() const override { return title_; }
    engine::Size frameSize() const override { return frame_; }

  private:
    std::string title_;
    engine::Size frame_;
};

class AppDelegateTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Director::instance().reset(); }
    // The director outlives each test, so a surface left behind would send the next launch down
    // the path for an existing one.
    void TearDown() override {
        auto& director = engine::Director::instance();
        director.setSurfaceFactory(nullptr);
        director.setSurface(nullptr);
        director.reset();
    }

    static void makeSurfacesOfHeight(float height) {
        // height is captured by value because the factory runs after this function has returned.
        engine::Director::instance().setSurfaceFactory([height](const std::string& title) {
            return std::make_unique<FixedSurface>(title, engine::Size{height * 0.5f, height});
        });
    }
};

// Each limit belongs to the band below it: 1025 gives 1, but 1024 gives 1024/2688. Within a band
// the scale is fixed, so a height of 100 gets the same 320/2688 as 320.
TEST_F(AppDelegateTest, ContentScaleFollowsTheFrameHeightStrictly) {
    struct Case {
        float height;
        float scale;
    };
    const Case cases[] = {
        {2688, 1.0f},
        {1025, 1.0f},
        {1024, 1024.0f / 2688.0f},
        {321, 1024.0f / 2688.0f},
        {320, 320.0f / 2688.0f},
        {100, 320.0f / 2688.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AppDelegate::contentScaleForFrameHeight(c.height), c.scale) << c.height;
    }
    EXPECT_NEAR(AppDelegate::contentScaleForFrameHeight(1024), 0.3809524f, 1e-7f);
    EXPECT_NEAR(AppDelegate::contentScaleForFrameHeight(320), 0.11904762f, 1e-8f);
}

TEST_F(AppDelegateTest, LaunchSetsUpTheDisplayAndRunsTheSplash) {
    makeSurfacesOfHeight(1024);
    auto& director = engine::Director::instance();
    // Both settings start at values launch must change, so the checks below cannot pass on
    // defaults.
    director.showFrameStats(true);
    director.setFrameInterval(1.0f / 30.0f);
    AppDelegate app;
    ASSERT_TRUE(app.onLaunch());

    ASSERT_NE(director.surface(), nullptr);
    EXPECT_EQ(director.surface()->title(), "Quorvendale");
    EXPECT_FALSE(director.showsFrameStats());
    EXPECT_FLOAT_EQ(director.frameInterval(), 1.0f / 60.0f);
    EXPECT_EQ(director.designSize(), (engine::Size{1242, 2688}));
    EXPECT_FLOAT_EQ(director.contentScaleFactor(), 1024.0f / 2688.0f);
    ASSERT_NE(director.runningScene(), nullptr);
    ASSERT_EQ(director.runningScene()->children().size(), 1u);
    EXPECT_NE(dynamic_cast<SplashScene*>(director.runningScene()->children()[0].get()), nullptr);
}

TEST_F(AppDelegateTest, AnExistingSurfaceIsKeptWithItsTitle) {
    auto& director = engine::Director::instance();
    director.setSurface(std::make_unique<FixedSurface>("host window", engine::Size{1242, 2688}));
    const engine::Surface* before = director.surface();
    // This factory must stay unused: a 320-high surface would give a scale of about 0.119 instead
    // of 1.
    makeSurfacesOfHeight(320);

    AppDelegate app;
    ASSERT_TRUE(app.onLaunch());
    EXPECT_EQ(director.surface(), before);
    EXPECT_EQ(director.surface()->title(), "host window");
    EXPECT_FLOAT_EQ(director.contentScaleFactor(), 1.0f);
}

TEST_F(AppDelegateTest, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    makeSurfacesOfHeight(2688);
    AppDelegate app;
    app.onLaunch();
    auto& director = engine::Director::instance();
    app.onBackground();
    EXPECT_FALSE(director.isLooping());
    // Counted after the loop has stopped, so an unchanged number shows that stepFrame() ran no
    // frame in the background.
    const auto frames = director.frameCount();
    director.stepFrame();
    EXPECT_EQ(director.frameCount(), frames);
    app.onForeground();
    EXPECT_TRUE(director.isLooping());
}

}  // namespace
