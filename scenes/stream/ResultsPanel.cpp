/*
 * Lays out the results as one list of rows, filled from the stream's state and the streamed item,
 * and has it built in a single go. The figures are turned into text at that moment, so later
 * changes to the state do not reach the panel. The way home and the failure toast are prepared in
 * the same build but kept as members, because they come up later, when a write-back fails; build
 * must therefore have run before showNotSaved.
 */
#include "scenes/stream/ResultsPanel.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "scenes/stream/CommentRows.h"
#include "scenes/stream/StreamEnd.h"
#include "scenes/stream/StreamLooks.h"
#include "scenes/stream/StreamSetup.h"
#include "scenes/stream/StreamSlot.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"
#include "ui/Popup.h"
#include "ui/ToastLooks.h"

namespace {

using Row = layout::Row<ResultsPanel>;
using layout::Kind;
using stream_looks::blackText;
using stream_looks::decimal;
using stream_looks::figures;
using stream_looks::outlined;

// The panel's first rows; the figures follow them.
enum ResultRow { kPanel, kDimmer, kCashOutMenu, kCashOutButton, kCashOutCaption };
// Indices into `rows` in buildWayHome; kHomeButton is where the callback goes, so the order must
// match.
enum WayHomeRow { kHomeMenu, kHomeButton, kHomeCaption };

constexpr int kMostSegments = 20;
constexpr int kProficiencyPerSegment = 100;

// Segments of the proficiency bar for a value; the bar has room for 20.
int segments(long long value) {
    // Whole hundreds count: 99 gives 0, 250 gives 2, and 2500 would give 25 but stops at 20. The
    // limit is applied in 64 bits, before the cast, so a huge value cannot overflow the int.
    if (value < kProficiencyPerSegment) return 0;
    return static_cast<int>(std::min<long long>(value / kProficiencyPerSegment, kMostSegments));
}

// Dance and karaoke have a fixed picture each; for other types the picture's path is read from the
// item itself.
std::string contentPicture(int type, const engine::Value& item) {
    if (type == stream::kDance) return "Scene_Play/dance.png";
    if (type == stream::kKaraoke) return "Scene_Play/music.png";
    return item["casterImg"].asString();
}

}  // namespace

// The first five rows must stay in the order of ResultRow, since the cash-out callback is attached
// by index. Rows after them may be added freely, which is why the list is a vector: the number of
// bar segments differs from stream to stream.
void ResultsPanel::build(engine::Node& scene, engine::Size screen, const engine::Value& slot,
                         const stream::StreamState& state, Taps taps) {
    const float w = screen.width;
    const engine::Value& item = stream::contentItem(slot, state.selectFirstType,
                                                    state.selectSecondType, state.selectThirdType);
    text::Style note = text::plain(text::kRoundedFont, 32);
    note.color = engine::Colour{134, 134, 136, 255};
    std::vector<Row> panel = {
        {.source = "Scene_Play/zhibo_bg_jiesuan2.png",
         .place = {59, 398},
         .pivot = layout::kLowerLeft,
         .z = 51},
        {.source = pictures::kBlack,
         .pivot = layout::kLowerLeft,
         .z = 49,
         .opacity = Popup::kDimmerOpacity},
        {.kind = Kind::Menu, .z = 52},
        {.kind = Kind::Button,
         .source = "common/common_btn4_0.png",
         .place = {w / 2, 529},
         .z = 52},
        {.kind = Kind::Label,
         .source = "提 现",
         .place = {w / 2, 529},
         .z = 53,
         .style = blackText(70)},
    };
    // Two lines of three, the upper line first; place k belongs to state.gifts[k]. With more gift
    // kinds than points here, the extra labels would land at {0, 0}.
    const engine::Point giftPlaces[stream::kGiftKinds] = {{321, 1498}, {638, 1498}, {962, 1498},
                                                          {323, 1352}, {638, 1352}, {962, 1352}};
    for (int k = 0; k < stream::kGiftKinds; ++k) {
        panel.push_back({.kind = Kind::Label,
                         .source = decimal(state.gifts[static_cast<std::size_t>(k)]),
                         .place = giftPlaces[k],
                         .pivot = layout::kLowerLeft,
                         .z = 54,
                         .style = figures(text::kRoundedFont, 55)});
    }
    // Gift value, share and income stand on one line and differ just in text and x.
    const struct {
        std::string text;
        float x;
    } totals[] = {{decimal(stream::giftValue(state)), 306},
                  {decimal(stream::sharePercent(state)) + "%", 622},
                  {decimal(stream::income(state)), 937}};
    for (const auto& total : totals) {
        panel.push_back({.kind = Kind::Label,
                         .source = total.text,
                         .place = {total.x, 1059},
                         .z = 54,
                         .style = figures(text::kRoundedFont, 40)});
    }
    panel.push_back({.kind = Kind::Label,
                     .source = "礼物超过3元才可以提现",
                     .place = {624, 624},
                     .z = 54,
                     .style = note});
    panel.push_back({.source = contentPicture(state.selectFirstType, item),
                     .place = {402, 677},
                     .pivot = layout::kLowerLeft,
                     .z = 51});
    panel.push_back({.kind = Kind::Label,
                     .source = item["casterName"].asString(),
                     .place = {651, 827},
                     .pivot = layout::kLowerLeft,
                     .z = 54,
                     .style = outlined(text::kRoundedFont, 40, text::kStandardOutline, 3)});
    // The segments for the maximum go in first and those for the value reached follow at the same
    // places and layer, so this order matters. With a maximum of 1000 and a value of 350, ten
    // segments of the first picture are laid from x = 662 in steps of 50, then three of the second
    // at 662, 712 and 762.
    for (const auto& [count, picture] :
         {std::pair{segments(state.selectTypeMaxExp), "Scene_Room/zhibo_bar_skilled_0.png"},
          std::pair{segments(state.selectTypeExp), "Scene_Room/zhibo_bar_skilled_1.png"}}) {
        for (int i = 0; i < count; ++i) {
            panel.push_back({.source = picture, .place = {662.0f + 50 * i, 773}, .z = 54});
        }
    }
    // What lies beyond the last whole hundred, to go with the segments: 350 reads "50/100", and an
    // exact 400 reads "0/100".
    panel.push_back({.kind = Kind::Label,
                     .source = decimal(state.selectTypeExp % 100) + "/100",
                     .place = {648, 696},
                     .pivot = layout::kLowerLeft,
                     .z = 54,
                     .style = figures(text::kRoundedFont, 30)});
    panel.push_back({.source = "Scene_Play/zhibo_jiesuan_levelup.png",
                     .place = {772, 692},
                     .pivot = layout::kLowerLeft,
                     .z = 54});
    // The placed pieces are not kept, as nothing moves them afterwards. The two callbacks are
    // moved out of `taps` separately, one here and one into buildWayHome.
    stream_looks::buildTapped(scene, *this, panel, {{kCashOutButton, std::move(taps.cashOut)}});
    buildWayHome(scene, screen, std::move(taps.home));
}

// Under "提 现", shown once a write-back has failed: home with the outcome unsaved.
void ResultsPanel::buildWayHome(engine::Node& scene, engine::Size screen,
                                engine::MenuItem::Callback home) {
    constexpr float kWayHomeY = 300;
    // Above 54, the highest layer among the results, so that the toast is not covered by them.
    constexpr int kToastAboveResults = 60;
    const float w = screen.width;
    const auto parked = layout::parkAt(parking::kNear);
    const Row rows[] = {
        {.kind = Kind::Menu, .z = 52},
        {.kind = Kind::Button,
         .source = "common/common_btn4_0.png",
         .place = {w / 2, kWayHomeY},
         .z = 52,
         .parked = parked,
         .startsParked = true},
        {.kind = Kind::Label,
         .source = "返  回",
         .place = {w / 2, kWayHomeY},
         .z = 53,
         .parked = parked,
         .style = blackText(70),
         .startsParked = true},
    };
    // Kept in a member, unlike the main panel, because showNotSaved has to bring these parked
    // pieces to their places.
    wayHome_ = stream_looks::buildTapped(scene, *this, rows, {{kHomeButton, std::move(home)}});
    notSaved_ = Toast(scene, toast_looks::failure(kToastAboveResults, parking::kFar));
}

// The toast and the button come up together, so the player who reads that saving failed also has a
// way to leave.
void ResultsPanel::showNotSaved(engine::Size screen) {
    notSaved_.show(toast_looks::kNotSavedText, {screen.width / 2, toast_looks::kHeight});
    wayHome_.show();
}
