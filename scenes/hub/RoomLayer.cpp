/*
 * Leads the player from stream type to content group to item, then to a purchase panel or straight
 * into the play scene. Every piece is built once in init() and afterwards moved between its place
 * and a parking point; only the bar segments are created and removed as lists change.
 * selectCasterlevel says what the shared list buttons mean: 1 groups, 2 items. The static members
 * carry the selection and the trending bonus, so each step back must undo its share. Purchases
 * edit the save's copy in memory, then write it or restore it.
 */
#include "scenes/hub/RoomLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/graphics/FrameAnimation.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "engine/input/Touch.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "save/SaveStore.h"
#include "save/SlotView.h"
#include "scenes/hub/ContentCatalogue.h"
#include "scenes/hub/HubValues.h"
#include "ui/Parking.h"
#include "ui/Placement.h"
#include "ui/RoomTopLayer.h"
#include "ui/SceneId.h"
#include "ui/ToastLooks.h"

namespace {

using Row = layout::Row<RoomLayer>;
using engine::Point;

constexpr int kTopBarZ = -100;
constexpr const char* kFont = text::kRoundedFont;
constexpr float kCaptionSize = 62;
constexpr const char* kMenuBackground = "Scene_Room/room_bg_menu.png";
constexpr float kBackgroundHeight = 425;
constexpr const char* kListPicture = "common/common_btn2_0.png";
constexpr const char* kGreyPicture = "common/common_btn2_2.png";
constexpr const char* kPressedPicture = "common/common_btn2_1.png";
constexpr const char* kWidePicture = "common/common_btn4_0.png";
constexpr const char* kNarrowPicture = "common/common_btn3_0.png";
constexpr const char* kEmptySegment = "Scene_Room/zhibo_bar_skilled_0.png";
constexpr const char* kFilledSegment = "Scene_Room/zhibo_bar_skilled_1.png";
constexpr Point kBackPlace{1015, 157};
constexpr std::uint8_t kShown = 255;

// Group and item places: three columns and three rows, the last holding two.
constexpr int kColumns = 3;
constexpr float kGridX = 236;
constexpr float kGridY = 606.5f;
constexpr float kFlameX = 394;
constexpr float kFlameY = 683;
constexpr float kColumnStep = 380;
constexpr float kRowStep = 222;
// From the button's centre: for a button at (236, 606.5) the first segment lies at (86, 506.5) and
// the next 50 to the right.
constexpr Point kSegmentOffset{-150, -100};
constexpr float kSegmentStep = 50;
constexpr Point kOnlineBarStart{554, 533};
constexpr int kEmptySegmentZ = 5;
constexpr int kFilledSegmentZ = 6;

constexpr const char* kFireSheet = "effect_fire/effect_fire.plist";
constexpr int kFireFrames = 11;
constexpr float kFireFrameSeconds = 0.2f;

constexpr int kToastZ = 4;
constexpr int kToastLabelZ = 5;
// Rows of the pieces both purchase panels show.
enum PanelPiece { kPanelIcon = 0, kPanelPrice = 3, kPanelName = 4 };

// Places fill row by row: i = 4 is column 1, row 1, at (616, 384.5), and i = 7, the last, is at
// (616, 162.5).
Point gridPlace(int i) {
    return {kGridX + kColumnStep * static_cast<float>(i % kColumns),
            kGridY - kRowStep * static_cast<float>(i / kColumns)};
}

// The same grid as gridPlace(), moved 158 right and 76.5 up to a button's corner. It serves the
// type row as well as the item list.
Point flamePlace(int i) {
    return {kFlameX + kColumnStep * static_cast<float>(i % kColumns),
            kFlameY - kRowStep * static_cast<float>(i / kColumns)};
}

text::Style caption(float size = kCaptionSize) {
    return text::plain(kFont, size);
}

std::unique_ptr<engine::Action> fireAnimation() {
    // The sheet is loaded first because the frames are then asked for by name. Eleven frames of
    // 0.2 seconds make a loop of 2.2 seconds.
    engine::SpriteFrameCache::instance().loadSheet(kFireSheet);
    std::vector<std::string> names;
    for (int i = 0; i < kFireFrames; ++i)
        names.push_back("effect_fire" + std::to_string(i) + ".png");
    return engine::repeatForever(engine::FrameAnimation::fromSheetFrames(names, kFireFrameSeconds));
}

float halfWidth() {
    return engine::Director::instance().visibleSize().width / 2;
}

Point toastPlace() {
    return {halfWidth(), toast_looks::kHeight};
}

}  // namespace

// These members are static and outlive any one layer, so a value stays until something sets it
// again.
void RoomLayer::resetStatics() {
    selectCasterlevel = 0;
    selectCasterType = 0;
    selectcst1 = 0;
    selectcst2 = 0;
    isFire = 0;
    fireA1 = 0;
    fireA2 = 0;
    fireB1 = 0;
    goLayerInt = 0;
}

std::shared_ptr<RoomLayer> RoomLayer::create(SaveStore& hubSave) {
    return engine::makeNode<RoomLayer>(hubSave);
}

bool RoomLayer::init() {
    if (!Layer::init()) return false;
    topBar_ = add(RoomTopLayer::create(save_), kTopBarZ);
    isFire = 0;
    background_ =
        add(placement::pictureAt(kMenuBackground, parking::kMiddle, placement::kCentre), 0);
    // A selection left by an earlier layer would otherwise give the list buttons a meaning before
    // any type was chosen.
    selectCasterlevel = 0;
    selectCasterType = 0;
    selectcst1 = 0;
    selectcst2 = 0;
    engine::reseedFromClock();
    buildFlames();
    buildTypeRow();
    buildPanels();
    buildLists();
    return true;
}

// Without a current slot the callers get an empty dictionary, so their reads find nothing and need
// no null check. It is emptied on each such call, so that a write to it does not show up in the
// next one, and it is not part of the save.
engine::Value& RoomLayer::slot() {
    static engine::Value none;
    engine::Value* current = save_.editCurrentSlot();
    if (current != nullptr) return *current;
    none = engine::Value(engine::ValueDict{});
    return none;
}

void RoomLayer::buildFlames() {
    std::unique_ptr<engine::Action> fire = fireAnimation();
    // Each flame runs its own clone of the animation. The first two mark trending types, the third
    // the trending item.
    for (auto& flame : flames_) {
        flame = add(placement::pictureAt(kListPicture, parking::kMiddle, placement::kCentre), 5);
        flame->run(fire->clone());
    }
}

void RoomLayer::buildTypeRow() {
    using MemberTap = void (RoomLayer::*)(engine::MenuItem*);
    struct TypeButton {
        MemberTap onTap;
        Point place;
        const char* label;
        Point labelPlace;
        // Chooses the pictures only. The tap is connected either way, and the two types without
        // content have empty tap methods.
        bool hasContent;
    };
    static constexpr TypeButton kTypes[] = {
        {&RoomLayer::casterType1, {236, 604}, "单机游戏", {236, 607}, true},
        {&RoomLayer::casterType2, {621, 604}, "网络游戏", {621, 604}, true},
        {&RoomLayer::casterType3, {1003, 604}, "k歌之王", {1003, 604}, true},
        {&RoomLayer::casterType4, {235, 382}, "劲爆热舞", {235, 382}, true},
        {&RoomLayer::casterType5, {624, 382}, "美食鉴赏", {624, 382}, false},
        {&RoomLayer::casterType6, {1013, 382}, "直播带货", {1013, 382}, false},
    };
    // The menu is built at (0, 0), so the buttons' places are also their places on the layer;
    // showing the row means moving the menu back to exactly that point.
    std::vector<Row> rows{{.kind = layout::Kind::Menu, .place = {0, 0}, .z = 2}};
    for (const TypeButton& type : kTypes) {
        rows.push_back({.kind = layout::Kind::Button,
                        .source = type.hasContent ? kListPicture : kGreyPicture,
                        .place = type.place,
                        .onTap = type.onTap,
                        .pressed = type.hasContent ? kPressedPicture : kGreyPicture});
    }
    rows.push_back({.kind = layout::Kind::Button,
                    .source = kWidePicture,
                    .place = {832, 80},
                    .pivot = layout::kLowerLeft,
                    .onTap = &RoomLayer::backItem,
                    .pressed = kWidePicture});
    layout::Placed typeRow = layout::build(*this, rows);
    typeMenu_ = typeRow.menu(0);
    typeMenu_->setPosition(parking::kNear);

    for (const TypeButton& type : kTypes) {
        auto label = placement::labelAt(type.label, caption(), type.labelPlace, placement::kCentre);
        // The captions stay in place and are hidden by opacity, unlike the menu, which is parked.
        // Whoever moves the menu must also set the captions.
        label->setOpacity(0);
        typeLabels_.push_back(add(std::move(label), 2));
    }
    auto back = placement::labelAt("返  回", caption(), kBackPlace, placement::kCentre);
    back->setOpacity(0);
    // One caption serves two back buttons, the type row's and the upper menu's, which share this
    // spot; depth 6 keeps it above both.
    backLabel_ = add(std::move(back), 6);

    const Row up[] = {
        {.kind = layout::Kind::Menu, .place = {0, 0}, .z = 5},
        {.kind = layout::Kind::Button,
         .source = kWidePicture,
         .place = kBackPlace,
         .onTap = &RoomLayer::allBackItem,
         .pressed = kWidePicture},
    };
    upMenu_ = layout::build(*this, up).menu(0);
    upMenu_->setPosition(parking::kMiddle);
}

void RoomLayer::buildLists() {
    auto listener = engine::TouchListener::create();
    // Claims the touch only when it starts inside the button, edges included; the location is
    // first turned into the button's own coordinates.
    listener->onBegan = [](const engine::Touch& touch, engine::TouchEvent& event) {
        engine::Node* button = event.currentTarget();
        const Point local = button->toLocal(touch.location);
        const engine::Size size = button->size();
        return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
    };
    // The lift is not tested against the button's area, so a touch that began on a button counts
    // wherever the finger leaves. The place is found by comparing the button itself, as the
    // listener carries no index.
    listener->onEnded = [this](const engine::Touch&, engine::TouchEvent& event) {
        for (std::size_t i = 0; i < kPlaces; ++i) {
            if (listButtons_[i] == event.currentTarget()) tapList(i);
        }
    };
    // The same buttons and labels show groups and later items, so kPlaces is the most that either
    // list can show.
    for (std::size_t i = 0; i < kPlaces; ++i) {
        listButtons_[i] =
            add(placement::pictureAt(kListPicture, parking::kMiddle, placement::kCentre), 4);
        listButtons_[i]->addTouchListener(listener->clone());
        listLabels_[i] =
            add(placement::labelAt("", caption(), parking::kMiddle, placement::kCentre), 5);
    }
}

void RoomLayer::buildPanels() {
    const auto overlayToast = [this](Toast::Look look) {
        look.labelZ = kToastLabelZ;
        return Toast(*this, look);
    };
    // Both toasts belong to this layer and lie at depth 4 with their text at 5, so the result of a
    // purchase appears here.
    successToast_ = overlayToast(toast_looks::success(kToastZ, parking::kFar));
    failureToast_ = overlayToast(toast_looks::failure(kToastZ, parking::kFar));

    text::Style name = text::plain(kFont, 46);
    name.outline = text::Outline{{65, 89, 142, 255}, 3};
    const auto parked = layout::parkAt(parking::kMiddle);
    const auto piece = [&](const char* picture, Point place) {
        return Row{
            .source = picture, .place = place, .z = 5, .parked = parked, .startsParked = true};
    };
    const auto label = [&](const char* content, Point place, text::Style style) {
        return Row{.kind = layout::Kind::Label,
                   .source = content,
                   .place = place,
                   .z = 6,
                   .parked = parked,
                   .style = style,
                   .startsParked = true};
    };
    const auto menu = [&] {
        return Row{.kind = layout::Kind::Menu,
                   .place = {0, 0},
                   .z = 5,
                   .parked = parked,
                   .startsParked = true};
    };
    const auto button = [](const char* picture, Point place,
                           void (RoomLayer::*onTap)(engine::MenuItem*)) {
        return Row{.kind = layout::Kind::Button,
                   .source = picture,
                   .place = place,
                   .onTap = onTap,
                   .pressed = picture};
    };
    // The frames first: the icon, price and name that serve both panels lie on them.
    singlePanel_ = layout::build(*this, {piece("Scene_Room/zhibo_img_bygame11.png", {600, 742})});
    onlinePanel_ = layout::build(*this, {piece("Scene_Room/zhibo_img_kryptonite.png", {600, 742})});
    const Row shared[] = {
        piece("gameicon/olgame1.png", {338, 472}),
        piece("Scene_Room/common_bg_game.png", {338, 472}),
        piece("Scene_Room/zhibo_bg_bymoney.png", {695, 437}),
        label("", {730, 436}, caption()),
        label("", {618, 638}, name),
    };
    panelPieces_ = layout::build(*this, shared);
    const Row single[] = {
        menu(),
        button(kNarrowPicture, {374, 179}, &RoomLayer::singleGameBack),
        button(kPressedPicture, {883, 179}, &RoomLayer::singleGameBuy),
        label("购  买", {883, 179}, caption()),
        label("返  回", {374, 179}, caption()),
    };
    // Appended to the frame built earlier, so one show() or park() moves the frame, buttons and
    // captions of this panel together. The pieces both panels use stay apart in panelPieces_.
    singlePanel_.append(layout::build(*this, single));
    const Row online[] = {
        menu(),
        button(kPressedPicture, {1010, 179}, &RoomLayer::onlineGameBuy),
        button(kNarrowPicture, {240, 179}, &RoomLayer::onlineGameBack),
        button(kWidePicture, {624, 179}, &RoomLayer::onlineGameGo),
        label("购  买", {1010, 179}, caption()),
        label("返  回", {240, 179}, caption()),
        label("开始直播", {637, 179}, caption()),
    };
    onlinePanel_.append(layout::build(*this, online));
}

void RoomLayer::setTypeLabelsOpacity(std::uint8_t opacity) {
    for (engine::Label* label : typeLabels_) label->setOpacity(opacity);
}

// The first two trending types of `fireList`, in code order; a list with fewer leaves the
// missing flames parked.
void RoomLayer::placeTypeFlames(TypeRowFrom from) {
    // A fireList of 0, 1, 0, 1 gives fireA1 = 1 and fireA2 = 3, with flames at (774, 683) and
    // (394, 461).
    std::vector<int> trending;
    const engine::Value& fire = slot()[keys::kFireList];
    for (int i = 0; i < content::kStreamTypes; ++i) {
        if (fire.at(static_cast<std::size_t>(i)).asInt() != 1) continue;
        if (from == TypeRowFrom::GroupGrid) {
            engine::log("%d    火", i);
        } else {
            engine::log("%d火", i);
        }
        trending.push_back(i);
    }
    // Both flames are parked before being placed, so a flame from an earlier list does not stay
    // when fewer types are trending.
    flames_[0]->setPosition(parking::kNear);
    flames_[1]->setPosition(parking::kNear);
    // -1 stands for no trending type: the flame stays parked.
    fireA1 = trending.size() > 0 ? trending[0] : -1;
    fireA2 = trending.size() > 1 ? trending[1] : -1;
    if (trending.size() < 2) engine::log("fewer than two trending stream types today");
    if (fireA1 >= 0) flames_[0]->setPosition(flamePlace(fireA1));
    if (fireA2 >= 0) flames_[1]->setPosition(flamePlace(fireA2));
}

void RoomLayer::open() {
    // Stays 1 while the player moves between types, groups and items; backItem() sets it back to
    // 0.
    goLayerInt = 1;
    showTypeRow(TypeRowFrom::Chair);
}

// Does not touch selectCasterlevel; allBackItem() sets it to 0 before coming here, and it is 0
// after init().
void RoomLayer::showTypeRow(TypeRowFrom from) {
    typeMenu_->setPosition(0, 0);
    background_->setPosition(halfWidth(), kBackgroundHeight);
    setTypeLabelsOpacity(kShown);
    backLabel_->setOpacity(kShown);
    placeTypeFlames(from);
}

void RoomLayer::casterType1(engine::MenuItem*) {
    chooseType(content::kSinglePlayer);
}
void RoomLayer::casterType2(engine::MenuItem*) {
    chooseType(content::kOnline);
}
void RoomLayer::casterType3(engine::MenuItem*) {
    chooseType(content::kKaraoke);
}
void RoomLayer::casterType4(engine::MenuItem*) {
    engine::log("跳舞");
    chooseType(content::kDance);
}
void RoomLayer::casterType5(engine::MenuItem*) {}
void RoomLayer::casterType6(engine::MenuItem*) {}

void RoomLayer::chooseType(int type) {
    selectCasterType = type;
    selectCasterlevel = 1;
    // The first part of the trending bonus; startStream() may add the second. A trending type with
    // its trending item, starting from 0, gives 2.
    if (type == fireA1 || type == fireA2) ++isFire;
    // Reads selectCasterType, so the type must be stored first.
    showGroups();
    setTypeLabelsOpacity(0);
    typeMenu_->setPosition(parking::kNear);
    flames_[0]->setPosition(parking::kNear);
    flames_[1]->setPosition(parking::kNear);
    upMenu_->setPosition(0, 0);
}

// Only the first eight groups have a place.
void RoomLayer::showGroups() {
    const engine::Value& groups = content::groupsOf(slot(), selectCasterType);
    const std::size_t shown = content::shownCount(groups);
    for (std::size_t i = 0; i < kPlaces; ++i) {
        // Places beyond the list are parked, so a type with three groups leaves buttons 3 to 7 out
        // of reach.
        const Point place = i < shown ? gridPlace(static_cast<int>(i)) : parking::kMiddle;
        listButtons_[i]->setPosition(place);
        listLabels_[i]->setPosition(place);
        if (i < shown) listLabels_[i]->setText(groups.at(i)[keys::kCasterTypeName].asString());
    }
}

// Adds bar segments without removing old ones and moves the third flame only when an item is
// trending. Callers must therefore come here with the segments cleared and the flame parked.
void RoomLayer::drawItems() {
    const engine::Value& items =
        content::groupOf(slot(), selectCasterType, selectcst1)[keys::kGroupItems];
    const std::size_t shown = content::shownCount(items);
    // Cleared for each list, because fireB1 keeps its number from the list before.
    listHasTrending_ = false;
    for (std::size_t a = 0; a < kPlaces; ++a) {
        if (a >= shown) {
            listButtons_[a]->setPosition(parking::kMiddle);
            listLabels_[a]->setPosition(parking::kMiddle);
            continue;
        }
        const engine::Value& item = items.at(a);
        const Point place = gridPlace(static_cast<int>(a));
        listButtons_[a]->setPosition(place);
        listLabels_[a]->setPosition(place);
        listLabels_[a]->setText(item[keys::kCasterName].asString());
        if (content::isTrending(item)) {
            listHasTrending_ = true;
            // If several shown items were trending, the last would win, both for the flame and for
            // the bonus.
            fireB1 = static_cast<int>(a);
            engine::log("小火苗 %d", fireB1);
            flames_[2]->setPosition(flamePlace(fireB1));
        }
        // The picture is set for each shown item, since the button may still wear the grey one
        // from an earlier list.
        listButtons_[a]->setTexture(engine::TextureCache::instance().load(
            content::isLocked(item) ? kGreyPicture : kListPicture));
        drawBar(item, place + kSegmentOffset, kSegmentStep);
    }
}

void RoomLayer::drawBar(const engine::Value& item, Point first, float step) {
    // Each segment is added to the layer and remembered in segments_, which is how clearSegments()
    // finds it again.
    const auto segmentAt = [&](long long k, const char* picture, int z) {
        const Point place{first.x + step * static_cast<float>(k), first.y};
        segments_.push_back(add(placement::pictureAt(picture, place, placement::kCentre), z));
    };
    for (long long k = 0; k < content::barSegments(item); ++k)
        segmentAt(k, kEmptySegment, kEmptySegmentZ);
    // Filled segments lie over the empty ones at a higher depth instead of replacing them: a bar
    // of 5 with 3 filled uses 8 sprites.
    for (long long k = 0; k < content::filledSegments(item); ++k) {
        segmentAt(k, kFilledSegment, kFilledSegmentZ);
    }
}

void RoomLayer::clearSegments() {
    for (engine::Sprite* segment : segments_) segment->removeFromParent();
    // The pointers go together with the sprites, so a second call finds nothing to remove.
    segments_.clear();
}

void RoomLayer::tapList(std::size_t button) {
    const int r = static_cast<int>(button);
    if (selectCasterlevel == 1) {
        // Stored before drawItems(), which looks up the group through it. The level changes last,
        // so the next tap on the same buttons picks an item.
        selectcst1 = r;
        drawItems();
        selectCasterlevel = 2;
        return;
    }
    if (selectCasterlevel != 2) return;
    selectcst2 = r;
    const engine::Value& item = content::itemOf(slot(), selectCasterType, selectcst1, r);
    // Online items open their panel whether locked or not, because levels are bought there and the
    // stream starts from it.
    if (selectCasterType == content::kOnline) {
        openPanel(true);
    } else if (!content::isLocked(item)) {
        startStream();
    } else {
        // Only single-player items have a panel to unlock them; a locked item of another type just
        // leaves a log line.
        if (selectCasterType == content::kSinglePlayer) openPanel(false);
        engine::log("灰");
    }
}

void RoomLayer::startStream() {
    // A list without a trending item gives no item bonus, whatever an earlier list left in fireB1.
    if (listHasTrending_ && selectcst2 == fireB1) ++isFire;
    RoomTopLayer::isHeadAble = 1;
    exit_.immediately(SceneId::Play);
}

void RoomLayer::backItem(engine::MenuItem*) {
    goLayerInt = 0;
    typeMenu_->setPosition(parking::kNear);
    flames_[0]->setPosition(parking::kNear);
    flames_[1]->setPosition(parking::kNear);
    setTypeLabelsOpacity(0);
    backLabel_->setOpacity(0);
    background_->setPosition(parking::kMiddle);
    // Leaving the type row drops any bonus, so the next visit counts from 0.
    isFire = 0;
}

// Goes back one step: from items to groups, where the type's bonus stays because the type is still
// chosen, or from groups to types, where it is dropped.
void RoomLayer::allBackItem(engine::MenuItem*) {
    if (selectCasterlevel == 2) {
        selectCasterlevel = 1;
        // showGroups() does not set pictures, so without this a group would keep the grey picture
        // of a locked item shown on the same button.
        for (engine::Sprite* button : listButtons_) {
            button->setTexture(engine::TextureCache::instance().load(kListPicture));
        }
        showGroups();
        for (engine::Sprite* flame : flames_) flame->setPosition(parking::kNear);
        typeMenu_->setPosition(parking::kNear);
        upMenu_->setPosition(0, 0);
        clearSegments();
        return;
    }
    selectCasterlevel = 0;
    // chooseType() adds the bonus again on the next choice; without the reset, entering a trending
    // type twice would count it twice.
    isFire = 0;
    for (std::size_t i = 0; i < kPlaces; ++i) {
        listButtons_[i]->setPosition(parking::kMiddle);
        listLabels_[i]->setPosition(parking::kMiddle);
    }
    showTypeRow(TypeRowFrom::GroupGrid);
    upMenu_->setPosition(parking::kNear);
}

void RoomLayer::openPanel(bool online) {
    // The whole list is parked and its segments removed, as the panel takes its place.
    // selectCasterlevel stays 2, so after closing, the buttons mean items again.
    for (std::size_t i = 0; i < kPlaces; ++i) {
        listButtons_[i]->setPosition(parking::kMiddle);
        listLabels_[i]->setPosition(parking::kMiddle);
    }
    for (engine::Sprite* flame : flames_) flame->setPosition(parking::kNear);
    typeMenu_->setPosition(parking::kMiddle);
    upMenu_->setPosition(parking::kNear);
    setTypeLabelsOpacity(0);
    backLabel_->setOpacity(0);
    clearSegments();

    layout::Placed& panel = online ? onlinePanel_ : singlePanel_;
    const engine::Value& item = content::itemOf(slot(), selectCasterType, selectcst1, selectcst2);
    // The shared pieces still hold the last item shown, so icon, price and name are filled before
    // they move into view.
    panelPieces_.picture(kPanelIcon)
        ->setTexture(engine::TextureCache::instance().load(item[keys::kCasterImg].asString()));
    panelPieces_.label(kPanelPrice)->setText(shownFigure(item[keys::kGamePrice]));
    panelPieces_.label(kPanelName)->setText(item[keys::kCasterName].asString());
    panelPieces_.show();
    panel.show();
    if (online) drawBar(item, kOnlineBarStart, kSegmentStep);
}

// Parks both panels, so the caller need not know which was open. It does not bring the list back:
// the callers run drawItems() for that.
void RoomLayer::closePanel() {
    panelPieces_.park();
    singlePanel_.park();
    onlinePanel_.park();
    upMenu_->setPosition(0, 0);
    backLabel_->setOpacity(kShown);
}

void RoomLayer::showMoney() {
    if (topBar_ != nullptr) topBar_->showSlot(currentSlot(save_));
}

// A purchase whose write failed is taken back in the copy, so the screen never shows what the
// file does not hold.
bool RoomLayer::saved(const engine::Value& before) {
    if (save_.write()) return true;
    engine::log("the purchase could not be saved; taken back");
    // Replaces the whole root, so a pointer or reference to an item taken before this call must
    // not be used after it.
    save_.root() = before;
    // The callers have already shown the money after the purchase, so the restored sum must be
    // shown again.
    showMoney();
    failureToast_.show(toast_looks::kNotBoughtText, toastPlace());
    return false;
}

void RoomLayer::singleGameBuy(engine::MenuItem*) {
    // Taken before anything is edited, since saved() restores exactly this state when the write
    // fails.
    const engine::Value before = save_.root();
    engine::Value* item = content::editItem(slot(), selectCasterType, selectcst1, selectcst2);
    if (item == nullptr) return;
    // A refusal leaves the panel open, so the player can still go back from it.
    if (content::buySingleGame(slot(), *item) == content::Purchase::TooPoor) {
        failureToast_.show("金钱不足", toastPlace());
        return;
    }
    showMoney();
    if (!saved(before)) return;
    // Reads the items from the slot again, so the list shows what the purchase changed.
    // openPanel() has already cleared the old segments and the single-player panel draws none.
    drawItems();
    closePanel();
    successToast_.show("解锁成功!", toastPlace());
}

void RoomLayer::singleGameBack(engine::MenuItem*) {
    drawItems();
    closePanel();
}

// Unlike the single-player purchase, this one leaves the panel open, so several levels can be
// bought in a row.
void RoomLayer::onlineGameBuy(engine::MenuItem*) {
    const engine::Value before = save_.root();
    engine::Value* item = content::editItem(slot(), selectCasterType, selectcst1, selectcst2);
    if (item == nullptr) return;
    switch (content::buyOnlineLevel(slot(), *item)) {
        case content::Purchase::TooPoor:
            failureToast_.show("金钱不足!", toastPlace());
            return;
        case content::Purchase::Full:
            failureToast_.show("账号等级已满!", toastPlace());
            return;
        case content::Purchase::Bought:
            break;
    }
    showMoney();
    if (!saved(before)) return;
    // The old bar goes first, or the new segments would be stacked on it. The item is then looked
    // up afresh for its new level.
    clearSegments();
    drawBar(content::itemOf(slot(), selectCasterType, selectcst1, selectcst2), kOnlineBarStart,
            kSegmentStep);
    successToast_.show("氪金成功!", toastPlace());
}

void RoomLayer::onlineGameBack(engine::MenuItem*) {
    // The order matters: the panel's bar must go before drawItems() adds the list's bars, as both
    // live in segments_ and a later clear would remove the new ones too.
    clearSegments();
    drawItems();
    closePanel();
}

void RoomLayer::onlineGameGo(engine::MenuItem*) {
    // The item is the one tapList() left in selectcst2; opening the panel and buying levels do not
    // change it.
    startStream();
}
