// The scene's handlers of the rest (RestDialog, the bed's dialog asking whether to rest): the walk
// to bed and the night that brings the next day's morning.
#include "engine/actions/Actions.h"
#include "engine/graphics/Sprite.h"
#include "save/SlotView.h"
#include "scenes/hub/DailyRefresh.h"
#include "scenes/hub/DayClock.h"
#include "scenes/hub/RoomScene.h"
#include "scenes/hub/RoomSceneCommon.h"
#include "ui/Parking.h"
#include "ui/RoomTopLayer.h"
#include "ui/ToastLooks.h"

namespace {

using namespace room_common;
using engine::Point;

constexpr float kNightFadeSeconds = 1.0f;

}  // namespace

void RoomScene::buildRestDialog() {
    restDialog_.build(*this, visibleSize, tap(&RoomScene::goSleep), tap(&RoomScene::goBack));
}

void RoomScene::moveToSleep(engine::MenuItem*) {
    if (isBusy()) return;
    RoomLayer::goLayerInt = 1;
    setEnabled(hotspotMenu_, false);
    restDialog_.show();
}

void RoomScene::goBack(engine::MenuItem*) {
    RoomLayer::goLayerInt = 0;
    setEnabled(hotspotMenu_, true);
    restDialog_.park();
}

void RoomScene::goSleep(engine::MenuItem*) {
    setEnabled(hotspotMenu_, false);
    restDialog_.park();
    playSkeleton(character_, kWalk, true);
    const Point bed{visibleSize.width - 300, visibleSize.height / 2 + 200};
    character_->run(engine::sequence(engine::moveTo(kWalkSeconds, bed),
                                     engine::callFunction([this] { nightFalls(); })));
}

// The stamina, the new day and its refresh go into the file in one write, so the file never holds
// the new day with the old stamina. A rest the file does not take never happened: the morning
// shows the old hour and no page.
void RoomScene::nightFalls() {
    dimmer_->setOpacity(0);
    dimmer_->setPosition(0, 0);
    engine::Value before = saveData.root();
    {
        SlotEditor game = editCurrentSlot(saveData);
        game.setTime(day_clock::timeAfterRest(game.time()));
        const long long healthy = game.level(Attribute::Healthy);
        game.setStamina(day_clock::staminaAfterRest(game.stamina(), healthy));
    }
    daily_refresh::run(slotCopy());
    const bool rested = writeOrUndo(std::move(before));
    dimmer_->run(engine::sequence(
        engine::fadeIn(kNightFadeSeconds), engine::callFunction([this] { morningRedraw(); }),
        engine::fadeOut(kNightFadeSeconds), engine::place(parking::kMiddle),
        engine::callFunction([this, rested] {
            if (rested) {
                setStorys();
                return;
            }
            releaseHub();
            failureToast_.show(toast_looks::kNotSavedText, toastPlace());
        })));
}

void RoomScene::morningRedraw() {
    character_->setPosition(visibleSize.width / 2, visibleSize.height / 2 + kCharacterRise);
    const SlotView slot = currentSlot(saveData);
    if (RoomTopLayer* bar = topBar()) bar->showSlot(slot);
    showBackdrop(slot.hour());
    playSkeleton(character_, kStand, true);
}
