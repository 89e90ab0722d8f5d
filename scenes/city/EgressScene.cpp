/*
 * Builds a town map wider than the screen from one table of places and sends the player to the
 * place tapped. addPlaces turns the table into a menu of buttons plus separately tracked name
 * tags, and dragBy shifts map, overlay, menu and tags by one clamped offset. The working button
 * handlers pass their table entry to go, which either leaves the scene or flashes the closed
 * notice. Whether it is night is decided once, in addOverlay during setup, and go reads the result
 * from the static isClose.
 */
#include "scenes/city/EgressScene.h"

#include <algorithm>
#include <optional>

#include "engine/actions/Actions.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/Touch.h"
#include "engine/ui/Menu.h"
#include "save/Slot.h"
#include "save/SlotView.h"
#include "ui/Parking.h"
#include "ui/Toast.h"

// Where a button stands at offset 0, its name tag (none for the supermarket), where it leads (none:
// the button does nothing) and whether it closes at night.
struct EgressScene::Place {
    void (EgressScene::*handler)(engine::MenuItem*);
    const char* picture;
    engine::Point at;
    const char* tag;
    engine::Point tagAt;
    // go dereferences this without a check, so an entry that leaves it empty needs a handler that
    // does not call go, as supermarketItem does not.
    std::optional<SceneId> destination;
    bool closesAtNight;
};

namespace {

constexpr int kMapZ = 0;
constexpr int kMenuZ = 1;
constexpr int kDecorZ = 2;
// Above the map, the buttons and the decor but below the tags and the notice, so the evening and
// night pictures do not cover those two.
constexpr int kOverlayZ = 3;
constexpr int kTagZ = 10;
constexpr int kNoticeZ = 10;
constexpr int kLoadingAnimationZ = 0;

constexpr const char* kEveningOverlay = "goOut_Scene/goout_afternoon.png";
constexpr const char* kNightOverlay = "goOut_Scene/goout_night.png";
constexpr const char* kMapPicture = "goOut_Scene/goout_bg2.png";
constexpr const char* kDecorPicture = "goOut_Scene/goout_img_kk.png";
constexpr const char* kNoticePicture = "Out_Scene/goout_bg_text.png";
constexpr engine::Point kDecorPlace{1116, 115};
constexpr float kNoticeParkedBelow = -8724;
constexpr float kNoticeHold = 0.5f;

constexpr float kPulseSeconds = 0.7f;
constexpr float kPulseLarge = 1.1f;
constexpr float kPulseSmall = 0.9f;

using Map = EgressScene;

// Menu order. The clothing tag stands at x 1062 also while dragging.
// clang-format off
const Map::Place kPlaces[] = {
    {&Map::companyItem, "goOut_Scene/goout_img_company2.png", {1, 1583},
     "goOut_Scene/goout_id_company.png", {67, 2112}, SceneId::Company, true},
    {&Map::keyItem, "goOut_Scene/goout_img_sky2.png", {2172, 1957},
     "goOut_Scene/goout_id_sky.png", {2133, 2309}, SceneId::Electronic, true},
    {&Map::hospitalItem, "goOut_Scene/goout_img_hospital2.png", {993, 2018},
     "goOut_Scene/goout_id_hospital.png", {956, 2295}, SceneId::Hospital, false},
    {&Map::clothesItem, "goOut_Scene/goout_img_clothes2.png", {1020, 443},
     "goOut_Scene/goout_id_clothes.png", {1062, 1011}, SceneId::Clothes, true},
    {&Map::schoolItem, "goOut_Scene/goout_img_school2.png", {1430, 1854},
     "goOut_Scene/goout_id_school.png", {1585, 2291}, SceneId::School, true},
    {&Map::go_home, "goOut_Scene/goout_img_home1.png", {0, 183},
     "goOut_Scene/goout_id_home.png", {338, 1038}, SceneId::Room, false},
    {&Map::go_KTV, "goOut_Scene/goout_img_ktv.png", {640, 1414},
     "goOut_Scene/goout_id_ktv.png", {644, 1877}, SceneId::KTV, false},
    {&Map::go_wangba, "goOut_Scene/goout_img_wangba.png", {630, 1037},
     "goOut_Scene/goout_id_wangb.png", {786, 1368}, SceneId::Wangba, false},
    {&Map::go_disco, "goOut_Scene/goout_img_ted.png", {339, 1226},
     "goOut_Scene/goout_id_ted.png", {275, 1615}, SceneId::Disco, false},
    {&Map::supermarketItem, "goOut_Scene/goout_img_supermarket2.png", {463, 274},
     nullptr, {}, std::nullopt, false},
};
// clang-format on

enum PlaceIndex {
    // Indexes into kPlaces, so the order has to match its rows: kClothes is 3 and kPlaces[3] is
    // the clothing entry. The handlers and kPictureOrder both rely on this.
    kCompany,
    kKey,
    kHospital,
    kClothes,
    kSchool,
    kHome,
    kKtv,
    kWangba,
    kDisco,
    kSupermarket
};
// The buttons' pictures load in this order; the supermarket's is last in the menu only.
constexpr PlaceIndex kPictureOrder[] = {kCompany,     kKey,  kHospital, kClothes, kSchool,
                                        kSupermarket, kHome, kKtv,      kWangba,  kDisco};

// One cycle takes 1.4 seconds, 0.7 up to 1.1 and 0.7 down to 0.9. The scales are targets, not
// factors, so the size does not creep over repeated cycles.
void pulse(engine::Node& tag) {
    tag.run(engine::repeatForever(engine::sequence(engine::scaleTo(kPulseSeconds, kPulseLarge),
                                                   engine::scaleTo(kPulseSeconds, kPulseSmall))));
}

}  // namespace

std::vector<std::string> EgressScene::pictureList() const {
    std::vector<std::string> list{kEveningOverlay, kNightOverlay, kMapPicture};
    for (PlaceIndex place : kPictureOrder) list.emplace_back(kPlaces[place].picture);
    list.emplace_back(kDecorPicture);
    for (const Place& place : kPlaces) {
        // A std::string cannot be built from a null pointer, so the entry without a tag is
        // skipped.
        if (place.tag != nullptr) list.emplace_back(place.tag);
    }
    return list;
}

// The cover stays transparent: the map is built in view of the loading screen it covers.
LoadingLook EgressScene::loadingLook() const {
    LoadingLook look;
    look.animationZ = kLoadingAnimationZ;
    look.revealsThroughCover = false;
    return look;
}

void EgressScene::setup() {
    // The static outlives the scene, and addOverlay only ever raises it; without this a map opened
    // by day after a night visit would still turn players away.
    isClose = 0;
    addOverlay(currentSlot(saveData).hour());
    // Centred one visible width from the left, so a picture two screens wide starts at x 0. With a
    // width of 1080 it covers 0 to 2160.
    map_ = buildOne(
        {.source = kMapPicture, .place = {visibleSize.width, visibleSize.height / 2}, .z = kMapZ});
    addPlaces();
    listenForDrags();
    notice_ = buildOne({.source = kNoticePicture,
                        .place = {visibleSize.width / 2 + parking::kShift, kNoticeParkedBelow},
                        .z = kNoticeZ});
}

engine::Sprite* EgressScene::buildOne(const Row& row) {
    return layout::build(*this, std::span(&row, 1)).picture(0);
}

void EgressScene::addOverlay(int hour) {
    const engine::Point middle{visibleSize.width, visibleSize.height / 2};
    Row overlay{.source = kEveningOverlay, .place = middle, .z = kOverlayZ};
    switch (slot::dayPhaseAt(hour)) {
        case slot::DayPhase::Morning:
            // In the morning the sprite is still built, fully transparent, because dragBy moves
            // overlay_ without a null check.
            overlay.place = parking::kMiddle;
            overlay.opacity = 0;
            break;
        case slot::DayPhase::Afternoon:
            break;
        case slot::DayPhase::Night:
            overlay.source = kNightOverlay;
            isClose = 1;
            break;
    }
    overlay_ = buildOne(overlay);
}

// The buttons in one menu, the decor, and the name tags, which pulse about their lower-left
// corners; the decor and the tags follow the map.
void EgressScene::addPlaces() {
    std::vector<Row> buttons{{.kind = layout::Kind::Menu, .z = kMenuZ}};
    std::vector<Row> followers{
        {.source = kDecorPicture, .place = kDecorPlace, .pivot = layout::kLowerLeft, .z = kDecorZ}};
    for (const Place& place : kPlaces) {
        buttons.push_back({.kind = layout::Kind::Button,
                           .source = place.picture,
                           .place = place.at,
                           .pivot = layout::kLowerLeft,
                           .onTap = place.handler});
        if (place.tag == nullptr) continue;
        followers.push_back(
            {.source = place.tag, .place = place.tagAt, .pivot = layout::kLowerLeft, .z = kTagZ});
    }
    menu_ = layout::build(*this, buttons).menu(0);
    const layout::Placed placed = layout::build(*this, followers);
    for (std::size_t row = 0; row < followers.size(); ++row) {
        // Row 0 is the decor, which does not pulse; the rest are tags.
        if (row > 0) pulse(*placed.node(row));
        followers_.push_back({placed.picture(row), followers[row].place});
    }
}

// A touch the menu does not take, anywhere on the map, drags it.
void EgressScene::listenForDrags() {
    auto listener = engine::TouchListener::create();
    listener->setSwallows(true);
    listener->onBegan = [this](const engine::Touch& touch, engine::TouchEvent&) {
        // The touch is converted to the map's own coordinates, so the test holds however far the
        // map has been dragged.
        return engine::Rect{{0, 0}, map_->size()}.contains(map_->toLocal(touch.location));
    };
    listener->onMoved = [this](const engine::Touch& touch, engine::TouchEvent&) {
        dragBy(touch.delta().x);
    };
    listener->onEnded = [](const engine::Touch&, engine::TouchEvent&) {};
    map_->addTouchListener(std::move(listener));
}

float EgressScene::offset() const {
    // With a visible width of 1080, a map at x 1080 gives 0, at 300 gives -780 and at 0 gives
    // -1080.
    return map_ != nullptr ? map_->position().x - visibleSize.width : 0;
}

void EgressScene::dragBy(float dx) {
    // The centre stays between 0 and the visible width, so neither side edge of the map comes
    // inside the screen. At width 1080, a map at 1000 dragged by 200 stops at 1080.
    const float x = std::clamp(map_->position().x + dx, 0.0f, visibleSize.width);
    map_->setPosition(x, visibleSize.height / 2);
    const float o = offset();
    overlay_->setPosition(x, visibleSize.height / 2);
    menu_->setPosition(o, 0);
    for (const Follower& follower : followers_) {
        // Starting from the stored place keeps rounding errors from building up over many drags:
        // the decor at 1116 with offset -780 lands at 336.
        follower.sprite->setPosition(follower.place.x + o, follower.place.y);
    }
}

// The menu takes no tap while the cover fades; drags still move the map.
void EgressScene::go(const Place& place) {
    menu_->setEnabled(false);
    // Both conditions are needed: at night the company answers with the notice, while the hospital
    // still opens.
    if (place.closesAtNight && isClose == 1) {
        showClosedNotice();
        menu_->setEnabled(true);
        return;
    }
    leaveThroughCover(scene_change::kShortCoverFade, *place.destination,
                      scene_change::Textures::Release);
}

void EgressScene::showClosedNotice() {
    // The notice is not a follower, so it appears at the middle of the screen's width wherever the
    // map stands.
    Toast::flash(*notice_, {visibleSize.width / 2, Toast::kUsualHeight}, kNoticeHold,
                 parking::kFar);
}

// The table stores member function pointers, and the handlers from here to go_disco find their
// entry through PlaceIndex rather than from the sender.
void EgressScene::companyItem(engine::MenuItem*) {
    go(kPlaces[kCompany]);
}
void EgressScene::keyItem(engine::MenuItem*) {
    go(kPlaces[kKey]);
}
void EgressScene::hospitalItem(engine::MenuItem*) {
    go(kPlaces[kHospital]);
}
void EgressScene::clothesItem(engine::MenuItem*) {
    go(kPlaces[kClothes]);
}
void EgressScene::schoolItem(engine::MenuItem*) {
    go(kPlaces[kSchool]);
}
void EgressScene::go_home(engine::MenuItem*) {
    go(kPlaces[kHome]);
}
void EgressScene::go_KTV(engine::MenuItem*) {
    go(kPlaces[kKtv]);
}
void EgressScene::go_wangba(engine::MenuItem*) {
    go(kPlaces[kWangba]);
}
void EgressScene::go_disco(engine::MenuItem*) {
    go(kPlaces[kDisco]);
}
// The supermarket is reached only from the older map.
void EgressScene::supermarketItem(engine::MenuItem*) {}
