#include "desktop/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <memory>

#include "desktop/SdlCanvas.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace desktop {

namespace {

// Frames larger than this on a side are drawn at the design size instead.
constexpr int kMaxPictureSide = 8192;
// Opaque like the window: what is drawn blends over the black, and the file has no alpha.
constexpr Uint32 kOpaquePixels = SDL_PIXELFORMAT_RGB888;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

bool fitsPicture(engine::Size size) {
    return size.width >= 1 && size.height >= 1 && size.width <= kMaxPictureSide &&
           size.height <= kMaxPictureSide;
}

}  // namespace

bool writeScreenshot(engine::Director& director, const std::string& path) {
    CanvasPlacement placement = CanvasPlacement::of(director);
    if (!fitsPicture(placement.output)) {
        placement = {director.designSize(), 1.0f, {0, 0}};
    }
    const int width = static_cast<int>(std::lround(placement.output.width));
    const int height = static_cast<int>(std::lround(placement.output.height));
    std::unique_ptr<SDL_Surface, SurfaceDeleter> picture(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kOpaquePixels));
    if (!picture) {
        engine::log("screenshot: cannot make a %dx%d picture: %s", width, height, SDL_GetError());
        return false;
    }
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
        SDL_CreateSoftwareRenderer(picture.get()));
    if (!renderer) {
        engine::log("screenshot: no software renderer: %s", SDL_GetError());
        return false;
    }
    {
        SdlCanvas canvas(renderer.get());
        canvas.beginFrame(placement, director.designSize());
        director.drawScene(canvas);
        SDL_RenderFlush(renderer.get());
    }
    if (IMG_SavePNG(picture.get(), path.c_str()) != 0) {
        engine::log("screenshot: cannot write %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace desktop
