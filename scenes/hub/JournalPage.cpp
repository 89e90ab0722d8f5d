/*
 * Builds the journal page once, parked out of sight, and reuses it for each day. open() fills the
 * labels before moving the page into view and lets the choices take taps; playChoice() runs the
 * effect over the chosen button and hands control on through its callback; close() parks page and
 * effect again. The page changes no save data: the owner's two callbacks decide what a tap does.
 */
#include "scenes/hub/JournalPage.h"

#include "engine/actions/Actions.h"
#include "engine/data/Value.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/SkeletonNode.h"
#include "save/Keys.h"
#include "scenes/hub/HubText.h"
#include "ui/Parking.h"

namespace {

using namespace hub_text;
using Row = layout::Row<JournalPage>;
using engine::Point;

// Fixed wait between starting the effect and calling back; it is not taken from the animation's
// own length.
constexpr float kCloseSeconds = 2.0f;
constexpr const char* kEffectAnimation = "newAnimation";
constexpr engine::Colour kJournalInk{93, 64, 22, 255};
constexpr engine::Colour kJournalDayInk{74, 43, 14, 255};
// Rows of the journal page.
enum JournalRow { kDayLabel = 1, kEventLabel, kFirstCaption, kSecondCaption, kChooseMenu };

}  // namespace

void JournalPage::build(engine::Node& scene, float height, engine::MenuItem::Callback first,
                        engine::MenuItem::Callback second) {
    const float h = height;
    const auto parked = layout::parkAt(parking::kMiddle);
    const auto label = [&](Point place, Point pivot, float size, float lineWidth) {
        text::Style style = styled(size, kJournalInk);
        style.lineWidth = lineWidth;
        return Row{.kind = layout::Kind::Label,
                   .place = place,
                   .pivot = pivot,
                   .z = 51,
                   .parked = parked,
                   .style = style,
                   .startsParked = true};
    };
    Row day = label({321, 1851}, layout::kLowerLeft, 55, 0);
    day.style.color = kJournalDayInk;
    // JournalRow holds positions in this array: the day label is row 1, the menu row 5. Adding or
    // moving a row before the menu needs the enum changed with it.
    const Row rows[] = {
        {.source = "Scene_Room/memoir_bg.png",
         .place = {39, 791},
         .pivot = layout::kLowerLeft,
         .z = 50,
         .parked = parked,
         .startsParked = true},
        day,
        label({162, h - 883}, layout::kTopLeft, 41, 450),
        label({688, h - 1072}, layout::kTopLeft, 43, 350),
        label({688, h - 1502}, layout::kTopLeft, 43, 350),
        {.kind = layout::Kind::Menu, .z = 51, .parked = parked, .startsParked = true},
        {.kind = layout::Kind::Button,
         .source = "Scene_Room/memoir_btn_choose_0.png",
         .place = {923, 1363},
         .pivot = layout::kLowerLeft},
        {.kind = layout::Kind::Button,
         .source = "Scene_Room/memoir_btn_choose_0.png",
         .place = {923, 909},
         .pivot = layout::kLowerLeft},
    };
    nodes_ = layout::buildInto(scene, *this, rows);
    // The buttons come in row order, so the upper one at height 1363 gets the first callback and
    // the lower one at 909 the second.
    const std::vector<engine::MenuItem*> buttons = nodes_.buttons();
    buttons[0]->setCallback(std::move(first));
    buttons[1]->setCallback(std::move(second));
    // Depth 52 puts the effect above the page's labels and buttons at 51. It is not part of
    // nodes_, so showing or parking the page does not move it.
    effect_ = scene.add(engine::SkeletonNode::create("effect_memoir/effect_memoir.json",
                                                     "effect_memoir/effect_memoir.atlas"),
                        52);
    effect_->setPosition(parking::kMiddle);
}

void JournalPage::open(long long day, const engine::Value& event) {
    nodes_.label(kDayLabel)->setText("第" + std::to_string(day) + "天");
    nodes_.label(kEventLabel)->setText(event[keys::kEventText].asString());
    nodes_.label(kFirstCaption)->setText(event[keys::kSelectText1].asString());
    nodes_.label(kSecondCaption)->setText(event[keys::kSelectText2].asString());
    nodes_.show();
    setChoosable(true);
}

void JournalPage::setChoosable(bool choosable) {
    if (engine::Menu* choices = nodes_.menu(kChooseMenu)) choices->setEnabled(choosable);
}

// Does not disable the choices itself; setChoosable(false) is there for the caller to stop further
// taps while the effect plays.
void JournalPage::playChoice(int n, std::function<void()> then) {
    const Point effectPlace = n == 1 ? Point{979, 1401} : Point{979, 947};
    // The effect is moved before its animation starts, so it does not begin at the parking place.
    // It stays on the button until close() parks it.
    effect_->run(engine::sequence(
        engine::place(effectPlace),
        engine::callFunction([this] { effect_->setAnimation(0, kEffectAnimation, false); }),
        engine::delay(kCloseSeconds), engine::callFunction(std::move(then))));
}

void JournalPage::close() {
    nodes_.park();
    effect_->setPosition(parking::kMiddle);
}
