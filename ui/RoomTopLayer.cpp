/*
 * Turns one save slot into rows of pictures and labels, has the layout code build them as children
 * of the bar, and keeps handles to those that change later. init() drives the build in order: the
 * backdrop unless isScene is 1, then the figures, then the portrait button. Building the figures
 * also fills columns_, which pairs each changing label with the width it may take. Later text
 * changes go through show(), which looks the label up there and rescales it, so the label handles
 * and columns_ are usable only after init() has succeeded.
 */
#include "ui/RoomTopLayer.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "save/Slot.h"
#include "save/SlotView.h"
#include "ui/DayPictures.h"
#include "ui/DesignCanvas.h"
#include "ui/Layout.h"
#include "ui/Pictures.h"
#include "ui/SceneChange.h"

namespace {

using canvas::fromTop;
using layout::kCentre;
using layout::kTopLeft;
using layout::kTopMiddle;
using Row = layout::Row<RoomTopLayer>;

// Used with a lower-left pivot, so this places the bottom edge of the backdrop and the picture
// extends upwards from it.
constexpr float kBackdropDrop = 719;
constexpr int kLabelZ = 2;
constexpr int kPortraitMenuZ = 20;
constexpr std::uint8_t kHidden = 0;
constexpr std::uint8_t kShown = 255;

// The width of each figure's column, in design points. Money and stamina start at 340 and end
// before the audience caption at 625; the audience figure, centred at 721, stays right of them; the
// fans stay between the separators (measured when built); the hour starts at 1106 and the day is
// centred at 1131, both within the canvas's right edge.
constexpr float kEdgeMargin = 10;
constexpr float kPlateFigureWidth = 625 - kEdgeMargin - 340;
// A centred label grows equally both ways, so its width is twice the room on its tighter side: the
// money column ends at 340 + 275 = 615, 721 - 615 = 106, doubled is 212. The figure then reaches
// 827 at most, short of the separator centred at 852.
constexpr float kAudienceWidth = 2 * (721 - (340 + kPlateFigureWidth));
constexpr float kHourWidth = canvas::kDesignSize.width - kEdgeMargin - 1106;
constexpr float kDayWidth = 2 * (canvas::kDesignSize.width - kEdgeMargin - 1131);

// Same order as the backdrops: morning, afternoon, night. The moon is listed twice because
// afternoon and night share it.
constexpr DayPictures kSky{"Scene_Room/room_img_sun.png", "Scene_Room/dating_moon.png",
                           "Scene_Room/dating_moon.png"};

Row figure(std::string text, engine::Point place, engine::Point pivot, float size) {
    return {.kind = layout::Kind::Label,
            .source = std::move(text),
            .place = place,
            .pivot = pivot,
            .z = kLabelZ,
            .style = text::plain(text::kBlackFont, size)};
}

// The rows of the bar, in the order they are added; the handles are found by these positions.
enum FigureRow {
    // Positions count from 0 in the list figureRows() returns. Adding, removing or moving a row
    // there shifts the later ones, and the compiler does not notice, so both must change together.
    kPowerIconRow = 4,
    kPowerGlowRow = 5,
    kMoneyRow = 7,
    kPowerRow = 8,
    kPeopleRow = 10,
    kFansRow = 12,
    kLeftSeparatorRow = 13,
    kRightSeparatorRow = 14,
    kHourRow = 15,
    kDayRow = 16,
};

// The glow sits exactly over the power icon, one z higher, and starts transparent, so raising its
// opacity is enough to show it.
std::vector<Row> figureRows(const SlotView& slot) {
    return {
        {.source = "Scene_Room/room_img_jinbi.png",
         .place = fromTop(242, 111),
         .pivot = kTopLeft,
         .z = 1},
        {.source = "Scene_Room/room_di_shuzi.png", .place = fromTop(329, 126), .pivot = kTopLeft},
        {.source = kSky.at(slot.hour()), .place = fromTop(1038, 132), .pivot = kTopLeft, .z = 2},
        {.source = "Scene_Room/room_di_tubiao.png", .place = fromTop(284, 248)},
        {.source = "Scene_Room/room_img_powers.png", .place = fromTop(284, 248), .z = 1},
        {.source = "Scene_Room/room_img_powerh.png",
         .place = fromTop(284, 248),
         .z = 2,
         .opacity = kHidden},
        {.source = "Scene_Room/room_di_shuzi.png", .place = fromTop(329, 222), .pivot = kTopLeft},
        figure(slot.moneyText(), fromTop(340, 138), kTopLeft, 40),
        figure(slot.staminaText(), fromTop(340, 232), kTopLeft, 45),
        figure("直播间人数", fromTop(625, 141), kTopLeft, 40),
        figure(slot.bestAudienceText(), fromTop(721, 214), kTopMiddle, 40),
        figure("粉丝", fromTop(900, 141), kTopLeft, 40),
        figure(std::to_string(slot.fansTotal()), fromTop(938, 214), kTopMiddle, 40),
        {.source = "Scene_Room/room_img_shuxian.png", .place = fromTop(852, 194), .z = 2},
        {.source = "Scene_Room/room_img_shuxian.png", .place = fromTop(1024, 194), .z = 2},
        figure(slot::hourText(slot.time()), fromTop(1106, 147), kTopLeft, 35),
        figure(slot::dayText(slot.time()), fromTop(1131, 217), kTopMiddle, 35),
        {.source = pictures::kPortraitFrame, .place = fromTop(127, 187), .z = 1},
    };
}

}  // namespace

std::shared_ptr<RoomTopLayer> RoomTopLayer::create() {
    return engine::makeNode<RoomTopLayer>();
}

// Only the address is kept, so `hostSave` must stay alive until init() has finished with it.
std::shared_ptr<RoomTopLayer> RoomTopLayer::create(const SaveStore& hostSave) {
    return engine::makeNode<RoomTopLayer>(&hostSave);
}

RoomTopLayer::~RoomTopLayer() = default;

// Both flags are shared by all bars and outlive them. isScene matters only while a bar is being
// built; isHeadAble is read at each tap, so changing it affects a bar already on screen.
void RoomTopLayer::resetStatics() {
    isScene = 0;
    isHeadAble = 0;
}

bool RoomTopLayer::init() {
    if (!Layer::init()) return false;
    // A copy of its own only when the host has none to lend; either way none is kept once built.
    SaveStore own;
    if (hostSave_ == nullptr) own.read();
    const SaveStore& save = hostSave_ != nullptr ? *hostSave_ : own;
    // `save` already refers to the chosen object, so the rest of the build still works, while no
    // pointer remains to a copy the host may later change or destroy.
    hostSave_ = nullptr;
    engine::log("122312%d", isScene);
    const SlotView slot = currentSlot(save);
    if (isScene != 1) buildBackdrop(slot.hour());
    buildFigures(slot);
    buildPortrait(save, slot);
    return true;
}

// Builds all three pictures in the same place and makes only the one for the current phase opaque,
// so changing the phase later needs only opacities, not a new picture.
void RoomTopLayer::buildBackdrop(int hour) {
    const slot::DayPhase phase = slot::dayPhaseAt(hour);
    struct Backdrop {
        // A pointer to member lets one loop fill three differently named handles.
        engine::Sprite* RoomTopLayer::*handle;
        slot::DayPhase shownIn;
    };
    constexpr DayPictures kBackdrops{pictures::kTopMorning, pictures::kTopAfternoon,
                                     pictures::kTopNight};
    const Backdrop backdrops[] = {
        {&RoomTopLayer::bgMorning, slot::DayPhase::Morning},
        {&RoomTopLayer::bgAfternoon, slot::DayPhase::Afternoon},
        {&RoomTopLayer::bgNight, slot::DayPhase::Night},
    };
    for (const Backdrop& backdrop : backdrops) {
        const Row row{.source = kBackdrops.of(backdrop.shownIn),
                      .place = fromTop(0, kBackdropDrop),
                      .pivot = layout::kLowerLeft,
                      .opacity = backdrop.shownIn == phase ? kShown : kHidden};
        // Each call builds a single row, so its picture is at position 0.
        this->*backdrop.handle = layout::build(*this, std::span(&row, 1)).picture(0);
    }
}

void RoomTopLayer::buildFigures(const SlotView& slot) {
    const layout::Placed figures = layout::build(*this, figureRows(slot));
    powerIcon = figures.picture(kPowerIconRow);
    powerGlow = figures.picture(kPowerGlowRow);
    moneyLabel = figures.label(kMoneyRow);
    powerLabel = figures.label(kPowerRow);
    peopleLabel = figures.label(kPeopleRow);
    fansLabel = figures.label(kFansRow);
    hourLabel = figures.label(kHourRow);
    dayLabel = figures.label(kDayRow);
    const engine::Sprite* left = figures.picture(kLeftSeparatorRow);
    const engine::Sprite* right = figures.picture(kRightSeparatorRow);
    // The fans' column is the gap between the separators' inner edges, taking position() as each
    // picture's centre. If the pictures were 12 wide: (1024 - 6) - (852 + 6) = 160. The label is
    // centred at 938, halfway between them, so it can use the full gap.
    const float fansWidth = (right->position().x - right->size().width / 2) -
                            (left->position().x + left->size().width / 2);
    columns_ = {{moneyLabel, kPlateFigureWidth}, {powerLabel, kPlateFigureWidth},
                {peopleLabel, kAudienceWidth},   {fansLabel, fansWidth},
                {hourLabel, kHourWidth},         {dayLabel, kDayWidth}};
    // The first texts were set by the layout, not by show(), so they still have to be fitted here.
    for (const Column& column : columns_) fit(column);
}

void RoomTopLayer::showFans(long long total) {
    show(fansLabel, std::to_string(total));
}

// `figure` must not be null. The text is set before fitting because the width is measured from the
// new text; a label without an entry in columns_ gets its text but no scaling.
void RoomTopLayer::show(engine::Label* figure, std::string text) {
    figure->setText(std::move(text));
    for (const Column& column : columns_) {
        if (column.figure == figure) fit(column);
    }
}

// A long figure is scaled down to its column instead of running into its neighbours, never cut.
void RoomTopLayer::fit(const Column& column) {
    const float width = column.figure->size().width;
    // The scale is worked out afresh each time, so a label returns to full size when its text gets
    // shorter: 330 wide in a 275 column gives about 0.83, then 200 wide gives 1 again. This relies
    // on size() being the unscaled width. A column of zero or negative width leaves the label at
    // full size.
    column.figure->setScale(column.width > 0 && width > column.width ? column.width / width : 1.0f);
}

// The slot's character number is the index into the person table, and that entry names the
// picture. The button shares its place with the portrait frame from figureRows() and lies above it
// through its higher z.
void RoomTopLayer::buildPortrait(const SaveStore& save, const SlotView& slot) {
    const engine::Value& person =
        save[keys::kPersonData].at(static_cast<std::size_t>(slot.character()));
    const std::string portrait = person[keys::kPersonIcon].asString();
    const Row button{.kind = layout::Kind::Button,
                     .source = portrait,
                     .place = fromTop(127, 187),
                     .z = kPortraitMenuZ,
                     .onTap = &RoomTopLayer::goDetails};
    layout::build(*this, std::span(&button, 1));
}

// Only these four labels change; the sun or moon and the backdrop keep the hour the bar was built
// with.
void RoomTopLayer::showSlot(const SlotView& slot) {
    show(moneyLabel, slot.moneyText());
    show(powerLabel, slot.staminaText());
    show(hourLabel, slot::hourText(slot.time()));
    show(dayLabel, slot::dayText(slot.time()));
}

void RoomTopLayer::goDetails(engine::MenuItem*) {
    if (isHeadAble == 1) return;
    // With no second argument, immediately() also releases the cached textures before the scene is
    // replaced.
    scene_change::immediately(scene_change::to(SceneId::Details));
}
