#include "ui/HighlightOverlay.h"

#include "engine/base/SaturatingCast.h"
#include "engine/core/Director.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/TextureCache.h"
#include "ui/Pictures.h"

namespace highlight {

std::shared_ptr<engine::RenderTarget> makeTarget() {
    const auto& director = engine::Director::instance();
    const engine::Size visible = director.visibleSize();
    const engine::Point origin = director.visibleOrigin();
    auto target = engine::RenderTarget::create(engine::saturatingCast<int>(visible.width),
                                               engine::saturatingCast<int>(visible.height));
    if (target) target->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    return target;
}

// The hole is where the opaque black picture would be drawn over the dark layer with the blend
// (ZERO, ONE_MINUS_SRC_ALPHA), which multiplies what is there by 1 - 1 = 0: cutting it gives the
// same pixels without reading the full-screen picture's. Without the picture there is no hole: the
// whole target is simply dimmed.
void setHighlightRect(engine::RenderTarget& target, engine::Rect hole) {
    const bool hasCutter = engine::TextureCache::instance().load(pictures::kBlack) != nullptr;
    // Cleared while drawing, so the target shows the new picture once, at the end.
    target.begin();
    target.clear({0, 0, 0, kDimLevel});
    if (hasCutter) target.cut(hole);
    target.end();
}

}  // namespace highlight
