#include "engine/graphics/Sprite.h"

#include "engine/base/Log.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"

namespace engine {

namespace {
constexpr Vec2 kCentre{0.5f, 0.5f};

bool isEmpty(const Texture& texture) {
    return texture.pixelWidth() <= 0 || texture.pixelHeight() <= 0;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::create(const std::string& path) {
    auto texture = TextureCache::instance().addImage(path);
    if (!texture) texture = Texture::fromPixels(0, 0, {}, path);
    return createWithTexture(std::move(texture));
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    return createWithSpriteFrame(SpriteFrame::wholeOf(std::move(texture)));
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(const SpriteFrame& frame) {
    auto sprite = makeNode<Sprite>();
    if (sprite) sprite->setSpriteFrame(frame);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    if (auto frame = SpriteFrameCache::instance().spriteFrameByName(name)) {
        return createWithSpriteFrame(*frame);
    }
    log("sprite: no sprite frame %s", name.c_str());
    return createWithTexture(Texture::fromPixels(0, 0, {}, name));
}

Sprite::Sprite() = default;

bool Sprite::init() {
    setPivot(kCentre);
    return true;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    rect_ = {{0, 0}, texture_ ? texture_->size() : Size{}};
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    texture_ = frame.texture;
    rect_ = frame.rect;
    setContentSize(rect_.size);
}

const std::string& Sprite::texturePath() const {
    static const std::string kNoPath;
    return texture_ ? texture_->path() : kNoPath;
}

void Sprite::draw(Canvas& canvas, const Transform& nodeToWorld) {
    drawPart(canvas, nodeToWorld, {{0, 0}, contentSize()}, rect_);
}

void Sprite::drawPart(Canvas& canvas, const Transform& nodeToWorld, const Rect& area,
                      const Rect& source) const {
    if (!texture_ || isEmpty(*texture_)) return;
    TextureQuad quad;
    quad.destination = nodeToWorld.applyToRect(area);
    quad.source = source;
    quad.flipX = isFlippedX();
    quad.opacity = opacity();
    quad.tint = color();
    quad.blend = blend_;
    canvas.drawTexture(*texture_, quad);
}

}  // namespace engine
