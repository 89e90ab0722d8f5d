/*
 * Draws the heat twice, as the filled part of a bar and as the place of a marker. `build` and
 * `show` derive both from the same heat value, so the two must be changed together to stay
 * matched. The frame and the line animation are set up once and not touched again.
 */
#include "scenes/stream/HeatBar.h"

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/graphics/ProgressBar.h"
#include "engine/graphics/Sprite.h"
#include "scenes/stream/StreamTick.h"
#include "ui/Layout.h"

namespace {

constexpr float kBarHeight = 887;
// Drawing order from the back: the frame, the fill over it, the marker over the fill, and the line
// above them.
constexpr int kFrameZ = 1;
constexpr int kBarZ = 2;
constexpr int kMarkerZ = 3;
constexpr int kLineZ = 5;

}  // namespace

void HeatBar::build(engine::Node& scene, engine::Size screen, int heat, int barTag) {
    const float middle = screen.width * 0.5f;
    auto background = engine::Sprite::create("Scene_Play/zhibo_bg_bar_0.png");
    background->setPosition(middle, kBarHeight);
    scene.add(std::move(background), kFrameZ);

    auto marker = engine::Sprite::create("Scene_Play/zhibo_bg_bar_2.png");
    marker->setPosition(static_cast<float>(stream::heatMarkerX(heat)), kBarHeight);
    marker_ = scene.add(std::move(marker), kMarkerZ);

    auto bar = engine::ProgressBar::create("Scene_Play/zhibo_bg_bar_1.png");
    // A midpoint at the left edge and growth along x alone make the bar fill from left to right at
    // full height.
    bar->setMidpoint({0, 0});
    bar->setGrowth({1, 0});
    // The heat is used as the percentage as it stands, so 40 fills 40 percent of the bar.
    bar->setPercent(static_cast<float>(heat));
    bar->setPosition(middle, kBarHeight);
    bar_ = scene.add(std::move(bar), kBarZ, barTag);
    engine::log("加载1");

    const layout::Row<HeatBar> line[] = {{.kind = layout::Kind::Skeleton,
                                          .source = "zhibo_img_line/zhibo_img_line.json",
                                          .place = {middle, 558},
                                          .pivot = layout::kBottomMiddle,
                                          .z = kLineZ,
                                          .animation = "newAnimation"}};
    layout::buildInto(scene, *this, line);
}

void HeatBar::show(int heat) {
    bar_->setPercent(static_cast<float>(heat));
    // Only x follows the heat; y is read back from the marker, so it keeps the height given in
    // `build`.
    marker_->setPosition(static_cast<float>(stream::heatMarkerX(heat)), marker_->position().y);
}
