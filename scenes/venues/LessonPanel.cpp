/*
 * Builds the lesson panel's pieces once, out of sight, and afterwards only moves them and rewrites
 * their texts. `build` sorts them into groups (frame, bars, agent line, back button, extras), so
 * each group can be shown at its own moment while `park` puts them all away together. `barStep`
 * and `barJump` change the caller's experience figure in place and bring label, bar and level into
 * line with it. The groups are addressed by row number, so the order of the pieces inside `build`
 * is part of the contract.
 */
#include "scenes/venues/LessonPanel.h"

#include "engine/base/Saturating.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/ProgressBar.h"
#include "engine/ui/Menu.h"
#include "scenes/venues/VenueLesson.h"
#include "ui/DesignCanvas.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"

namespace {

using layout::Element;
using layout::Kind;

constexpr float kBackCaptionSize = 60;
constexpr std::uint8_t kCoverOpacity = 204;
constexpr float kAnimationScale = 0.9f;
constexpr engine::Point kAnimationPlace{canvas::kMiddleX, 1866};
constexpr engine::Point kAnimationStartsAt{canvas::kMiddleX - 1000, canvas::kCentre.y - 1000};
constexpr engine::Point kBackPlace{canvas::kMiddleX, 72};
constexpr engine::Point kBackCaptionPlace{canvas::kMiddleX, 148.5f};
constexpr engine::Colour kFigureColour{98, 165, 237, 255};
constexpr const char* kStudySkeleton = "action_study_loading/action_study_loading.json";
constexpr const char* kBarFrame = "Details_Scene/attribute_bg_bar.png";
constexpr const char* kBar = "Details_Scene/attribute_bar_1.png";
constexpr const char* kPlate = "Details_Scene/attribute_bg_flair.png";
constexpr int kLowZ = 10;
constexpr int kPieceZ = 11;
constexpr int kTopZ = 12;
// The last figure before a bar starts again at 0; `barJump` derives its cycle of 100 from it.
constexpr int kWrapsAt = 99;

// The places of a bar's pieces on the upper row; the lower row stands lower by these.
struct BarPlaces {
    engine::Point name{247, 1418};
    engine::Point level{428.5f, 1420};
    engine::Point frame{497, 1411};
    engine::Point bar{501, 1444};
    engine::Point figure{836, 1422};
};
// Labels and bar pieces drop by different distances: on the second row the name stands at 1418 -
// 110 = 1308 and the frame at 1411 - 106 = 1305.
constexpr float kLabelRowGap = 110;
constexpr float kBarRowGap = 106;

engine::Point lower(engine::Point place, float by) {
    return {place.x, place.y - by};
}

// The 100 is fixed text, so a stored figure of 150 reads "150/100".
std::string figureText(long long shown) {
    return std::to_string(shown) + "/100";
}

}  // namespace

namespace lesson_panel {

text::Style outlined(std::optional<engine::Colour> colour, float size, engine::Colour outline) {
    text::Style style = text::plain(text::kRoundedFont, size);
    style.color = colour;
    style.outline = text::Outline{outline, text::kStandardOutlineWidth};
    return style;
}

// Every piece starts parked at the far place unless the caller changes the element afterwards, as
// `build` does for the menu.
Element piece(Kind kind, std::string source, engine::Point place, engine::Point pivot, int z,
              text::Style style) {
    Element element;
    element.kind = kind;
    element.source = std::move(source);
    element.place = place;
    element.pivot = pivot;
    element.z = z;
    element.style = style;
    element.parked = layout::parkAt(parking::kFar);
    element.startsParked = true;
    return element;
}

}  // namespace lesson_panel

using lesson_panel::outlined;
using lesson_panel::piece;

// Call it once per panel, since the bar lists are appended to and not cleared. `look.levels` and
// `look.shown` need at least as many entries as `look.captions`, because they are indexed without
// a check.
void LessonPanel::build(engine::Node& scene, const Look& look, std::function<void()> onBack) {
    Element cover = piece(Kind::Picture, pictures::kBlack, {0, 0}, layout::kLowerLeft, kLowZ);
    cover.opacity = kCoverOpacity;
    Element animation =
        piece(Kind::Skeleton, kStudySkeleton, kAnimationPlace, layout::kCentre, kPieceZ);
    // The skeleton gets a starting place of its own; its parked place stays the one `piece` set.
    animation.startsAt = kAnimationStartsAt;
    animation.scale = kAnimationScale;
    animation.animation = "newAnimation";
    const Element frame[] = {cover, animation};
    frame_ = layout::buildElements(scene, frame);

    const text::Style name = outlined(text::kStandardColor);
    const text::Style figure = outlined(kFigureColour);
    for (std::size_t i = 0; i < look.captions.size(); ++i) {
        const BarPlaces places;
        const float labelDrop = kLabelRowGap * static_cast<float>(i);
        const float barDrop = kBarRowGap * static_cast<float>(i);
        // `barStep` and `barJump` write to rows 1 and 3, so the level and the figure must keep
        // these positions.
        const Element pieces[] = {
            piece(Kind::Label, look.captions[i], lower(places.name, labelDrop), layout::kLowerLeft,
                  kPieceZ, name),
            piece(Kind::Label, std::to_string(look.levels[i]), lower(places.level, labelDrop),
                  layout::kBottomMiddle, kPieceZ, name),
            piece(Kind::Picture, kBarFrame, lower(places.frame, barDrop), layout::kLowerLeft,
                  kPieceZ),
            piece(Kind::Label, figureText(look.shown[i]), lower(places.figure, labelDrop),
                  layout::kLowerLeft, kPieceZ, figure),
        };
        bars_.push_back(layout::buildElements(scene, pieces));

        auto bar = engine::ProgressBar::create(kBar);
        bar->setType(engine::ProgressBar::Type::Bar);
        // With the midpoint at the left and growth along x only, the bar fills from left to right
        // and keeps its height.
        bar->setMidpoint({0, 0});
        bar->setGrowth({1, 0});
        bar->setPivot({0, 0.5f});
        bar->setPercent(static_cast<float>(look.shown[i]));
        bar->setPosition(parking::kFar);
        const engine::Point barPlace = lower(places.bar, barDrop);
        // The scene takes ownership of the bar. The panel keeps a plain pointer, which is usable
        // only while the scene keeps the node.
        engine::ProgressBar* shownBar = scene.add(std::move(bar), kTopZ);
        progress_.push_back(shownBar);
        // Added after the four table pieces, so their row numbers stay as they are and the bar is
        // shown and parked with its row.
        bars_.back().add(shownBar, barPlace, parking::kFar, true);
        bars_.back().setShown(false);
    }

    // Without an agent line `agent_` stays empty, and `showAgentLine` checks for that before it
    // touches rows 2 and 3.
    if (look.hasAgentLine) {
        const Element line[] = {
            piece(Kind::Picture, kPlate, look.agentLine.plate, layout::kLowerLeft, kPieceZ),
            piece(Kind::Label, "经纪人", look.agentLine.caption, layout::kCentre, kTopZ,
                  outlined(std::nullopt)),
            piece(Kind::Label, "", look.agentLine.text, layout::kLowerLeft, kPieceZ, name),
            piece(Kind::Label, "", look.agentLine.amount, layout::kLowerLeft, kPieceZ, figure),
        };
        agent_ = layout::buildElements(scene, line);
    }

    Element menu = piece(Kind::Menu, "", {0, 0}, layout::kLowerLeft, kPieceZ);
    // The menu itself stays in place; only its button and the caption are parked and shown.
    menu.parked = layout::kStays;
    menu.startsParked = false;
    Element button =
        piece(Kind::Button, look.backPicture, kBackPlace, layout::kBottomMiddle, kPieceZ);
    button.pressed = look.backPicture;
    // The callback is called without a check, so `onBack` must hold a function; an empty
    // `std::function` throws when tapped.
    button.onTap = [onBack = std::move(onBack)](engine::MenuItem*) { onBack(); };
    // The menu takes row 0, which makes the button row 1, the row `setBackEnabled` addresses.
    const Element back[] = {
        menu,
        button,
        piece(Kind::Label, "返  回", kBackCaptionPlace, layout::kCentre, kTopZ,
              text::plain(text::kRoundedFont, kBackCaptionSize)),
    };
    back_ = layout::buildElements(scene, back);

    extras_ = layout::buildElements(scene, look.extras);
}

void LessonPanel::show() {
    frame_.show();
    for (layout::Placed& bar : bars_) bar.show();
}

void LessonPanel::park() {
    for (layout::Placed* placed : {&frame_, &agent_, &back_, &extras_}) placed->park();
    for (layout::Placed& bar : bars_) bar.park();
}

void LessonPanel::barStep(std::size_t bar, long long& shown, long long level) {
    if (bar >= bars_.size()) return;
    // Only exactly 99 wraps: 98 becomes 99 and 99 becomes 0, but a figure of 120 goes on to 121.
    // The level label is rewritten only at the wrap.
    if (shown == kWrapsAt) {
        shown = 0;
        bars_[bar].label(1)->setText(std::to_string(level));
    } else {
        shown = engine::saturatingAdd(shown, 1);
    }
    bars_[bar].label(3)->setText(figureText(shown));
    progress_[bar]->setPercent(static_cast<float>(shown));
}

void LessonPanel::barJump(std::size_t bar, long long& shown, long long points, long long level) {
    // Zero or negative points change nothing; the arithmetic below relies on at least one step
    // being left for `barStep`.
    if (points <= 0 || bar >= bars_.size()) return;
    // All steps but the last by arithmetic, the last as a step: a figure above 99 never wraps, one
    // below climbs to 99 and from there counts 0..99 around.
    const long long toWrap = shown > kWrapsAt ? points : engine::saturatingSub(kWrapsAt, shown);
    if (points <= toWrap) {
        shown = engine::saturatingAdd(shown, points - 1);
    } else {
        // Steps left after the wrap, with the final one kept back. From 95 with 10 points,
        // `toWrap` is 4 and `pastWrap` is 5, so the figure becomes (99 + 5) % 100 = 4 and the last
        // step shows 5.
        const long long pastWrap = points - toWrap - 1;
        constexpr long long kCycle = kWrapsAt + 1;
        shown = (kWrapsAt + pastWrap % kCycle) % kCycle;
        // Here the wrap lies among the skipped steps, so `barStep` would not write the level. With
        // `pastWrap` 0 the figure is left at 99 and the last step wraps and writes it.
        if (pastWrap > 0) bars_[bar].label(1)->setText(std::to_string(level));
    }
    barStep(bar, shown, level);
}

void LessonPanel::showAgentLine(const std::string& line, long long amount) {
    if (agent_.size() == 0) return;
    agent_.label(2)->setText(line);
    agent_.label(3)->setText(std::to_string(amount));
    agent_.show();
}

void LessonPanel::showBackButton() {
    back_.show();
}

void LessonPanel::setBackEnabled(bool enabled) {
    back_.button(1)->setEnabled(enabled);
}
