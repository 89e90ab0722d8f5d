/*
 * Shows a share of a sprite's picture without drawing the sprite itself, which only lends its
 * texture, source rectangle and blend. The setters just store values and draw works out the
 * visible fraction afresh, so they can be called in any order. That fraction is mapped twice: onto
 * the bar's area and onto the texture's pixels.
 */
#include "engine/graphics/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/PictureDraw.h"

namespace engine {

namespace {

constexpr Point kCentre{0.5f, 0.5f};
constexpr float kFullPercent = 100.0f;

struct Span {
    float from;
    float to;
};

// The visible share of one axis around the midpoint, kept inside 0 .. 1.
Span spanAlong(float midpoint, float rate, float fill) {
    const float share = std::clamp(1.0f - rate + rate * fill, 0.0f, 1.0f);
    float from = midpoint - share / 2;
    float to = midpoint + share / 2;
    // Shifts the span back inside without shortening it: midpoint 0 with share 0.25 gives -0.125
    // .. 0.125, then 0 .. 0.25.
    if (from < 0) {
        to -= from;
        from = 0;
    }
    if (to > 1) {
        from -= to - 1;
        to = 1;
    }
    // Catches rounding errors left by the shifts.
    return {std::max(0.0f, from), std::min(1.0f, to)};
}

}  // namespace

std::shared_ptr<ProgressBar> ProgressBar::create(std::shared_ptr<Sprite> sprite) {
    auto bar = std::make_shared<ProgressBar>();
    // The drawing code uses sprite_ unchecked, so a null argument is replaced by a sprite without
    // a texture.
    bar->sprite_ = sprite ? std::move(sprite) : Sprite::fromTexture(nullptr);
    if (!bar->init()) return nullptr;
    return bar;
}

std::shared_ptr<ProgressBar> ProgressBar::create(const std::string& path) {
    return create(Sprite::create(path));
}

bool ProgressBar::init() {
    setPivot(kCentre);
    if (sprite_) setSize(sprite_->size());
    return true;
}

void ProgressBar::setPercent(float percentage) {
    // std::clamp would let a NaN through, since its comparisons are all false.
    percentage_ = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, kFullPercent);
}

Rect ProgressBar::visibleFraction() const {
    const float fill = percentage_ / kFullPercent;
    const Span x = spanAlong(midpoint_.x, rate_.x, fill);
    const Span y = spanAlong(midpoint_.y, rate_.y, fill);
    return {{x.from, y.from}, {x.to - x.from, y.to - y.from}};
}

void ProgressBar::draw(Canvas& canvas, const Transform& nodeToWorld) {
    const auto& texture = sprite_->texture();
    if (!texture) return;
    const Rect part = visibleFraction();
    if (part.size.width <= 0 || part.size.height <= 0) return;
    // A flipped bar is the whole bar mirrored: it fills from the other side.
    const float areaFrom = isFlippedX() ? 1.0f - part.maxX() : part.minX();
    const Size shown = size();
    const Rect area{{areaFrom * shown.width, part.minY() * shown.height},
                    {part.size.width * shown.width, part.size.height * shown.height}};
    // Picture rows run from the top, so the part's top edge is measured from the picture's top.
    const Rect whole = sprite_->textureRect();
    // With the lowest quarter visible of a picture 100 pixels high, the source starts at row 75.
    const Rect source{{whole.minX() + part.minX() * whole.size.width,
                       whole.minY() + (1.0f - part.maxY()) * whole.size.height},
                      {part.size.width * whole.size.width, part.size.height * whole.size.height}};
    drawPictureOfNode(canvas, *this, nodeToWorld, *texture, area, source, sprite_->blendFunc());
}

std::string ProgressBar::shownPicture() const {
    return sprite_->texturePath();
}

}  // namespace engine
