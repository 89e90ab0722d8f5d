/*
 * Draws the director's scene afresh into a surface in memory, through a software renderer and a
 * canvas made just for this picture, then passes the pixels to the PNG writer row by row. The
 * picture has the size of the current output, or the design size when that does not fit the
 * limits. Pixels are read only after the renderer has been flushed.
 */
#include "desktop/Screenshot.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "desktop/SdlCanvas.h"
#include "desktop/SdlOwned.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/graphics/PngWriter.h"

namespace desktop {

namespace {

// Frames larger than this on a side are drawn at the design size instead.
constexpr int kMaxPictureSide = 8192;
// Opaque like the window: what is drawn blends over the black, and the file has no alpha.
constexpr Uint32 kOpaquePixels = SDL_PIXELFORMAT_RGB888;

// Both limits are inclusive: a side of 8192 fits and 8193 does not. The lower one keeps a side
// from rounding to zero.
bool fitsPicture(engine::Size size) {
    return size.width >= 1 && size.height >= 1 && size.width <= kMaxPictureSide &&
           size.height <= kMaxPictureSide;
}

// The rows of an opaque picture of `kOpaquePixels`, as the file's RGB bytes.
engine::RgbRows rgbRows(const SDL_Surface& picture) {
    // The row function holds a reference to the picture, so the result must not be used after the
    // surface is freed.
    return {picture.w, picture.h, [&picture](int y, std::uint8_t* out) {
                // Rows may be padded, so each is found through the pitch and not through width
                // times four.
                const auto* row = static_cast<const std::uint8_t*>(picture.pixels) +
                                  static_cast<std::ptrdiff_t>(y) * picture.pitch;
                for (int x = 0; x < picture.w; ++x) {
                    Uint32 pixel = 0;
                    // Read as one number, the channels come out by shifts whatever the machine's
                    // byte order: 0x00112233 gives 0x11, 0x22, 0x33.
                    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
                    *out++ = static_cast<std::uint8_t>(pixel >> 16);
                    *out++ = static_cast<std::uint8_t>(pixel >> 8);
                    *out++ = static_cast<std::uint8_t>(pixel);
                }
            }};
}

}  // namespace

bool writeScreenshot(engine::Director& director, const std::string& path) {
    CanvasPlacement placement = CanvasPlacement::of(director);
    if (!fitsPicture(placement.output)) {
        placement = {director.designSize(), 1.0f, {0, 0}};
    }
    const int width = static_cast<int>(std::lround(placement.output.width));
    const int height = static_cast<int>(std::lround(placement.output.height));
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kOpaquePixels));
    if (!picture) {
        engine::log("screenshot: cannot make a %dx%d picture: %s", width, height, SDL_GetError());
        return false;
    }
    // The renderer draws into the surface, so it is declared after it and therefore destroyed
    // before it.
    RendererPtr renderer(SDL_CreateSoftwareRenderer(picture.get()));
    if (!renderer) {
        engine::log("screenshot: no software renderer: %s", SDL_GetError());
        return false;
    }
    {
        SdlCanvas canvas(renderer.get());
        canvas.beginFrame(placement, director.designSize());
        director.drawScene(canvas);
        // SDL may hold drawing commands back in a queue; without the flush the surface could still
        // lack some of them.
        SDL_RenderFlush(renderer.get());
    }
    std::string error;
    if (!engine::writeRgbPng(rgbRows(*picture), path, &error)) {
        engine::log("screenshot: cannot write %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace desktop
