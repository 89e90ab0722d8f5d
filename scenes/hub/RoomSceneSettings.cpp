// The hub's settings menu, opened from the potted plant: the music and sound sliders, saved as
// they are let go, and the ways to the shop, the saves and the title.

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/SaturatingCast.h"
#include "engine/graphics/ProgressBar.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/Touch.h"
#include "save/Keys.h"
#include "scenes/hub/HubValues.h"
#include "scenes/hub/RoomScene.h"
#include "scenes/hub/RoomSceneCommon.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"
#include "ui/RoomTopLayer.h"
#include "ui/SceneId.h"
#include "ui/ToastLooks.h"

namespace {

using namespace room_common;
using engine::Point;

constexpr const char* kKnobPicture = "SystemMenu_Scene/room_music_bar_0.png";
enum SettingsRow { kMusicKnob = 4, kSoundKnob = 5 };
// Settings sliders: the knob's x runs from 500 to 963; left of 500 it rests at 495.
constexpr float kKnobLeast = 500;
constexpr float kKnobMost = 963;
constexpr float kKnobRestsLeft = 495;
constexpr float kKnobRange = 463;
constexpr float kMusicKnobY = 1821;
constexpr float kSoundKnobY = 1691;
constexpr float kFullPercent = 100;

}  // namespace

void RoomScene::buildSettings() {
    musicV = saveData.root()[keys::kMusic].asFloat();
    voiceV = saveData.root()[keys::kSound].asFloat();
    const float w = visibleSize.width;
    const auto parked = layout::parkAt(parking::kNear);
    const auto picture = [&](const char* source, Point place, Point pivot, int z) {
        return Row{.source = source,
                   .place = place,
                   .pivot = pivot,
                   .z = z,
                   .parked = parked,
                   .startsParked = true};
    };
    const auto button = [&](const char* source, Point place, Point pivot,
                            layout::Handler<RoomScene> onTap) {
        return Row{.kind = layout::Kind::Button,
                   .source = source,
                   .place = place,
                   .pivot = pivot,
                   .parked = parked,
                   .onTap = onTap,
                   .startsParked = true};
    };
    const Row rows[] = {
        picture("SystemMenu_Scene/room_bg2_pop.png", {w / 2, 936}, layout::kBottomMiddle, 101),
        picture("SystemMenu_Scene/room_icon_music.png", {195, 1697}, layout::kLowerLeft, 102),
        picture("SystemMenu_Scene/room_music_bar_1.png", {499, 1836}, layout::kLowerLeft, 102),
        picture("SystemMenu_Scene/room_music_bar_1.png", {499, 1706}, layout::kLowerLeft, 102),
        picture(kKnobPicture, {0, kMusicKnobY}, layout::kLowerLeft, 104),
        picture(kKnobPicture, {0, kSoundKnobY}, layout::kLowerLeft, 104),
        {.kind = layout::Kind::Menu, .z = 103},
        button("SystemMenu_Scene/room_btn_pop_shop.png", {180.5f, 1348}, layout::kLowerLeft,
               &RoomScene::shopItem),
        button("SystemMenu_Scene/room_btn_pop_load.png", {w / 2, 1348}, layout::kBottomMiddle,
               &RoomScene::loadItem),
        button("SystemMenu_Scene/room_btn_pop_hoom.png", {w - 180.5f, 1348}, {1, 0},
               &RoomScene::mainItem),
        button(pictures::kNarrowButton, {w / 2, 1089}, layout::kBottomMiddle, &RoomScene::goBackI),
        {.kind = layout::Kind::Label,
         .source = "返  回",
         .place = {w / 2, 1165.5f},
         .z = 104,
         .parked = parked,
         .style = text::plain(kFont, 60),
         .startsParked = true},
    };
    settings_ = layout::build(*this, rows);
    musicKnob_ = settings_.picture(kMusicKnob);
    soundKnob_ = settings_.picture(kSoundKnob);
    musicFill_ = addFill({767, 1865}, musicV);
    soundFill_ = addFill({767, 1735}, voiceV);

    auto listener = engine::TouchListener::create();
    listener->setSwallows(true);
    listener->onBegan = [](const engine::Touch& touch, engine::TouchEvent& event) {
        engine::Node* knob = event.currentTarget();
        const Point local = knob->toLocal(touch.location);
        return local.x >= 0 && local.y >= 0 && local.x <= knob->size().width &&
               local.y <= knob->size().height;
    };
    listener->onMoved = [this](const engine::Touch& touch, engine::TouchEvent& event) {
        dragKnob(*event.currentTarget(), touch.delta());
    };
    listener->onEnded = [this](const engine::Touch&, engine::TouchEvent& event) {
        releaseKnob(*event.currentTarget());
    };
    musicKnob_->addTouchListener(listener->clone());
    soundKnob_->addTouchListener(listener->clone());
}

engine::ProgressBar* RoomScene::addFill(Point place, float volume) {
    auto fill = engine::ProgressBar::create("SystemMenu_Scene/room_music_bar_2.png");
    fill->setType(engine::ProgressBar::Type::Bar);
    fill->setMidpoint({0, 0});
    fill->setGrowth({1, 0});
    fill->setPercent(volume * kFullPercent);
    fill->setPosition(parking::kNear);
    engine::ProgressBar* raw = add(std::move(fill), 103);
    fillPlaces_.push_back({raw, place});
    return raw;
}

float RoomScene::volumeAt(float x) {
    return static_cast<float>(engine::saturatingCast<int>(x - kKnobLeast)) / kKnobRange;
}

void RoomScene::dragKnob(engine::Node& knob, Point delta) {
    const bool music = &knob == musicKnob_;
    const float row = music ? kMusicKnobY : kSoundKnobY;
    float& volume = music ? musicV : voiceV;
    const float x = knob.position().x + delta.x;
    if (x < kKnobLeast) {
        knob.setPosition(kKnobRestsLeft, row);
        volume = 0;
    } else if (x > kKnobMost) {
        knob.setPosition(kKnobMost, row);
        volume = 1;
    } else {
        knob.setPosition(x, row);
        volume = volumeAt(x);
    }
    showVolume(music);
}

void RoomScene::showVolume(bool music) {
    const float volume = music ? musicV : voiceV;
    (music ? musicFill_ : soundFill_)->setPercent(volume * kFullPercent);
    if (music) {
        engine::Audio::instance().setMusicVolume(volume);
    } else {
        engine::Audio::instance().setEffectVolume(volume);
    }
}

// A volume the file does not take goes back to the saved one, knob and all.
void RoomScene::releaseKnob(engine::Node& knob) {
    const bool music = &knob == musicKnob_;
    engine::Value before = saveData.root();
    engine::Value& root = saveData.root();
    const std::string position = engine::Value(knob.position().x).asString();
    const char* volumeKey = music ? keys::kMusic : keys::kSound;
    const char* positionKey = music ? keys::kMusicPosition : keys::kSoundPosition;
    hub_values::set(root, volumeKey, engine::Value(static_cast<double>(music ? musicV : voiceV)));
    hub_values::set(root, positionKey, engine::Value(position));
    if (!saveChoice(std::move(before), toast_looks::kNotSavedText)) {
        (music ? musicV : voiceV) = root[volumeKey].asFloat();
        knob.setPosition(static_cast<float>(root[positionKey].asInt()), knob.position().y);
        showVolume(music);
        return;
    }
    if (music) engine::log("qqq == %f", root[keys::kMusic].asDouble());
}

void RoomScene::moveToPotted(engine::MenuItem*) {
    if (isBusy()) return;
    RoomLayer::goLayerInt = 1;
    setEnabled(hotspotMenu_, false);
    dimmer_->setPosition(0, 0);
    settings_.show();
    for (const FillPlace& fill : fillPlaces_) fill.bar->setPosition(fill.place);
    const engine::Value& root = saveData.root();
    musicKnob_->setPosition(static_cast<float>(root[keys::kMusicPosition].asInt()), kMusicKnobY);
    soundKnob_->setPosition(static_cast<float>(root[keys::kSoundPosition].asInt()), kSoundKnobY);
    RoomTopLayer::isHeadAble = 1;
}

void RoomScene::shopItem(engine::MenuItem*) {
    leaveThroughCover(scene_change::kCoverFade, SceneId::Shop, scene_change::Textures::Release);
}

void RoomScene::loadItem(engine::MenuItem*) {
    leaveWithFade(SceneId::Load, scene_change::Textures::Release);
}

void RoomScene::mainItem(engine::MenuItem*) {
    leaveWithFade(SceneId::Main, scene_change::Textures::Release);
}

void RoomScene::goBackI(engine::MenuItem*) {
    setEnabled(hotspotMenu_, true);
    RoomLayer::goLayerInt = 0;
    dimmer_->setPosition(parking::kFar);
    settings_.park();
    for (const FillPlace& fill : fillPlaces_) fill.bar->setPosition(parking::kNear);
    RoomTopLayer::isHeadAble = 0;
}
