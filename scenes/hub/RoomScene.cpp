#include "scenes/hub/RoomScene.h"

#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "save/Slot.h"
#include "scenes/hub/RoomLayer.h"
#include "ui/RoomTopLayer.h"
#include "ui/TextStyle.h"

namespace {

constexpr int kLoadingAnimationZ = 1;
constexpr int kBackdropZ = 0;
constexpr int kNoticeZ = 2;
constexpr int kTopBarZ = 10;
constexpr float kTopPictureDrop = 719;
constexpr float kNoticeHeight = 1344;
constexpr float kNoticeSize = 60;

struct Backdrop {
    const char* wall;
    const char* top;
};

Backdrop backdropAt(int hour) {
    switch (slot::dayPhaseAt(hour)) {
        case slot::DayPhase::Morning:
            return {"bg_room_new/bg_room_wall_morning.png", "Scene_Room/room_bg_top_morning.png"};
        case slot::DayPhase::Afternoon:
            return {"bg_room_new/bg_room_wall_afternoon.png",
                    "Scene_Room/room_bg_top_afternoon.png"};
        case slot::DayPhase::Night:
            break;
    }
    return {"bg_room_new/bg_room_wall_night.png", "Scene_Room/room_bg_top_night.png"};
}

}  // namespace

std::vector<std::string> RoomScene::pictureList() const {
    return {"Scene_Room/hall_bg_alsomoney.png",
            "tutoria_hall/tutoria_bg.png",
            "tutoria_hall/tutoria_img_continue.png",
            "Company_Scene/agent_bg_menu.png",
            "SystemMenu_Scene/room_music_bar_0.png",
            "SystemMenu_Scene/room_music_bar_2.png",
            "SystemMenu_Scene/room_music_bar_1.png",
            "SystemMenu_Scene/room_icon_music.png",
            "SystemMenu_Scene/room_bg2_pop.png",
            "Scene_Room/task_bg.png",
            "Agent_Scene/room_agent_bg1.png",
            "Scene_Room/img_hall_caidan.png",
            "Scene_Room/img_hall_renwu.png",
            "Scene_Room/room_img_zhibo.png",
            "Scene_Room/room_img_yigui.png",
            "Scene_Room/room_img_xiuxi.png",
            "Scene_Room/room_img_waichu.png",
            "bg_room_new/room_img_table.png",
            "Scene_Room/zhibo_agent_talk.png",
            "Load_Scene/black.png",
            "Load_Scene/load_img_save.png",
            "Load_Scene/load_pop_del.png",
            "Load_Scene/load_img_del.png",
            "bg_room_new/room_img_door.png",
            "Scene_Room/room_bg_top_morning.png",
            "Scene_Room/room_bg_top_afternoon.png",
            "Scene_Room/room_bg_top_night.png",
            "bg_room_new/bg_room_wall_morning.png",
            "bg_room_new/bg_room_wall_afternoon.png",
            "bg_room_new/bg_room_wall_night.png",
            "bg_room_new/room_img_carpet.png",
            "Scene_Room/room_bg_menu.png",
            "common/common_btn2_0.png",
            "common/common_btn2_1.png",
            "common/common_btn2_2.png",
            "common/common_btn3_0.png",
            "common/common_btn4_0.png"};
}

LoadingLook RoomScene::loadingLook() const {
    LoadingLook look;
    look.animationZ = kLoadingAnimationZ;
    return look;
}

void RoomScene::setup() {
    RoomTopLayer::isScene = 1;
    RoomTopLayer::isHeadAble = 0;
    RoomLayer::goLayerInt = 0;

    const Backdrop backdrop = backdropAt(slot::hourOf(slot::gameTime(saveData.currentSlot())));
    auto wall = engine::Sprite::create(backdrop.wall);
    wall->setPivot({0, 0});
    add(std::move(wall), kBackdropZ);
    auto top = engine::Sprite::create(backdrop.top);
    top->setPivot({0, 0});
    top->setPosition(0, visibleSize.height - kTopPictureDrop);
    add(std::move(top), kBackdropZ);

    auto notice = text::makeLabel("主页", text::standard(text::kRoundedFont, kNoticeSize));
    notice->setPivot({0.5f, 0.5f});
    notice->setPosition(visibleSize.width / 2, kNoticeHeight);
    add(std::move(notice), kNoticeZ);

    add(RoomTopLayer::create(), kTopBarZ);
}
