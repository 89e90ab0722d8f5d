#include "ui/RoomTopLayer.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "save/Slot.h"
#include "scenes/character/DetailsScene.h"
#include "ui/SceneChange.h"
#include "ui/TextStyle.h"

namespace {

constexpr engine::Point kCentre{0.5f, 0.5f};
constexpr engine::Point kTopLeft{0, 1};
constexpr engine::Point kTopMiddle{0.5f, 1};
constexpr float kBackdropDrop = 719;
constexpr engine::Point kPortraitPlace{127, 187};  // y counted down from the top
constexpr int kPortraitMenuZ = 20;
constexpr int kHidden = 0;
constexpr std::uint8_t kShown = 255;

constexpr const char* kMorningBackdrop = "Scene_Room/room_bg_top_morning.png";
constexpr const char* kAfternoonBackdrop = "Scene_Room/room_bg_top_afternoon.png";
constexpr const char* kNightBackdrop = "Scene_Room/room_bg_top_night.png";
constexpr const char* kSun = "Scene_Room/room_img_sun.png";
constexpr const char* kMoon = "Scene_Room/dating_moon.png";
constexpr const char* kPortraitFrame = "SelectPerson_Scene/select_head.png";

// One picture or label of the bar, placed `drop` points below the top edge.
struct Row {
    std::string picture;  // empty for a label
    std::string text;
    float x;
    float drop;
    engine::Point pivot;
    int z;
    float fontSize = 0;
    engine::Sprite* RoomTopLayer::*sprite = nullptr;
    engine::Label* RoomTopLayer::*label = nullptr;
};

Row picture(std::string path, float x, float drop, engine::Point pivot, int z,
            engine::Sprite* RoomTopLayer::*handle = nullptr) {
    return {std::move(path), {}, x, drop, pivot, z, 0, handle, nullptr};
}

Row label(std::string text, float x, float drop, engine::Point pivot, float size,
          engine::Label* RoomTopLayer::*handle = nullptr) {
    constexpr int kLabelZ = 2;
    return {{}, std::move(text), x, drop, pivot, kLabelZ, size, nullptr, handle};
}

}  // namespace

std::shared_ptr<RoomTopLayer> RoomTopLayer::create() {
    return engine::makeNode<RoomTopLayer>();
}

RoomTopLayer::~RoomTopLayer() = default;

bool RoomTopLayer::init() {
    if (!Layer::init()) return false;
    height_ = engine::Director::instance().visibleSize().height;
    saveData_.read();
    engine::log("122312%d", isScene);
    const engine::Value& slot = saveData_.currentSlot();
    const int hour = slot::hourOf(slot::gameTime(slot));
    if (isScene != 1) buildBackdrop(hour);
    buildFigures(slot, hour);
    buildPortrait(slot);
    return true;
}

std::string RoomTopLayer::staminaText(const engine::Value& slot) {
    return slot[keys::kPower].asString() + "/" +
           std::to_string(2LL * slot[keys::kAttribute].at(0).asInt());
}

void RoomTopLayer::showSlot(const engine::Value& slot) {
    const int time = slot::gameTime(slot);
    const std::pair<engine::Label*, std::string> figures[] = {
        {moneyLabel, slot[keys::kMoney].asString()},
        {powerLabel, staminaText(slot)},
        {hourLabel, slot::hourText(time)},
        {dayLabel, slot::dayText(time)},
    };
    for (const auto& [label, shown] : figures) {
        if (label != nullptr) label->setText(shown);
    }
}

void RoomTopLayer::buildBackdrop(int hour) {
    const slot::DayPhase phase = slot::dayPhaseAt(hour);
    struct Backdrop {
        const char* picture;
        engine::Sprite* RoomTopLayer::*handle;
        slot::DayPhase shownIn;
    };
    const Backdrop backdrops[] = {
        {kMorningBackdrop, &RoomTopLayer::bgMorning, slot::DayPhase::Morning},
        {kAfternoonBackdrop, &RoomTopLayer::bgAfternoon, slot::DayPhase::Afternoon},
        {kNightBackdrop, &RoomTopLayer::bgNight, slot::DayPhase::Night},
    };
    for (const Backdrop& backdrop : backdrops) {
        auto sprite = engine::Sprite::create(backdrop.picture);
        sprite->setPivot({0, 0});
        sprite->setPosition(0, height_ - kBackdropDrop);
        sprite->setOpacity(backdrop.shownIn == phase ? kShown : kHidden);
        this->*backdrop.handle = add(std::move(sprite), 0);
    }
}

void RoomTopLayer::buildFigures(const engine::Value& slot, int hour) {
    const int time = slot::gameTime(slot);
    const bool daytime = slot::dayPhaseAt(hour) == slot::DayPhase::Morning;
    const std::string stamina = staminaText(slot);
    const std::vector<Row> rows = {
        picture("Scene_Room/room_img_jinbi.png", 242, 111, kTopLeft, 1),
        picture("Scene_Room/room_di_shuzi.png", 329, 126, kTopLeft, 0),
        picture(daytime ? kSun : kMoon, 1038, 132, kTopLeft, 2),
        picture("Scene_Room/room_di_tubiao.png", 284, 248, kCentre, 0),
        picture("Scene_Room/room_img_powers.png", 284, 248, kCentre, 1, &RoomTopLayer::powerIcon),
        picture("Scene_Room/room_img_powerh.png", 284, 248, kCentre, 2, &RoomTopLayer::powerGlow),
        picture("Scene_Room/room_di_shuzi.png", 329, 222, kTopLeft, 0),
        label(slot[keys::kMoney].asString(), 340, 138, kTopLeft, 40, &RoomTopLayer::moneyLabel),
        label(stamina, 340, 232, kTopLeft, 45, &RoomTopLayer::powerLabel),
        label("直播间人数", 625, 141, kTopLeft, 40),
        label(slot[keys::kPeopleNum].asString(), 721, 214, kTopMiddle, 40,
              &RoomTopLayer::peopleLabel),
        label("粉丝", 900, 141, kTopLeft, 40),
        label(std::to_string(slot::fansTotal(slot)), 938, 214, kTopMiddle, 40,
              &RoomTopLayer::fansLabel),
        picture("Scene_Room/room_img_shuxian.png", 852, 194, kCentre, 2),
        picture("Scene_Room/room_img_shuxian.png", 1024, 194, kCentre, 2),
        label(slot::hourText(time), 1106, 147, kTopLeft, 35, &RoomTopLayer::hourLabel),
        label(slot::dayText(time), 1131, 217, kTopMiddle, 35, &RoomTopLayer::dayLabel),
        picture(kPortraitFrame, 127, 187, kCentre, 1),
    };
    for (const Row& row : rows) {
        std::shared_ptr<engine::Node> node;
        if (row.picture.empty()) {
            auto shown = text::makeLabel(row.text, text::plain(text::kBlackFont, row.fontSize));
            if (row.label != nullptr) this->*row.label = shown.get();
            node = std::move(shown);
        } else {
            auto shown = engine::Sprite::create(row.picture);
            if (row.sprite != nullptr) this->*row.sprite = shown.get();
            node = std::move(shown);
        }
        node->setPivot(row.pivot);
        node->setPosition(row.x, height_ - row.drop);
        add(std::move(node), row.z);
    }
    powerGlow->setOpacity(0);
}

void RoomTopLayer::buildPortrait(const engine::Value& slot) {
    const engine::Value& person =
        saveData_[keys::kPersonData].at(static_cast<std::size_t>(slot[keys::kId].asInt()));
    const std::string portrait = person[keys::kPersonIcon].asString();
    auto button = engine::ImageMenuItem::create(
        portrait, portrait, {}, [this](engine::MenuItem* sender) { goDetails(sender); });
    button->setPivot(kCentre);
    button->setPosition(kPortraitPlace.x, height_ - kPortraitPlace.y);
    auto menu = engine::Menu::create({button});
    menu->setPosition(0, 0);
    add(std::move(menu), kPortraitMenuZ);
}

void RoomTopLayer::goDetails(engine::MenuItem*) {
    if (isHeadAble == 1) return;
    scene_change::immediately([] { return DetailsScene::createScene(); });
}
