#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"

namespace engine {
class Texture;
}

namespace desktop {

class FrameDigest;
class GameWindow;
class SdlCanvas;

}  // namespace desktop

class FrameStats;

namespace desktop {

// Runs the game in a window in real time: opens the window when the game asks for its surface,
// plugs in the sound and the desktop activity, turns the mouse (and a touch screen's first
// finger, which SDL reports as the mouse) into one finger in design points, minimising and
// restoring into going to the background and back, and closing into the end. F12 saves a
// screenshot. Driven by a script instead, it shows the script's frames as they are played.
class WindowHost {
  public:
    // Runs one frame in the window (its events, the game's step, the drawing, the present) and
    // returns the seconds of the game's own work in it; nothing once the window is closed.
    using FrameRunner = std::function<std::optional<double>()>;
    // Plays a script through the frames it is given; its exit code.
    using Driver = std::function<int(const FrameRunner&)>;

    struct Settings {
        // Closes the window after this many frames (smoke tests); 0 runs until it is closed.
        int frameLimit = 0;
        // With a frame limit: a tap at this design point halfway through.
        std::optional<engine::Point> tap;
        // Empty: a folder of the run's own in the temporary folder, made at the first screenshot.
        std::filesystem::path screenshotDir;
        // What each frame uploads (nullptr: not counted).
        FrameStats* frameStats = nullptr;
    };

    // A display is named and SDL's video starts on it.
    static bool displayAvailable();

    explicit WindowHost(Settings settings);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Launches the game and runs it until the window closes; the process exit code.
    int run(engine::Application& application);
    // Launches the game and hands its frames to `driver` (a script's player), which leaves the
    // clock and the input to the script: each frame's picture loads finish before it and the
    // clock moves on by a frame, as headless, and the mouse and window's minimising are ignored.
    // The window closes when the driver returns; its exit code, or a failure when no window
    // opened.
    int drive(engine::Application& application, const Driver& driver);

  private:
    int host(engine::Application& application, const std::function<int()>& body);
    bool launch(engine::Application& application);
    void loop(engine::Application& application);
    std::optional<double> scriptedFrame(engine::Application& application);
    // The game's step, the drawing and the uploads, counted; true when the frame was drawn and
    // wants presenting.
    bool runFrame();
    // The most one frame uploads: a full-screen picture.
    static std::uint64_t frameUploadBound();
    void uploadWithin(const std::vector<const engine::Texture*>& pictures, std::uint64_t bound);
    void uploadAhead(std::uint64_t left);
    void pollEvents(engine::Application& application);
    void shutDown();
    void handleEvent(const SDL_Event& event, engine::Application& application);
    void handleWindowEvent(const SDL_WindowEvent& event, engine::Application& application);
    void handleMouseButton(const SDL_MouseButtonEvent& event);
    void touchAt(engine::TouchPhase phase, int windowX, int windowY);
    void goToBackground(engine::Application& application);
    void comeToForeground(engine::Application& application);
    void drawFrame();
    void stepSmokeRun();
    void pushMouseButton(Uint32 type, engine::Point windowPoint);
    void saveScreenshot();

    Settings settings_;
    GameWindow* window_ = nullptr;  // owned by the director as its surface
    std::unique_ptr<SdlCanvas> canvas_;
    // The drawing now shown, and whether the window needs drawing again anyway (uncovered,
    // resized).
    std::unique_ptr<FrameDigest> shown_;
    bool redrawNeeded_ = true;
    int heldBack_ = 0;
    // The last frame's step took so long that its drawing was left to this one.
    bool drawingPutOff_ = false;
    // Pictures the cache took in since, for uploading before they are drawn.
    std::deque<std::weak_ptr<engine::Texture>> ahead_;
    bool quit_ = false;
    bool inBackground_ = false;
    bool pressed_ = false;
    bool scripted_ = false;
    // When a script's next frame is due.
    std::chrono::steady_clock::time_point scriptDue_{};
    unsigned long long frames_ = 0;
    unsigned long long framesDrawn_ = 0;
    int taps_ = 0;
};

}  // namespace desktop
