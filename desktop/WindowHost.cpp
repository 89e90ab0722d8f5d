#include "desktop/WindowHost.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "desktop/DesktopActivity.h"
#include "desktop/FrameDigest.h"
#include "desktop/FrameStats.h"
#include "desktop/GameWindow.h"
#include "desktop/MixerAudio.h"
#include "desktop/RunFolder.h"
#include "desktop/Screenshot.h"
#include "desktop/SdlCanvas.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/graphics/TextureCache.h"

namespace desktop {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
// How long a stopped loop sleeps between looks at its events.
constexpr int kIdleWaitMilliseconds = 100;
// How many frames in a row may go undrawn while their pictures are uploaded.
constexpr int kMostFramesHeldBack = 8;
constexpr std::uint64_t kBytesPerPixel = 4;
// The uploads of ended pictures kept for their files' next textures, since every way back to the
// hub lets go of the cache: the hub's pictures (some 87 MB, with those of the other hours of the
// day it reads ahead) beside what the screens before it left (the title and the load screen's
// 41 MB). With less, coming back from the wardrobe uploads some of the hub again.
constexpr std::uint64_t kMostKeptAfterEnd = std::uint64_t{160} << 20;
constexpr const char* kDriversWithoutDisplay[] = {"dummy", "offscreen"};

using Clock = std::chrono::steady_clock;

bool displayNamed() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// SDL can start video with a driver that shows nothing, so a successful start alone does not prove
// there is a display.
bool driverShowsAnything() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    for (const char* blind : kDriversWithoutDisplay) {
        if (std::string_view(driver) == blind) return false;
    }
    return true;
}

// Sleeps until the next frame is due; a loop that fell behind starts counting afresh.
void waitForNextFrame(Clock::time_point& due, float interval) {
    // An interval of zero or less becomes a step of zero, which means no wait.
    const auto step = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<float>(interval > 0 ? interval : 0));
    // Counted from the last due time, not from now, so a slightly late frame shortens the next
    // wait and the average rate holds.
    due += step;
    const auto now = Clock::now();
    // More than one step behind, the backlog is dropped; otherwise a burst of frames without sleep
    // would follow. With a step of 20 ms, due at 100 and now at 130, 100 is below 110 and counting
    // restarts at 130.
    if (due < now - step) {
        due = now;
        return;
    }
    std::this_thread::sleep_until(due);
}

}  // namespace

bool WindowHost::displayAvailable() {
    if (!displayNamed()) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool shows = driverShowsAnything();
    // SDL counts the starts of a subsystem, so this undoes only the one above.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shows;
}

WindowHost::WindowHost(Settings settings) : settings_(std::move(settings)) {}

WindowHost::~WindowHost() = default;

int WindowHost::run(engine::Application& application) {
    engine::Clock::useReal();
    return host(application, [&] {
        loop(application);
        return kExitOk;
    });
}

int WindowHost::drive(engine::Application& application, const Driver& driver) {
    scripted_ = true;
    return host(application, [&] {
        return driver([this, &application] { return scriptedFrame(application); });
    });
}

int WindowHost::host(engine::Application& application, const std::function<int()>& body) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log("window: no video: %s", SDL_GetError());
        return kExitFailure;
    }
    if (auto sound = MixerAudio::open()) engine::Audio::instance().setBackend(std::move(sound));
    const int exitCode = [&] {
        DesktopActivity activity;
        if (!launch(application)) return kExitFailure;
        const int result = body();
        engine::log("window: closed after %llu frames and %d taps", frames_, taps_);
        engine::log("window: drew %llu of %llu frames", framesDrawn_, frames_);
        return result;
    }();
    shutDown();
    return exitCode;
}

bool WindowHost::launch(engine::Application& application) {
    auto& director = engine::Director::instance();
    director.setSurfaceFactory([this, &director](const std::string& title) {
        auto window = GameWindow::open(title, director.designSize());
        window_ = window.get();
        return std::unique_ptr<engine::Surface>(std::move(window));
    });
    if (!application.onLaunch()) {
        engine::log("window: the game did not launch");
        return false;
    }
    if (window_ == nullptr || director.surface() != window_) {
        engine::log("window: the game has no window to draw in");
        return false;
    }
    canvas_ = std::make_unique<SdlCanvas>(window_->renderer(), SdlCanvas::DecodedWhenDrawn::Dropped,
                                          kMostKeptAfterEnd);
    engine::TextureCache::instance().setStoredListener(
        [this](const std::shared_ptr<engine::Texture>& picture) { ahead_.push_back(picture); });
    const engine::Size frame = window_->frameSize();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window_->renderer(), &info);
    engine::log("window: frame %.0fx%.0f, %s renderer%s, %s blending", frame.width, frame.height,
                info.name != nullptr ? info.name : "unknown",
                (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? " with vsync" : "",
                canvas_->blendsPremultiplied() ? "premultiplied" : "straight");
    return true;
}

void WindowHost::loop(engine::Application& application) {
    auto& director = engine::Director::instance();
    auto due = Clock::now();
    while (!quit_) {
        pollEvents(application);
        if (quit_) break;
        if (director.surface() != window_) {
            engine::log("window: the game replaced its surface; closing");
            break;
        }
        if (!director.isLooping()) {
            SDL_WaitEventTimeout(nullptr, kIdleWaitMilliseconds);
            due = Clock::now();
            continue;
        }
        if (runFrame()) SDL_RenderPresent(window_->renderer());
        ++frames_;
        stepSmokeRun();
        waitForNextFrame(due, director.frameInterval());
    }
}

void WindowHost::pollEvents(engine::Application& application) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event, application);
}

// Timed as the headless player times its frames, with the uploads and the drawing added.
std::optional<double> WindowHost::scriptedFrame(engine::Application& application) {
    pollEvents(application);
    if (quit_) return std::nullopt;
    auto& director = engine::Director::instance();
    engine::TextureCache::instance().waitForPendingLoads();
    const auto start = Clock::now();
    const bool drawn = runFrame();
    const std::chrono::duration<double> took = Clock::now() - start;
    if (drawn) SDL_RenderPresent(window_->renderer());
    engine::Clock::advance(director.frameInterval());
    ++frames_;
    waitForNextFrame(scriptDue_, director.frameInterval());
    return took.count();
}

// A frame that would draw what is shown already is not drawn. One whose drawing would upload more
// than the bound uploads the bound's worth of it instead, and is drawn when the rest fits (or
// after a few frames, should it never fit); the window shows its last picture meanwhile. What the
// frame's own drawing leaves of half the bound goes to the pictures loaded for coming screens:
// half, since on a software rasteriser a whole full-screen picture's upload takes most of a frame.
// A step that took half a frame or more with the uploads let go of after it (a screen's build, the
// end of one) leaves the drawing to the next frame: a new screen's first drawing (its letters'
// pictures made, its pictures uploaded) would not fit beside it.
bool WindowHost::runFrame() {
    auto& director = engine::Director::instance();
    const std::uint64_t uploads = canvas_->uploadCount();
    const std::uint64_t bytes = canvas_->uploadedBytes();
    const auto start = Clock::now();
    director.stepFrame();
    canvas_->dropEnded();
    const std::chrono::duration<float> took = Clock::now() - start;
    if (!drawingPutOff_ && took.count() >= director.frameInterval() / 2) {
        drawingPutOff_ = true;
        return false;
    }
    drawingPutOff_ = false;
    auto digest = std::make_unique<FrameDigest>(*canvas_);
    director.drawScene(*digest);
    const std::uint64_t bound = frameUploadBound();
    bool drawn = false;
    if (redrawNeeded_ || !shown_ || !digest->showsTheSameAs(*shown_)) {
        if (digest->bytesToUpload() > bound && heldBack_ < kMostFramesHeldBack) {
            ++heldBack_;
            uploadWithin(digest->toUpload(), bound);
        } else {
            drawFrame();
            shown_ = std::move(digest);
            redrawNeeded_ = false;
            heldBack_ = 0;
            drawn = true;
            ++framesDrawn_;
        }
    }
    const std::uint64_t used = canvas_->uploadedBytes() - bytes;
    const std::uint64_t aheadShare = bound / 2;
    if (used < aheadShare) uploadAhead(aheadShare - used);
    if (settings_.frameStats != nullptr) {
        settings_.frameStats->addUploads(canvas_->uploadCount() - uploads,
                                         canvas_->uploadedBytes() - bytes);
    }
    return drawn;
}

std::uint64_t WindowHost::frameUploadBound() {
    const engine::Size design = engine::Director::instance().designSize();
    return static_cast<std::uint64_t>(design.width) * static_cast<std::uint64_t>(design.height) *
           kBytesPerPixel;
}

void WindowHost::uploadWithin(const std::vector<const engine::Texture*>& pictures,
                              std::uint64_t bound) {
    std::uint64_t used = 0;
    for (const engine::Texture* picture : pictures) {
        if (used >= bound) break;
        used += canvas_->uploadAhead(*picture, bound - used);
    }
}

// In the order they were loaded, a big one in parts over several frames.
void WindowHost::uploadAhead(std::uint64_t left) {
    while (!ahead_.empty() && left > 0) {
        const auto picture = ahead_.front().lock();
        if (picture && !canvas_->holds(*picture)) {
            const std::uint64_t bytes = canvas_->uploadAhead(*picture, left);
            if (bytes == 0 && !canvas_->holds(*picture)) break;
            left = bytes >= left ? 0 : left - bytes;
        }
        if (!picture || canvas_->holds(*picture)) ahead_.pop_front();
    }
}

void WindowHost::shutDown() {
    auto& director = engine::Director::instance();
    engine::TextureCache::instance().setStoredListener(nullptr);
    ahead_.clear();
    shown_.reset();
    canvas_.reset();
    // The scenes go before the window they drew in, and the sound device after them.
    director.reset();
    director.setSurfaceFactory(nullptr);
    window_ = nullptr;
    engine::Audio::instance().setBackend(nullptr);
    // All of SDL, so it also lets go of its system connections (the session bus).
    SDL_Quit();
}

void WindowHost::handleEvent(const SDL_Event& event, engine::Application& application) {
    if (event.type == SDL_QUIT) {
        quit_ = true;
        return;
    }
    if (scripted_ && event.type != SDL_KEYDOWN) return;
    switch (event.type) {
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window, application);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleMouseButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            if (pressed_) touchAt(engine::TouchPhase::Moved, event.motion.x, event.motion.y);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F12 && event.key.repeat == 0) saveScreenshot();
            break;
        default:
            break;
    }
}

void WindowHost::handleWindowEvent(const SDL_WindowEvent& event, engine::Application& application) {
    redrawNeeded_ = true;
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            goToBackground(application);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            comeToForeground(application);
            break;
        default:
            break;
    }
}

void WindowHost::handleMouseButton(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) return;
    // pressed_ keeps presses and releases in pairs: a release whose press was already cancelled by
    // goToBackground is dropped.
    if (event.type == SDL_MOUSEBUTTONDOWN && !pressed_) {
        pressed_ = true;
        ++taps_;
        touchAt(engine::TouchPhase::Began, event.x, event.y);
    } else if (event.type == SDL_MOUSEBUTTONUP && pressed_) {
        pressed_ = false;
        touchAt(engine::TouchPhase::Ended, event.x, event.y);
    }
}

void WindowHost::touchAt(engine::TouchPhase phase, int windowX, int windowY) {
    auto& director = engine::Director::instance();
    // Two conversions are needed, from window coordinates to frame pixels and from those to the
    // design.
    const engine::Point pixel =
        window_->windowToFrame({static_cast<float>(windowX), static_cast<float>(windowY)});
    director.queueTouch(phase, director.frameToDesign(pixel));
}

void WindowHost::goToBackground(engine::Application& application) {
    if (inBackground_) return;
    inBackground_ = true;
    // The release may not reach a minimised window, so a held touch is cancelled, and this is
    // queued before the application hears of the change.
    if (pressed_) {
        pressed_ = false;
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        touchAt(engine::TouchPhase::Cancelled, x, y);
    }
    application.onBackground();
}

void WindowHost::comeToForeground(engine::Application& application) {
    if (!inBackground_) return;
    inBackground_ = false;
    application.onForeground();
}

void WindowHost::drawFrame() {
    auto& director = engine::Director::instance();
    canvas_->beginFrame(CanvasPlacement::of(director), director.designSize());
    director.drawScene(*canvas_);
}

void WindowHost::stepSmokeRun() {
    const auto limit = static_cast<unsigned long long>(settings_.frameLimit);
    if (limit == 0) return;
    // Called after frames_ is advanced, so a limit of 10 taps once frame 5 is drawn and quits
    // after frame 10. An odd limit rounds down: 7 taps after frame 3.
    if (settings_.tap && frames_ == limit / 2) {
        const auto& director = engine::Director::instance();
        const engine::Point pixel = CanvasPlacement::of(director).designToOutput(*settings_.tap);
        const engine::Point point = window_->frameToWindow(pixel);
        // The two events wait in the queue until the loop next polls, then take the same path as a
        // real click.
        pushMouseButton(SDL_MOUSEBUTTONDOWN, point);
        pushMouseButton(SDL_MOUSEBUTTONUP, point);
    }
    if (frames_ >= limit) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

void WindowHost::pushMouseButton(Uint32 type, engine::Point windowPoint) {
    SDL_Event event{};
    event.button.type = type;
    event.button.windowID = SDL_GetWindowID(window_->window());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(windowPoint.x);
    event.button.y = static_cast<Sint32>(windowPoint.y);
    SDL_PushEvent(&event);
}

void WindowHost::saveScreenshot() {
    if (settings_.screenshotDir.empty()) {
        const auto folder = makeRunFolder("quorvendale-screenshots-");
        if (!folder) return;
        settings_.screenshotDir = *folder;
    }
    // A folder asked for on the command line may not be there yet, as for the headless player.
    std::error_code error;
    std::filesystem::create_directories(settings_.screenshotDir, error);
    if (error) {
        engine::log("window: cannot make the screenshot folder %s: %s",
                    settings_.screenshotDir.string().c_str(), error.message().c_str());
        return;
    }
    const auto path = settings_.screenshotDir / ("quorvendale-" + std::to_string(frames_) + ".png");
    if (writeScreenshot(engine::Director::instance(), path.string())) {
        engine::log("window: screenshot %s", path.string().c_str());
    }
}

}  // namespace desktop
