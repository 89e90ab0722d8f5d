/*
 * Makes sprites that stretch a rectangle of a texture over their content size. The creators all
 * end in fromFrame(), which makes the node and then sets the frame, and with it the size. A path
 * or name that is not found goes the same way with an empty picture.
 */
#include "engine/graphics/Sprite.h"

#include "engine/base/Log.h"
#include "engine/graphics/PictureDraw.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"

namespace engine {

namespace {
constexpr Point kCentre{0.5f, 0.5f};
}  // namespace

std::shared_ptr<Sprite> Sprite::create(const std::string& path) {
    auto texture = TextureCache::instance().load(path);
    // The empty picture carries the path, so texturePath() still tells what was asked for.
    if (!texture) texture = Texture::fromPixels(0, 0, {}, path);
    return fromTexture(std::move(texture));
}

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> texture) {
    return fromFrame(SpriteFrame::wholeOf(std::move(texture)));
}

std::shared_ptr<Sprite> Sprite::fromFrame(const SpriteFrame& frame) {
    auto sprite = makeNode<Sprite>();
    if (sprite) sprite->setFrame(frame);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::fromFrameName(const std::string& name) {
    if (auto frame = SpriteFrameCache::instance().frame(name)) {
        return fromFrame(*frame);
    }
    log("sprite: no sprite frame %s", name.c_str());
    return fromTexture(Texture::fromPixels(0, 0, {}, name));
}

Sprite::Sprite() = default;

bool Sprite::init() {
    setPivot(kCentre);
    return true;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    // Without a texture the rectangle is empty too, and draw() paints nothing.
    rect_ = {{0, 0}, texture_ ? texture_->size() : Size{}};
}

void Sprite::setFrame(const SpriteFrame& frame) {
    texture_ = frame.texture;
    rect_ = frame.rect;
    setSize(rect_.size);
}

const std::string& Sprite::texturePath() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNoPath;
    return texture_ ? texture_->path() : kNoPath;
}

void Sprite::draw(Canvas& canvas, const Transform& nodeToWorld) {
    if (texture_) {
        // The node's size and the texture rectangle are separate, so after setTexture() the new
        // picture is stretched to the old size.
        drawPictureOfNode(canvas, *this, nodeToWorld, *texture_, {{0, 0}, size()}, rect_, blend_);
    }
}

}  // namespace engine
