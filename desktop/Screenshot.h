#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"

struct SDL_Renderer;

namespace engine {
class Director;
class Node;
}  // namespace engine

namespace desktop {

class SdlCanvas;

// Draws the running scene, as the window would show it in the director's frame, into a picture in
// memory (no display needed) and writes it as a PNG file.
class ScreenshotPainter {
  public:
    // What the painter keeps from one screenshot to the next: nothing, so it holds one picture
    // decoded when drawn at a time; or its picture and the uploads of the pictures it drew, so a
    // picture still on screen is not decoded and uploaded again (what a screenshot did not draw
    // is let go after it, and all of them when the next is of another scene).
    enum class Keeps { Nothing, DrawnPictures };

    explicit ScreenshotPainter(Keeps keeps);
    ~ScreenshotPainter();
    ScreenshotPainter(const ScreenshotPainter&) = delete;
    ScreenshotPainter& operator=(const ScreenshotPainter&) = delete;

    // False, with a log line, on failure.
    bool write(engine::Director& director, const std::string& path);
    // The same, drawn as into a frame of `frame` pixels (a script's screenshots in the window,
    // drawn as headless ones).
    bool write(engine::Director& director, const std::string& path, engine::Size frame);

  private:
    struct Picture;
    // The picture of that size, made when there is none; false, with a log line, when it cannot be.
    bool makePicture(int width, int height);
    std::unique_ptr<SdlCanvas> makeCanvas(SDL_Renderer& renderer) const;

    Keeps keeps_;
    std::unique_ptr<Picture> picture_;
    std::weak_ptr<engine::Node> drawnScene_;
};

// One screenshot by a painter that keeps nothing.
bool writeScreenshot(engine::Director& director, const std::string& path);

}  // namespace desktop
