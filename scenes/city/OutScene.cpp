/*
 * Builds a city map from the saved hour and sends each tap to the scene behind the tapped place.
 * `init()` reads the save, turns the hour into one of three looks and uses that look as the index
 * into the picture tables. It also sets the static `isClose`, which `go()` consults later to
 * choose between the closed notice and a scene change. The tap handlers do no more than hand their
 * row of `kPlaces` to `go()`.
 */
#include "scenes/city/OutScene.h"

#include <vector>

#include "engine/core/Director.h"
#include "engine/graphics/Sprite.h"
#include "save/SlotView.h"
#include "ui/Layout.h"
#include "ui/Parking.h"
#include "ui/Toast.h"

// Its pictures by time of day (day, evening, night), its place, where it leads and whether it
// closes at night.
struct OutScene::Place {
    // A pointer to member, so each place needs its own handler even though they all end in `go()`.
    void (OutScene::*handler)(engine::MenuItem*);
    // In the order of `Look`. A place with two pictures repeats one, as the hospital does for
    // evening and night.
    const char* pictures[3];
    engine::Point at;
    SceneId destination;
    bool closesAtNight;
};

namespace {

// The values 0, 1 and 2 serve as indexes into `kBackdrops` and `Place::pictures`, so the order
// must match both.
enum class Look { Day, Evening, Night };

constexpr int kBackdropZ = 0;
constexpr int kMenuZ = 1;
constexpr int kSignZ = 2;
constexpr int kNoticeZ = 10;
// Keeps the notice far below the screen until `go()` flashes it.
constexpr float kNoticeParkedBelow = -8724;
constexpr const char* kNoticePicture = "Out_Scene/goout_bg_text.png";

// Day 06:00-18:59, evening 19:00-22:59, night otherwise.
constexpr int kDayStarts = 6;
constexpr int kEveningStarts = 19;
constexpr int kNightStarts = 23;

constexpr const char* kBackdrops[] = {"Out_Scene/goout_bg2.png", "Out_Scene/goout_bg1.png",
                                      "Out_Scene/goout_bg3.png"};

// Pictures without a handler, the same at all hours.
struct Sign {
    const char* picture;
    engine::Point at;
};
constexpr Sign kSigns[] = {
    {"Out_Scene/goout_img_time1.png", {895, 960}},  {"Out_Scene/goout_img_time2.png", {766, 1285}},
    {"Out_Scene/goout_img_time3.png", {557, 1230}}, {"Out_Scene/goout_img_time4.png", {810, 1870}},
    {"Out_Scene/goout_img_time5.png", {20, 1670}},  {"Out_Scene/goout_img_time6.png", {337, 2335}},
};

using Map = OutScene;
using Row = layout::Row<OutScene>;

// clang-format off
const Map::Place kPlaces[] = {
    {&Map::companyItem, {"Out_Scene/goout_img_company2.png", "Out_Scene/goout_img_company1.png",
                         "Out_Scene/goout_img_company3.png"}, {315, 1812}, SceneId::Company, true},
    {&Map::keyItem, {"Out_Scene/goout_img_sky2.png", "Out_Scene/goout_img_sky1.png",
                     "Out_Scene/goout_img_sky3.png"}, {945, 925}, SceneId::Electronic, true},
    {&Map::hospitalItem, {"Out_Scene/goout_img_hospital2.png", "Out_Scene/goout_img_hospital1.png",
                          "Out_Scene/goout_img_hospital1.png"}, {791, 1242}, SceneId::Hospital,
     false},
    {&Map::clothesItem, {"Out_Scene/goout_img_clothes2.png", "Out_Scene/goout_img_clothes1.png",
                         "Out_Scene/goout_img_clothes3.png"}, {700, 1638}, SceneId::Clothes, true},
    {&Map::schoolItem, {"Out_Scene/goout_img_school2.png", "Out_Scene/goout_img_school1.png",
                        "Out_Scene/goout_img_school3.png"}, {0, 1267}, SceneId::School, true},
    {&Map::supermarketItem, {"Out_Scene/goout_img_supermarket2.png",
                             "Out_Scene/goout_img_supermarket1.png",
                             "Out_Scene/goout_img_supermarket3.png"}, {406, 1196},
     SceneId::Supermarket, true},
    {&Map::go_home, {"Out_Scene/goout_img_home2.png", "Out_Scene/goout_img_home1.png",
                     "Out_Scene/goout_img_home1.png"}, {36, 53}, SceneId::Room, false},
};
// clang-format on

enum PlaceIndex { kCompany, kKey, kHospital, kClothes, kSchool, kSupermarket, kHome };

// Night is what remains, so it spans midnight without a test of its own: 18 gives day, 19 and 22
// evening, 23, 0 and 5 night.
Look lookAt(int hour) {
    if (hour >= kDayStarts && hour < kEveningStarts) return Look::Day;
    if (hour >= kEveningStarts && hour < kNightStarts) return Look::Evening;
    return Look::Night;
}

}  // namespace

std::shared_ptr<OutScene> OutScene::create() {
    return engine::makeNode<OutScene>();
}

bool OutScene::init() {
    if (!Scene::init()) return false;
    visibleSize = engine::Director::instance().visibleSize();
    // Must come before the look is chosen, since the hour is taken from the save.
    saveData.read();
    // The flag is static and outlives the scene, so a value left by an earlier night has to be
    // cleared first.
    isClose = 0;
    // Decided once while building; pictures and closing stay as they are for as long as this map
    // is shown.
    const Look look = lookAt(currentSlot(saveData).hour());
    if (look == Look::Night) isClose = 1;
    const auto shown = static_cast<std::size_t>(look);

    std::vector<Row> rows{
        {.source = kBackdrops[shown], .pivot = layout::kLowerLeft, .z = kBackdropZ},
        {.kind = layout::Kind::Menu, .z = kMenuZ},
    };
    // The buttons follow the order of `kPlaces` and take the picture of the current look.
    for (const Place& place : kPlaces) {
        rows.push_back({.kind = layout::Kind::Button,
                        .source = place.pictures[shown],
                        .place = place.at,
                        .pivot = layout::kLowerLeft,
                        .onTap = place.handler});
    }
    for (const Sign& sign : kSigns) {
        rows.push_back(
            {.source = sign.picture, .place = sign.at, .pivot = layout::kLowerLeft, .z = kSignZ});
    }
    // Kept as the last row, because it is picked below as `rows.size() - 1`: backdrop, menu, seven
    // places and six signs come before it, which makes it row 15.
    rows.push_back({.source = kNoticePicture,
                    .place = {visibleSize.width / 2 + parking::kShift, kNoticeParkedBelow},
                    .z = kNoticeZ});
    notice_ = layout::build(*this, rows).picture(rows.size() - 1);
    return true;
}

// Places open through the engine's fade and home at once, keeping the cached pictures; the first
// change asked for wins.
void OutScene::go(const Place& place) {
    // Both conditions are needed: the hospital and home stay open at night, and the other places
    // open at other hours. A closed place flashes the notice and the map stays.
    if (place.closesAtNight && isClose == 1) {
        Toast::flash(*notice_, {visibleSize.width / 2, Toast::kUsualHeight}, Toast::kHold,
                     parking::kFar);
        return;
    }
    if (place.destination == SceneId::Room) {
        exit_.immediately(place.destination, scene_change::Textures::Keep);
    } else {
        exit_.withFade(place.destination);
    }
}

// This and the handlers below find their row through `PlaceIndex`, whose order must match
// `kPlaces`; a row moved in one alone would send taps to the wrong place.
void OutScene::companyItem(engine::MenuItem*) {
    go(kPlaces[kCompany]);
}
void OutScene::keyItem(engine::MenuItem*) {
    go(kPlaces[kKey]);
}
void OutScene::hospitalItem(engine::MenuItem*) {
    go(kPlaces[kHospital]);
}
void OutScene::clothesItem(engine::MenuItem*) {
    go(kPlaces[kClothes]);
}
void OutScene::schoolItem(engine::MenuItem*) {
    go(kPlaces[kSchool]);
}
void OutScene::supermarketItem(engine::MenuItem*) {
    go(kPlaces[kSupermarket]);
}
// The one row whose destination is the room, so `go()` takes the branch without a fade.
void OutScene::go_home(engine::MenuItem*) {
    go(kPlaces[kHome]);
}
