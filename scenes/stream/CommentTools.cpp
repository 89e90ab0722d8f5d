/*
 * Describes the whole pop-up as one table of layout rows and then reaches its pieces by their
 * index in that table. build() must run before the other methods, because it fills pieces_. open()
 * and close() show and park the pieces as a group, while putAway() and showAllowance() also handle
 * single pieces. What a button does is left to the callbacks in Taps.
 */
#include "scenes/stream/CommentTools.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/graphics/Label.h"
#include "scenes/stream/StreamLooks.h"
#include "ui/Parking.h"

namespace {

using Row = layout::Row<CommentTools>;
using layout::Kind;
using stream_looks::kPopupAway;

// Rows of the pop-up.
enum ToolRow {
    // These values are indexes into the popup table in build(), so both lists must keep the same
    // order; a row added to one needs its match at the same position in the other.
    kToolMenu,
    kMuteButton,
    kCloseButton,
    kDoubleButton,
    kSureButton,
    kQuarrelButton,
    kDoubleAnimation,
    kQuarrelAnimation,
    kSureAnimation,
    kMuteAnimation,
    kDoubleLeft,
    kSureLeft,
    kMuteLeft,
    kQuarrelLeft,
    kToolPanel
};
// The place for haters is 5 further left, 1139 against 1144, at the same height.
constexpr engine::Point kSureAnimationForFans{1144, 312};
constexpr engine::Point kSureAnimationForHaters{1139, 312};

constexpr int kPanelZ = 31;
constexpr int kButtonZ = 32;
constexpr int kAnimationZ = 33;

Row toolAnimation(const char* skeleton, engine::Point place) {
    return {.kind = Kind::Skeleton,
            .source = skeleton,
            .place = place,
            .z = kAnimationZ,
            .parked = layout::parkAt(kPopupAway),
            .animation = "newAnimation",
            .startsParked = true};
}

// The label first stands at parking::kNear, but its parked place is kPopupAway, where the other
// tool pieces park.
Row allowance(long long left, engine::Point place) {
    return {.kind = Kind::Label,
            .source = std::to_string(left),
            .place = place,
            .pivot = layout::kLowerLeft,
            .z = kAnimationZ,
            .parked = layout::parkAt(kPopupAway),
            .style = text::plain(text::kBlackFont, 60),
            .startsParked = true,
            .startsAt = parking::kNear};
}

// Buttons are transparent by default and take the taps, while the skeleton one z higher shows the
// tool. They have no parked place of their own; the menu row has one.
Row toolButton(const char* picture, engine::Point place, std::uint8_t opacity = 0) {
    return {.kind = Kind::Button,
            .source = picture,
            .place = place,
            .pivot = layout::kLowerLeft,
            .z = kButtonZ,
            .opacity = opacity};
}

}  // namespace

void CommentTools::build(engine::Node& scene, const stream::StreamState& state, Taps taps) {
    const Row popup[] = {
        {.kind = Kind::Menu,
         .z = kButtonZ,
         .parked = layout::parkAt(kPopupAway),
         .startsParked = true},
        toolButton("Scene_Play/zhibo_img_stop1.png", {1096, 536}),
        toolButton("Scene_Play/zhibo_img_close.png", {1141, 623}, 255),
        toolButton("Scene_Play/zhibo_img_double1.png", {1094, 401}),
        toolButton("Scene_Play/zhibo_img_unknown1.png", {1099, 262}),
        toolButton("Scene_Play/zhibo_img_quarrel1.png", {1086, 132}),
        toolAnimation("zhibo_img_double1/zhibo_img_double1.json", {1124, 451}),
        toolAnimation("zhibo_img_quarrel1/zhibo_img_quarrel1.json", {1136, 192}),
        toolAnimation("zhibo_img_unknown1/zhibo_img_unknown1.json", kSureAnimationForFans),
        toolAnimation("zhibo_img_stop1/zhibo_img_stop1.json", {1131, 586}),
        allowance(state.banDoubleInt, {1155, 402}),
        allowance(state.banUnknownInt, {1155, 265}),
        allowance(state.banStopInt, {1155, 537}),
        allowance(state.banQuarrelInt, {1155, 137}),
        {.source = "Scene_Play/zhibo_bg_choose1.png",
         .place = {1050, 90},
         .pivot = layout::kLowerLeft,
         .z = kPanelZ,
         .parked = layout::parkAt(parking::kNear),
         .startsParked = true},
    };
    // Each callback is moved out of taps, which build() takes by value, and is bound to the button
    // with the given row index.
    pieces_ = stream_looks::buildTapped(scene, *this, popup,
                                        {{kMuteButton, std::move(taps.mute)},
                                         {kCloseButton, std::move(taps.close)},
                                         {kDoubleButton, std::move(taps.doubleGift)},
                                         {kSureButton, std::move(taps.sureGift)},
                                         {kQuarrelButton, std::move(taps.quarrel)}});
}

void CommentTools::open(bool forHater) {
    pieces_.show();
    // One node serves both kinds of row, so its place is set at every opening, after show();
    // otherwise it could keep the place of the row opened before.
    pieces_.node(kSureAnimation)
        ->setPosition(forHater ? kSureAnimationForHaters : kSureAnimationForFans);
}

void CommentTools::close() {
    pieces_.park();
}

void CommentTools::putAway() {
    close();
    // Must follow close(), which parks the panel at parking::kNear; in the reverse order the panel
    // would end up there and not at kPopupAway.
    pieces_.node(kToolPanel)->setPosition(kPopupAway);
}

void CommentTools::showAllowance(stream::Tool tool, long long left) {
    struct Label {
        stream::Tool tool;
        ToolRow row;
    };
    constexpr Label kLabels[] = {{stream::Tool::Mute, kMuteLeft},
                                 {stream::Tool::DoubleGift, kDoubleLeft},
                                 {stream::Tool::SureGift, kSureLeft},
                                 {stream::Tool::Quarrel, kQuarrelLeft}};
    for (const Label& label : kLabels) {
        // Changes only the text, not the place, so the number can be updated while the pop-up is
        // parked. A tool that is not in the table changes nothing.
        if (label.tool == tool) pieces_.label(label.row)->setText(std::to_string(left));
    }
}
