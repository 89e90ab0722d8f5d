#include "ui/HighlightOverlay.h"

#include "engine/core/Director.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/Sprite.h"
#include "ui/Pictures.h"

namespace highlight {

namespace {

// An opaque picture drawn with this blend multiplies the destination by 1 - 1 = 0: a clear hole.
constexpr engine::BlendFunc kCutOut{engine::blend::kZero, engine::blend::kOneMinusSrcAlpha};

}  // namespace

std::shared_ptr<engine::RenderTarget> makeTarget() {
    const auto& director = engine::Director::instance();
    const engine::Size visible = director.visibleSize();
    const engine::Point origin = director.visibleOrigin();
    auto target = engine::RenderTarget::create(static_cast<int>(visible.width),
                                               static_cast<int>(visible.height));
    if (target) target->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    return target;
}

void setHighlightRect(engine::RenderTarget& target, engine::Rect hole) {
    auto cutter = engine::Sprite::create(pictures::kBlack);
    cutter->setPosition(hole.origin);
    cutter->setPivot({0, 0});
    const engine::Size picture = cutter->size();
    // A missing black picture has no size: the whole target is then simply dimmed.
    cutter->setScaleX(picture.width > 0 ? hole.size.width / picture.width : 0.0f);
    cutter->setScaleY(picture.height > 0 ? hole.size.height / picture.height : 0.0f);
    cutter->setBlendFunc(kCutOut);
    // Cleared while drawing, so the target shows the new picture once, at the end.
    target.begin();
    target.clear({0, 0, 0, kDimLevel});
    target.visit(*cutter);
    target.end();
}

}  // namespace highlight
