/*
 * Builds three sets of nodes once, the event page, a dimmer and the result page, and afterwards
 * only shows or parks them. `build` has to run first, since the other methods work on the sets it
 * stores. `show` brings up the page and the dimmer, `showResult` swaps the page for the result,
 * and `closeResult` puts away the result and the dimmer together. The choices themselves are
 * handled by the callbacks passed in, so nothing here changes the stream.
 */
#include "scenes/stream/EventPage.h"

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "scenes/stream/StreamLooks.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"
#include "ui/Popup.h"

namespace {

using Row = layout::Row<EventPage>;
using layout::Kind;
using stream_looks::kPopupAway;
using stream_looks::wrapped;

// Positions in the `page` array of `build`, used to attach the taps: kFirstChoice is 1 because the
// first button is the array's second row. A row added or moved there needs the same change here,
// or a callback lands on another row.
enum EventRow {
    kChoiceMenu,
    kFirstChoice,
    kSecondChoice,
    kEventPanel,
    kEventText,
    kFirstText,
    kSecondText,
    kEventPicture
};
// The same kind of index into the `result` array, where the text is row 1 and the confirm button
// row 4.
enum ResultRow { kResultPanel, kResultText, kResultCaption, kConfirmMenu, kConfirmButton };

// One below the panels at 39, with menus at 40 and texts at 41, so the dimmer covers the stream
// without covering the pages.
constexpr int kDimmerZ = 38;

// Every piece of the event pages is put away at the same place once it has been shown, whatever
// place it was built at.
Row eventPiece(Kind kind, std::string source, engine::Point place, engine::Point pivot, int z,
               engine::Point builtAt, text::Style style = {}) {
    return {.kind = kind,
            .source = std::move(source),
            .place = place,
            .pivot = pivot,
            .z = z,
            .parked = layout::parkAt(parking::kMiddle),
            .style = style,
            .startsParked = true,
            .startsAt = builtAt};
}

}  // namespace

void EventPage::build(engine::Node& scene, engine::Size screen, const engine::Value& event,
                      Taps taps) {
    text::Style choiceStyle = wrapped(45, 320);
    choiceStyle.outline = text::Outline{{90, 90, 90, 255}, 2};
    const Row page[] = {
        eventPiece(Kind::Menu, "", {0, 0}, layout::kCentre, 40, kPopupAway),
        {.kind = Kind::Button,
         .source = "Scene_Play/events_bg_choosea.png",
         .place = {220, 648},
         .pivot = layout::kLowerLeft,
         .z = 40},
        {.kind = Kind::Button,
         .source = "Scene_Play/events_bg_chooseb.png",
         .place = {685, 648},
         .pivot = layout::kLowerLeft,
         .z = 40},
        eventPiece(Kind::Picture, "Scene_Play/events_bg1_pop.png", {87, 551}, layout::kLowerLeft,
                   39, parking::kMiddle),
        eventPiece(Kind::Label, event["text"].asString(), {330, 1350}, layout::kTopLeft, 41,
                   parking::kMiddle, wrapped(50, 600)),
        eventPiece(Kind::Label, event["selectText1"].asString(), {237, 865}, layout::kTopLeft, 41,
                   parking::kNear, choiceStyle),
        eventPiece(Kind::Label, event["selectText2"].asString(), {703, 865}, layout::kTopLeft, 41,
                   parking::kNear, choiceStyle),
        eventPiece(Kind::Picture, event["pic"].asString(), {334, 1382}, layout::kLowerLeft, 41,
                   parking::kNear),
    };
    // Each callback is moved out of `taps`, so it can be handed on only once; `confirm` is still
    // intact for the result page below.
    page_ = stream_looks::buildTapped(scene, *this, page,
                                      {{kFirstChoice, std::move(taps.firstChoice)},
                                       {kSecondChoice, std::move(taps.secondChoice)}});
    // A set of its own because it outlives the page: `showResult` parks the page while the dimmer
    // stays up.
    const Row dimmer[] = {eventPiece(Kind::Picture, pictures::kBlack,
                                     {screen.width / 2, screen.height / 2}, layout::kCentre,
                                     kDimmerZ, parking::kMiddle)};
    dimmer_ = layout::buildInto(scene, *this, dimmer);
    dimmer_.picture(0)->setOpacity(Popup::kDimmerOpacity);

    // The text row is built empty and filled by `showResult`. The confirm caption is a separate
    // label at the button's own point, one z above it, so moving the button means moving both.
    const Row result[] = {
        eventPiece(Kind::Picture, "Scene_Play/events_bg2_pop.png", {87, 1081}, layout::kLowerLeft,
                   39, parking::kMiddle),
        eventPiece(Kind::Label, "", {295, 1650}, layout::kTopLeft, 41, parking::kMiddle,
                   wrapped(50, 650)),
        eventPiece(Kind::Label, "确  定", {622, 1232}, layout::kCentre, 41, parking::kMiddle,
                   stream_looks::blackText(50)),
        eventPiece(Kind::Menu, "", {0, 0}, layout::kCentre, 40, kPopupAway),
        {.kind = Kind::Button, .source = "common/common_btn2_0.png", .place = {622, 1232}, .z = 40},
    };
    result_ = stream_looks::buildTapped(scene, *this, result,
                                        {{kConfirmButton, std::move(taps.confirm)}});
    engine::log("加载2");
}

void EventPage::show() {
    page_.show();
    dimmer_.show();
}

void EventPage::showResult(const std::string& text) {
    page_.park();
    result_.show();
    result_.label(kResultText)->setText(text);
}

// The event page is already parked by `showResult`, so `isShown`, which asks only that page, does
// not tell whether the result is still up.
void EventPage::closeResult() {
    result_.park();
    dimmer_.park();
}
