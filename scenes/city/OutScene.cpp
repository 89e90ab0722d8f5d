#include "scenes/city/OutScene.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "save/Slot.h"
#include "ui/Parking.h"
#include "ui/Placement.h"
#include "ui/SceneChange.h"
#include "ui/Toast.h"

namespace {

enum class Look { Day, Evening, Night };

}  // namespace

// Its pictures by time of day, its place, where it leads and whether it closes at night.
struct OutScene::Place {
    void (OutScene::*handler)(engine::MenuItem*);
    const char* pictures[3];
    engine::Point at;
    const char* destination;
    bool closesAtNight;
};

namespace {

constexpr int kBackdropZ = 0;
constexpr int kMenuZ = 1;
constexpr int kSignZ = 2;
constexpr int kNoticeZ = 10;
constexpr float kNoticeParkedBelow = -8724;
constexpr const char* kNoticePicture = "Out_Scene/goout_bg_text.png";

// Day 06:00-18:59, evening 19:00-22:59, night otherwise.
constexpr int kDayStarts = 6;
constexpr int kEveningStarts = 19;
constexpr int kNightStarts = 23;

constexpr const char* kBackdrops[] = {"Out_Scene/goout_bg2.png", "Out_Scene/goout_bg1.png",
                                      "Out_Scene/goout_bg3.png"};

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

const Map::Place kPlaces[] = {
    {&Map::companyItem,
     {"Out_Scene/goout_img_company2.png", "Out_Scene/goout_img_company1.png",
      "Out_Scene/goout_img_company3.png"},
     {315, 1812},
     "CompanyScene",
     true},
    {&Map::keyItem,
     {"Out_Scene/goout_img_sky2.png", "Out_Scene/goout_img_sky1.png",
      "Out_Scene/goout_img_sky3.png"},
     {945, 925},
     "ElectronicScene",
     true},
    {&Map::hospitalItem,
     {"Out_Scene/goout_img_hospital2.png", "Out_Scene/goout_img_hospital1.png",
      "Out_Scene/goout_img_hospital1.png"},
     {791, 1242},
     "HospitalScene",
     false},
    {&Map::clothesItem,
     {"Out_Scene/goout_img_clothes2.png", "Out_Scene/goout_img_clothes1.png",
      "Out_Scene/goout_img_clothes3.png"},
     {700, 1638},
     "ClothesScene",
     true},
    {&Map::schoolItem,
     {"Out_Scene/goout_img_school2.png", "Out_Scene/goout_img_school1.png",
      "Out_Scene/goout_img_school3.png"},
     {0, 1267},
     "SchoolScene",
     true},
    {&Map::supermarketItem,
     {"Out_Scene/goout_img_supermarket2.png", "Out_Scene/goout_img_supermarket1.png",
      "Out_Scene/goout_img_supermarket3.png"},
     {406, 1196},
     "SupermarketScene",
     true},
    {&Map::go_home,
     {"Out_Scene/goout_img_home2.png", "Out_Scene/goout_img_home1.png",
      "Out_Scene/goout_img_home1.png"},
     {36, 53},
     "RoomScene",
     false},
};

enum PlaceIndex { kCompany, kKey, kHospital, kClothes, kSchool, kSupermarket, kHomePlace };

Look lookAt(int hour) {
    if (hour >= kDayStarts && hour < kEveningStarts) return Look::Day;
    if (hour >= kEveningStarts && hour < kNightStarts) return Look::Evening;
    return Look::Night;
}

// Until the scene table lands.
scene_change::SceneMaker sceneMaker(const char* id) {
    return [id]() -> std::shared_ptr<engine::Scene> {
        engine::log("scene %s not registered", id);
        return nullptr;
    };
}

}  // namespace

std::shared_ptr<OutScene> OutScene::create() {
    return engine::makeNode<OutScene>();
}

bool OutScene::init() {
    if (!Scene::init()) return false;
    visibleSize = engine::Director::instance().visibleSize();
    saveData.read();
    isClose = 0;
    const Look look = lookAt(slot::hourOf(slot::gameTime(saveData.currentSlot())));
    if (look == Look::Night) isClose = 1;
    const auto shown = static_cast<std::size_t>(look);

    add(placement::pictureAt(kBackdrops[shown], {0, 0}, placement::kLowerLeft), kBackdropZ);
    auto menu = engine::Menu::create();
    for (const Place& place : kPlaces) {
        const char* picture = place.pictures[shown];
        auto item = engine::ImageMenuItem::create(
            picture, picture, picture, [this, handler = place.handler](engine::MenuItem* sender) {
                (this->*handler)(sender);
            });
        item->setPivot(placement::kLowerLeft);
        item->setPosition(place.at);
        menu->addItem(std::move(item));
    }
    menu->setPosition(0, 0);
    add(std::move(menu), kMenuZ);
    for (const Sign& sign : kSigns) {
        add(placement::pictureAt(sign.picture, sign.at, placement::kLowerLeft), kSignZ);
    }
    notice_ = add(placement::pictureAt(
                      kNoticePicture, {visibleSize.width / 2 + parking::kShift, kNoticeParkedBelow},
                      placement::kCentre),
                  kNoticeZ);
    return true;
}

// Places open through the engine's fade, keeping the cached pictures. A tap while a change is under
// way changes nothing.
void OutScene::go(const Place& place) {
    if (leaving_) return;
    if (place.closesAtNight && isClose == 1) {
        Toast::flash(*notice_, {visibleSize.width / 2, Toast::kUsualHeight}, Toast::kHold,
                     parking::kFar);
        return;
    }
    leaving_ = true;
    scene_change::withFade(sceneMaker(place.destination));
}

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
void OutScene::go_home(engine::MenuItem*) {
    if (leaving_) return;
    leaving_ = true;
    scene_change::immediately(sceneMaker(kPlaces[kHomePlace].destination),
                              scene_change::Textures::Keep);
}
