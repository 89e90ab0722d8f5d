/*
 * Opens an SDL window with its renderer and converts between window coordinates and drawable
 * pixels. Both handles are made before the object is, so a constructed window holds two non-null
 * ones and owns them until its end. Both conversions use one ratio, asked of SDL afresh each time,
 * so a resize needs no bookkeeping here.
 */
#include "desktop/GameWindow.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace desktop {

namespace {

// The share of the screen's usable height the window takes at first.
constexpr float kShareOfScreenHeight = 0.9f;
// When the screen cannot be asked.
constexpr int kFallbackHeight = 900;
constexpr int kMinimumHeight = 200;

int firstHeight() {
    SDL_Rect usable{};
    // SDL returns 0 on success. A usable height of 150 would give about 135 and is raised to 200.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return kFallbackHeight;
    return std::max(kMinimumHeight, static_cast<int>(usable.h * kShareOfScreenHeight));
}

// Its presents wait for the display's refresh, so a drawing frame does not spin.
SDL_Renderer* makeRenderer(SDL_Window* window) {
    if (SDL_Renderer* accelerated =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
        return accelerated;
    }
    engine::log("window: no accelerated renderer (%s), drawing in software", SDL_GetError());
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(const std::string& title, engine::Size designSize) {
    const int height = firstHeight();
    // Keeps the design's proportions: a height of 900 with a 640 by 960 design gives a width of
    // 600.
    const int width = std::max(1, static_cast<int>(height * designSize.width / designSize.height));
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        engine::log("window: cannot open: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = makeRenderer(window);
    if (renderer == nullptr) {
        engine::log("window: no renderer: %s", SDL_GetError());
        // No GameWindow owns the window yet, so it must be destroyed here.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<GameWindow>(new GameWindow(window, renderer));
}

GameWindow::~GameWindow() {
    // The renderer draws into the window, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

std::string GameWindow::title() const {
    return SDL_GetWindowTitle(window_);
}

engine::Size GameWindow::frameSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

engine::Point GameWindow::frameToWindowRatio() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const engine::Size frame = frameSize();
    // Either size can be empty; a ratio of 1 then keeps frameToWindow from dividing by zero.
    if (width <= 0 || height <= 0 || frame.width <= 0 || frame.height <= 0) return {1, 1};
    // On a high-density display a 450 by 900 window may have a 900 by 1800 frame. The ratio is
    // then 2, and a click at (100, 50) is pixel (200, 100).
    return {frame.width / width, frame.height / height};
}

engine::Point GameWindow::windowToFrame(engine::Point point) const {
    const engine::Point ratio = frameToWindowRatio();
    return {point.x * ratio.x, point.y * ratio.y};
}

engine::Point GameWindow::frameToWindow(engine::Point pixel) const {
    const engine::Point ratio = frameToWindowRatio();
    return {pixel.x / ratio.x, pixel.y / ratio.y};
}

}  // namespace desktop
