#include "engine/graphics/RenderTarget.h"

#include "engine/base/Log.h"
#include "engine/graphics/PictureDraw.h"

namespace engine {

namespace {
constexpr Point kCentre{0.5f, 0.5f};
}

std::shared_ptr<RenderTarget> RenderTarget::create(int width, int height) {
    return makeNode<RenderTarget>(width, height);
}

RenderTarget::RenderTarget(int width, int height) : canvas_(width, height) {}

bool RenderTarget::init() {
    setPivot(kCentre);
    setSize({static_cast<float>(canvas_.width()), static_cast<float>(canvas_.height())});
    publish();
    return true;
}

void RenderTarget::clear(ColourF colour) {
    canvas_.clear(colour);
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
    node.visit(canvas_, Transform{});
}

void RenderTarget::end() {
    if (!drawing_) return;
    drawing_ = false;
    publish();
}

void RenderTarget::publish() {
    shown_ = std::make_shared<Texture>(canvas_.snapshot());
}

Colour RenderTarget::pixelAt(int x, int y) const {
    return shown_->pixelAt(x, canvas_.height() - 1 - y);
}

void RenderTarget::draw(Canvas& canvas, const Transform& nodeToWorld) {
    drawPictureOfNode(canvas, *this, nodeToWorld, *shown_, {{0, 0}, size()},
                      {{0, 0}, shown_->size()}, blend_);
}

}  // namespace engine
