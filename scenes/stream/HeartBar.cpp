/*
 * Adds a heart, a looping bar and a count label to the scene, then shows or hides them by opacity
 * alone, so they stay in place as children of the scene. `build` must come first, because `hide`
 * and `show` write through the pointers it stores.
 */
#include "scenes/stream/HeartBar.h"

#include "engine/core/Node.h"
#include "engine/graphics/FrameAnimation.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "scenes/stream/StreamLooks.h"

namespace {

constexpr const char* kHeartPicture = "gift_icon/gift_1.png";
constexpr int kBarZ = 1;
constexpr int kHeartZ = 2;

}  // namespace

void HeartBar::build(engine::Node& scene, engine::Size screen) {
    const float w = screen.width;
    auto icon = engine::Sprite::create(kHeartPicture);
    icon->setPosition(w - 350, 1030);
    // The local handle is moved into the scene; the pointer that `add` returns is the one to use
    // from here on.
    icon_ = scene.add(std::move(icon), kHeartZ);

    auto background = engine::Sprite::create("effect_gift_bg/effect_gift_bg_1.png");
    background->setPosition(w - 270, 1035);
    bar_ = scene.add(std::move(background), kBarZ);
    stream_looks::loopFrames(
        *bar_, engine::FrameAnimation::fromPictureFiles(
                   stream_looks::numbered("effect_gift_bg/effect_gift_bg_", 1, 6, ".png"),
                   stream_looks::kFrameSeconds));

    auto count = text::makeLabel("x", stream_looks::figures(text::kBlackFont, 60));
    count->setPosition(w - 150, 1030);
    count_ = scene.add(std::move(count), kHeartZ);
}

void HeartBar::hide() {
    setOpacity(0);
}

// The number replaces the last one instead of adding to it: 3 hearts after 5 read "x3".
void HeartBar::show(int hearts) {
    icon_->setTexture(engine::TextureCache::instance().load(kHeartPicture));
    count_->setText("x" + stream_looks::decimal(hearts));
    setOpacity(255);
}

void HeartBar::setOpacity(std::uint8_t opacity) {
    // The casts give the three pointers one common type; a braced list of mixed pointer types
    // would not compile as a loop range.
    for (engine::Node* heart :
         {static_cast<engine::Node*>(count_), static_cast<engine::Node*>(bar_),
          static_cast<engine::Node*>(icon_)}) {
        heart->setOpacity(opacity);
    }
}
