/*
 * Runs the real window loop on SDL's dummy drivers and checks what the game is told, where a tap
 * lands and what F12 saves. Input is put into SDL's queue, or into the host's settings, before
 * run() starts, because run() doesn't return until the loop is over. Each test sets a frame limit,
 * which ends the loop without a quit event. Results are read afterwards from the recording game,
 * the log and the file system, all of which outlive the host's window.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "desktop/WindowHost.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "tests/support/StrictPng.h"

namespace desktop {
namespace {

// The real launch handler, with the host's calls and the touches the scene receives recorded.
class RecordingGame : public engine::Application {
  public:
    bool onLaunch() override {
        calls.push_back("launch");
        return delegate_.onLaunch();
    }
    void onBackground() override {
        calls.push_back("background");
        delegate_.onBackground();
    }
    void onForeground() override {
        calls.push_back("foreground");
        delegate_.onForeground();
    }

    std::vector<std::string> calls;
    std::vector<engine::Point> touchesBegan;
    std::vector<engine::Point> touchesEnded;

  private:
    std::shared_ptr<engine::Scene> firstScene() {
        // The listener's callbacks keep a pointer to this game, so it must stay alive as long as
        // touches can reach the scene.
        auto scene = engine::Scene::create();
        auto listener = engine::TouchListener::create();
        listener->onBegan = [this](const engine::Touch& touch, engine::TouchEvent&) {
            touchesBegan.push_back(touch.location);
            // True accepts the touch, so that its end is delivered to the listener as well.
            return true;
        };
        listener->onEnded = [this](const engine::Touch& touch, engine::TouchEvent&) {
            touchesEnded.push_back(touch.location);
        };
        scene->addTouchListener(listener);
        return scene;
    }

    // Captures this, so the game must not be copied or moved once built.
    AppDelegate delegate_{[this] { return firstScene(); }};
};

// Runs the host on SDL's window-less video driver with events queued before it starts.
class WindowHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::instance().reset();
        engine::Log::setEchoToStderr(false);
        engine::Log::clear();
        // The override priority wins over an environment variable that names another driver. Both
        // hints have to be set before the subsystem starts, as the driver is picked then.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // Keeps the event queue alive until the host starts; the host's shutdown ends it.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        // Shuts down whatever SDL still holds, so events left in the queue don't reach the next
        // test.
        SDL_Quit();
        engine::Director::instance().reset();
        engine::Audio::instance().reset();
        engine::Clock::useManual();
        engine::Log::setEchoToStderr(true);
    }

    static void queueKey(SDL_Keycode key) {
        // Zeroed first, so the fields not set here, such as the repeat flag and the window id, are
        // 0.
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }

    static void queueWindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        SDL_PushEvent(&event);
    }
};

TEST_F(WindowHostTest, MinimisingAndRestoringPairUpAndTheLoopEndsAtItsFrameLimit) {
    // A restore with no minimise before it must tell the game nothing. The second minimise in a
    // row is ignored too, and of shown and restored at the end just one may count as coming back.
    queueWindowEvent(SDL_WINDOWEVENT_RESTORED);
    queueWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    queueWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    queueWindowEvent(SDL_WINDOWEVENT_SHOWN);
    queueWindowEvent(SDL_WINDOWEVENT_RESTORED);
    RecordingGame game;
    WindowHost::Settings settings;
    settings.frameLimit = 5;
    WindowHost host(settings);
    EXPECT_EQ(host.run(game), 0);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"launch", "background", "foreground"}));
    EXPECT_TRUE(engine::Log::contains("window: closed after 5 frames and 0 taps"));
    // Nothing moves in the scene, and the window's events all come before the first frame: only
    // that one is drawn.
    EXPECT_TRUE(engine::Log::contains("window: drew 1 of 5 frames"));
    EXPECT_EQ(engine::Director::instance().surface(), nullptr) << "the window is gone";
}

TEST_F(WindowHostTest, AClickReachesTheSceneAtItsDesignPoint) {
    RecordingGame game;
    WindowHost::Settings settings;
    settings.frameLimit = 4;
    // In design points, which the host has to turn into a window position and back, hence the
    // tolerance below.
    settings.tap = engine::Point{300, 2000};
    WindowHost host(settings);
    EXPECT_EQ(host.run(game), 0);
    ASSERT_EQ(game.touchesBegan.size(), 1u);
    ASSERT_EQ(game.touchesEnded.size(), 1u);
    // A window pixel is several design points wide.
    constexpr float kTolerance = 6;
    EXPECT_NEAR(game.touchesBegan[0].x, 300, kTolerance);
    EXPECT_NEAR(game.touchesBegan[0].y, 2000, kTolerance);
    EXPECT_NEAR(game.touchesEnded[0].x, 300, kTolerance);
}

TEST_F(WindowHostTest, F12SavesTheWindowAsAPictureAStrictReaderAccepts) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("qv-window-shots-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would otherwise mix its pictures with
    // this run's.
    std::filesystem::remove_all(folder);
    // Waits in the queue before the loop starts, so the key is handled within the three frames.
    queueKey(SDLK_F12);
    RecordingGame game;
    WindowHost::Settings settings;
    settings.frameLimit = 3;
    settings.screenshotDir = folder;
    WindowHost host(settings);
    EXPECT_EQ(host.run(game), 0);
    const auto picture = folder / "quorvendale-0.png";
    EXPECT_TRUE(engine::Log::contains("window: screenshot " + picture.string()));
    // The file is read by a separate strict reader, so the check doesn't rest on the code that
    // wrote it.
    const StrictPngReading reading = readPngStrictly(picture);
    EXPECT_EQ(reading.fault, "");
    EXPECT_GT(reading.width, 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace desktop
