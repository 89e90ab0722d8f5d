#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {

// Bits of the drawing surface the game asks for before it is made.
struct SurfaceAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    int samples = 0;
};

// The drawing surface: a window, or the headless player's stand-in. Its frame size is in pixels.
class Surface {
  public:
    virtual ~Surface() = default;
    virtual std::string title() const = 0;
    virtual Size frameSize() const = 0;
};

// The game as the host sees it: the host creates one, asks for the surface attributes, calls
// `onLaunch` once, then forwards going to the background and coming back.
class Application {
  public:
    virtual ~Application() = default;
    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    virtual bool onLaunch() = 0;
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
};

}  // namespace engine
