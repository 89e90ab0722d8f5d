/*
 * Keeps its picture either in a canvas being drawn on or in a published texture, which is what
 * draw and pixelAt read. The canvas is made on demand; end, or a clear outside begin and end,
 * moves its pixels into a new texture and drops it. Changes made after begin therefore stay unseen
 * until end.
 */
#include "engine/graphics/RenderTarget.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/graphics/PictureDraw.h"

namespace engine {

namespace {
constexpr Point kCentre{0.5f, 0.5f};
}

std::shared_ptr<RenderTarget> RenderTarget::create(int width, int height) {
    return makeNode<RenderTarget>(width, height);
}

RenderTarget::RenderTarget(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      shown_(std::make_shared<Texture>(0, 0, std::vector<std::uint8_t>{})) {}

bool RenderTarget::init() {
    setPivot(kCentre);
    setSize({static_cast<float>(width_), static_cast<float>(height_)});
    return true;
}

void RenderTarget::clear(ColourF colour) {
    // Every pixel is written: what was shown need not be copied in first.
    if (canvas_) {
        canvas_->clear(colour);
    } else {
        canvas_.emplace(width_, height_, colour, reusableMemory());
    }
    // Between begin and end, publishing is left to end().
    if (!drawing_) publish();
}

void RenderTarget::begin() {
    drawing_ = true;
}

void RenderTarget::visit(Node& node) {
    if (!drawing_) {
        log("render target: visit outside begin/end ignored");
        return;
    }
    // The identity transform places the node in the target's own coordinates.
    node.visit(canvas(), Transform{});
}

void RenderTarget::cut(const Rect& rectangle) {
    if (!drawing_) {
        log("render target: cut outside begin/end ignored");
        return;
    }
    canvas().cutRect(rectangle);
}

void RenderTarget::end() {
    if (!drawing_) return;
    drawing_ = false;
    publish();
}

SoftwareCanvas& RenderTarget::canvas() {
    if (!canvas_) {
        canvas_.emplace(width_, height_);
        // New drawing goes on top of the old picture, so that is copied in first.
        canvas_->copyFrom(*shown_);
    }
    return *canvas_;
}

std::vector<std::uint8_t> RenderTarget::reusableMemory() {
    // Taking the pixels would empty the texture for anyone else still holding it.
    if (shown_.use_count() != 1) return {};
    auto memory = std::move(*shown_).takePixels();
    // Keeps shown_ from being null or pointing to a texture whose pixels were taken.
    shown_ = std::make_shared<Texture>(0, 0, std::vector<std::uint8_t>{});
    return memory;
}

// Nothing drawn since the last publish leaves the shown picture as it is.
void RenderTarget::publish() {
    if (!canvas_) return;
    shown_ = std::make_shared<Texture>(width_, height_, std::move(*canvas_).takePixels());
    canvas_.reset();
}

Colour RenderTarget::pixelAt(int x, int y) const {
    // Here y counts from the bottom, while texture rows run from the top: at height 100, y = 0
    // reads row 99.
    return shown_->pixelAt(x, height_ - 1 - y);
}

void RenderTarget::draw(Canvas& canvas, const Transform& nodeToWorld) {
    drawPictureOfNode(canvas, *this, nodeToWorld, *shown_, {{0, 0}, size()},
                      {{0, 0}, shown_->size()}, blend_);
}

}  // namespace engine
