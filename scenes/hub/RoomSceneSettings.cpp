// The scene's handlers of the settings menu (SettingsMenu): its opening from the potted plant,
// the sliders' volumes saved as they are let go, and the ways to the shop, the saves and the title.

#include "engine/base/Log.h"
#include "engine/graphics/Sprite.h"
#include "save/Keys.h"
#include "scenes/hub/HubValues.h"
#include "scenes/hub/RoomScene.h"
#include "scenes/hub/RoomSceneCommon.h"
#include "ui/Parking.h"
#include "ui/RoomTopLayer.h"
#include "ui/SceneId.h"
#include "ui/ToastLooks.h"

namespace {

using namespace room_common;

}  // namespace

void RoomScene::buildSettings() {
    musicV = saveData.root()[keys::kMusic].asFloat();
    voiceV = saveData.root()[keys::kSound].asFloat();
    settings_.build(*this, visibleSize.width, musicV, voiceV,
                    {tap(&RoomScene::shopItem), tap(&RoomScene::loadItem),
                     tap(&RoomScene::mainItem), tap(&RoomScene::goBackI)},
                    [this](bool music, engine::Node& knob) { releaseKnob(music, knob); });
}

// A volume the file does not take goes back to the saved one, knob and all.
void RoomScene::releaseKnob(bool music, engine::Node& knob) {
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
        settings_.showVolume(music);
        return;
    }
    if (music) engine::log("qqq == %f", root[keys::kMusic].asDouble());
}

void RoomScene::moveToPotted(engine::MenuItem*) {
    if (isBusy()) return;
    RoomLayer::goLayerInt = 1;
    setEnabled(hotspotMenu_, false);
    dimmer_->setPosition(0, 0);
    settings_.open(saveData.root());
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
    settings_.close();
    RoomTopLayer::isHeadAble = 0;
}
