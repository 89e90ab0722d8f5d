#include "scenes/venues/HospitalScene.h"

#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "save/Slot.h"
#include "ui/Placement.h"
#include "ui/RoomTopLayer.h"

namespace {

constexpr const char* kMorning = "Hospital_Scene/hospital_bg.png";
constexpr const char* kAfternoon = "Hospital_Scene/hospital_bg_afternoon.png";
constexpr const char* kNight = "Hospital_Scene/hospital_bg_night.png";
constexpr const char* kNurse = "Hospital_Scene/hospital_img_npc.png";
constexpr const char* kBackButton = "Load_Scene/common_btn3_0.png";
constexpr engine::Point kNursePlace{1000, 700};
constexpr engine::Point kBackPlace{621, 200};
constexpr float kNoticeHeight = 1500;
constexpr float kCaptionSize = 60;
constexpr int kBackdropZ = 0;
constexpr int kScreenZ = 1;
constexpr int kTopBarZ = 10;

const char* backdropAt(int hour) {
    switch (slot::dayPhaseAt(hour)) {
        case slot::DayPhase::Morning:
            return kMorning;
        case slot::DayPhase::Afternoon:
            return kAfternoon;
        case slot::DayPhase::Night:
            break;
    }
    return kNight;
}

}  // namespace

// The top bar takes its three backdrops from the cache.
std::vector<std::string> HospitalScene::pictureList() const {
    return {"Load_Scene/black.png",
            kMorning,
            kAfternoon,
            kNight,
            kNurse,
            "Hospital_Scene/skill_title.png",
            "Hospital_Scene/study_course_0.png",
            "Hospital_Scene/study_course_1.png",
            kBackButton,
            "Scene_Room/room_bg_top_morning.png",
            "Scene_Room/room_bg_top_afternoon.png",
            "Scene_Room/room_bg_top_night.png"};
}

void HospitalScene::setup() {
    const int hour = slot::hourOf(slot::gameTime(saveData.currentSlot()));
    add(placement::pictureAt(backdropAt(hour), {0, 0}, placement::kLowerLeft), kBackdropZ);
    add(placement::pictureAt(kNurse, kNursePlace, placement::kCentre), kScreenZ);
    add(placement::labelAt("医院", text::standard(text::kRoundedFont, kCaptionSize),
                           {visibleSize.width / 2, kNoticeHeight}, placement::kCentre),
        kScreenZ);

    auto back = engine::ImageMenuItem::create(kBackButton, kBackButton, {},
                                              [this](engine::MenuItem* sender) { goBack(sender); });
    back->setPosition(kBackPlace);
    auto menu = engine::Menu::create({back});
    menu->setPosition(0, 0);
    add(std::move(menu), kScreenZ);
    add(placement::labelAt("返  回", text::plain(text::kRoundedFont, kCaptionSize), kBackPlace,
                           placement::kCentre),
        kScreenZ + 1);

    add(RoomTopLayer::create(), kTopBarZ);
}

void HospitalScene::goBack(engine::MenuItem*) {
    leaveThroughCover(scene_change::kShortCoverFade, SceneId::Room,
                      scene_change::Textures::Release);
}
