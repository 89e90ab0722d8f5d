#include "desktop/Screenshot.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "desktop/SdlCanvas.h"
#include "desktop/SdlOwned.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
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

// The picture to draw a frame of the director's into: at the frame's size, else the design size.
CanvasPlacement placementFor(const engine::Director& director, engine::Size frame) {
    CanvasPlacement placement = CanvasPlacement::showAll(frame, director.designSize());
    if (!fitsPicture(placement.output)) placement = {director.designSize(), 1.0f, {0, 0}};
    return placement;
}

}  // namespace

// The picture, its renderer and the canvas drawing through it, whose textures go first.
struct ScreenshotPainter::Picture {
    SurfacePtr surface;
    RendererPtr renderer;
    std::unique_ptr<SdlCanvas> canvas;

    ~Picture() { canvas.reset(); }
};

ScreenshotPainter::ScreenshotPainter(Keeps keeps) : keeps_(keeps) {}

ScreenshotPainter::~ScreenshotPainter() = default;

bool ScreenshotPainter::write(engine::Director& director, const std::string& path) {
    return write(director, path, director.frameSize());
}

bool ScreenshotPainter::write(engine::Director& director, const std::string& path,
                              engine::Size frame) {
    const CanvasPlacement placement = placementFor(director, frame);
    if (!makePicture(static_cast<int>(std::lround(placement.output.width)),
                     static_cast<int>(std::lround(placement.output.height)))) {
        return false;
    }
    // Another scene shows other pictures: the last one's are let go before these are drawn.
    engine::Scene* scene = director.runningScene();
    if (scene == nullptr || drawnScene_.lock().get() != scene) {
        picture_->canvas = makeCanvas(*picture_->renderer);
    }
    drawnScene_ = scene != nullptr ? scene->weak_from_this() : std::weak_ptr<engine::Node>();
    picture_->canvas->beginFrame(placement, director.designSize());
    director.drawScene(*picture_->canvas);
    SDL_RenderFlush(picture_->renderer.get());
    picture_->canvas->finishFrame();
    std::string error;
    const bool written = engine::writeRgbPng(rgbRows(*picture_->surface), path, &error);
    if (!written) engine::log("screenshot: cannot write %s: %s", path.c_str(), error.c_str());
    if (keeps_ == Keeps::Nothing) picture_.reset();
    return written;
}

bool ScreenshotPainter::makePicture(int width, int height) {
    if (picture_ && picture_->surface->w == width && picture_->surface->h == height) return true;
    picture_.reset();
    auto picture = std::make_unique<Picture>();
    picture->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kOpaquePixels));
    if (!picture->surface) {
        engine::log("screenshot: cannot make a %dx%d picture: %s", width, height, SDL_GetError());
        return false;
    }
    picture->renderer.reset(SDL_CreateSoftwareRenderer(picture->surface.get()));
    if (!picture->renderer) {
        engine::log("screenshot: no software renderer: %s", SDL_GetError());
        return false;
    }
    picture->canvas = makeCanvas(*picture->renderer);
    picture_ = std::move(picture);
    return true;
}

std::unique_ptr<SdlCanvas> ScreenshotPainter::makeCanvas(SDL_Renderer& renderer) const {
    return std::make_unique<SdlCanvas>(&renderer, keeps_ == Keeps::DrawnPictures
                                                      ? SdlCanvas::DecodedWhenDrawn::Kept
                                                      : SdlCanvas::DecodedWhenDrawn::Dropped);
}

bool writeScreenshot(engine::Director& director, const std::string& path) {
    return ScreenshotPainter(ScreenshotPainter::Keeps::Nothing).write(director, path);
}

}  // namespace desktop
