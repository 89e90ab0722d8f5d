/*
 * Places a panel with three numbers and keeps pointers to their labels, which `show` rewrites from
 * the stream's state. The growth and minus methods each add a new label just past the end of a
 * count, working out its place from the count's current text and position. `build` therefore has
 * to run before the others, and the scene it was given must still be there when they are called.
 */
#include "scenes/stream/FanCounts.h"

#include "engine/actions/Actions.h"
#include "engine/core/Node.h"
#include "engine/graphics/Label.h"
#include "scenes/stream/StreamLooks.h"
#include "ui/Layout.h"

namespace {

using Row = layout::Row<FanCounts>;
using layout::Kind;
using stream_looks::decimal;
using stream_looks::outlined;

constexpr int kPanelZ = 25;
constexpr int kCountZ = 26;
constexpr int kDriftZ = 50;
constexpr int kFanMinusZ = 60;
constexpr engine::Colour kHaterOutline{42, 52, 89, 255};

constexpr float kMinusSeconds = 1.5f;
constexpr float kMinusDrift = 50;

// Spawned actions run side by side, so both take the same 1.5 seconds and the label is fully
// transparent just as it has moved 50 to the right.
std::unique_ptr<engine::Action> driftAndFade() {
    return engine::spawn(engine::fadeOut(kMinusSeconds),
                         engine::moveBy(kMinusSeconds, {kMinusDrift, 0}));
}

// A label that drifts right and fades out, then goes.
void driftAway(engine::Node& node) {
    // The removal is the last step of the sequence, so it waits for the fade to end. The callback
    // holds the node by reference, which works because the node's own action runs it.
    node.run(engine::sequence(driftAndFade(),
                              engine::callFunction([&node] { node.removeFromParent(); })));
}

// A label that drifts right and fades out, and stays, transparent.
void driftAndStay(engine::Node& node) {
    node.run(driftAndFade());
}

}  // namespace

void FanCounts::build(engine::Node& scene, const stream::StreamState& state) {
    scene_ = &scene;
    // `label` points at the member to fill, so one loop can build the three labels and store each
    // in its own field.
    struct Count {
        long long value;
        float y;
        engine::Colour outline;
        engine::Label** label;
    };
    const Count counts[] = {
        {state.fansNum1, 1159, {12, 188, 37, 255}, &passers_},
        {state.fansNum2, 1095, {210, 102, 255, 255}, &loyal_},
        {state.fansNum3, 1025, kHaterOutline, &haters_},
    };
    const Row panel[] = {{.source = "Scene_Play/zhibo_bg_fanslist1.png",
                          .place = {9, 951},
                          .pivot = layout::kLowerLeft,
                          .z = kPanelZ}};
    layout::buildInto(scene, *this, panel);
    for (const Count& count : counts) {
        const Row row[] = {{.kind = Kind::Label,
                            .source = decimal(count.value),
                            .place = {195, count.y},
                            .pivot = layout::kLowerLeft,
                            .z = kCountZ,
                            .style = outlined(text::kBlackFont, 40, count.outline, 2)}};
        *count.label = layout::buildInto(scene, *this, row).label(0);
    }
}

// The labels are pivoted at their lower left, so a number that gains digits grows to the right and
// its left edge stays put.
void FanCounts::show(const stream::StreamState& state) {
    passers_->setText(decimal(state.fansNum1));
    loyal_->setText(decimal(state.fansNum2));
    haters_->setText(decimal(state.fansNum3));
}

void FanCounts::showHaterGrowth() {
    // Each letter is reckoned as 40 wide, with a gap of 10: a count of four letters at x 195 puts
    // the "+10%" at 195 + 160 + 10 = 365. The letters are those on screen now, so a `show` before
    // this call moves the result.
    const float n = static_cast<float>(haters_->letterCount());
    const engine::Point at = haters_->position();
    const Row label[] = {{.kind = Kind::Label,
                          .source = "+10%",
                          .place = {at.x + n * 40 + 10, at.y + 20},
                          .z = kDriftZ,
                          .style = outlined(text::kBlackFont, 40, kHaterOutline, 3)}};
    driftAway(*layout::buildInto(*scene_, *this, label).node(0));
}

void FanCounts::showMinus(stream::ToolUse::Minus minus) {
    // Has to come before the choice below, which treats whatever is not Fan as a hater loss.
    if (minus == stream::ToolUse::Minus::None) return;
    const bool fan = minus == stream::ToolUse::Minus::Fan;
    const engine::Label* reference = fan ? loyal_ : haters_;
    const float n = static_cast<float>(reference->letterCount());
    const engine::Point at = reference->position();
    // The two cases differ in pivot as well as in offset: a fan loss sits 3 below its count's y by
    // its lower left corner, a hater loss 10 above by its centre. Changing one pivot alone would
    // shift that label.
    const Row label[] = {
        {.kind = Kind::Label,
         .source = "-10%",
         .place = {at.x + 40 * n + 10, at.y + (fan ? -3.0f : 10.0f)},
         .pivot = fan ? layout::kLowerLeft : layout::kCentre,
         .z = fan ? kFanMinusZ : kDriftZ,
         .style = outlined(text::kBlackFont, 40,
                           fan ? engine::Colour{255, 120, 247, 255} : kHaterOutline, 3)}};
    driftAndStay(*layout::buildInto(*scene_, *this, label).node(0));
}
