#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"

namespace desktop {

// The window the game draws into: a resizable portrait SDL window sized to the screen, and its
// renderer. As the director's surface, its frame size is the drawable size in pixels.
class GameWindow : public engine::Surface {
  public:
    // Needs SDL's video started; nullptr (and a log line) when no window can be made.
    static std::unique_ptr<GameWindow> open(const std::string& title, engine::Size designSize);
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    std::string title() const override;
    engine::Size frameSize() const override;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Window coordinates (of mouse events) to frame pixels, and back.
    engine::Point windowToFrame(engine::Point point) const;
    engine::Point frameToWindow(engine::Point pixel) const;

  private:
    GameWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    engine::Point frameToWindowRatio() const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

}  // namespace desktop
