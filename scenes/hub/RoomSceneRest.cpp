// The hub's rest: the bed's dialog asking whether to rest, the walk to bed and the night that
// brings the next day's morning.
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
constexpr engine::Colour kQuestionGlow{47, 190, 190, 180};

}  // namespace

void RoomScene::buildRestDialog() {
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    text::Style question = text::standard(kFont, 55);
    question.glow = kQuestionGlow;
    const text::Style explanation = outlined(55, {108, 106, 108, 255});
    const auto parked = layout::parkAt(parking::kMiddle);
    const Row rows[] = {
        {.source = "Company_Scene/agent_bg_menu.png",
         .place = {w / 2, h / 2},
         .z = 10,
         .parked = parked,
         .startsParked = true},
        {.kind = layout::Kind::Label,
         .source = "是否进行休息",
         .place = {w / 2, h / 2 + 200},
         .z = 10,
         .parked = parked,
         .style = question,
         .startsParked = true},
        {.kind = layout::Kind::Label,
         .source = "休息至下一天,回复90%体力",
         .place = {w / 2, h / 2 + 50},
         .z = 10,
         .parked = parked,
         .style = explanation,
         .startsParked = true},
        // The buttons before their captions: at the same depth, each caption lies on its button.
        {.kind = layout::Kind::Menu, .z = 11, .parked = parked, .startsParked = true},
        {.kind = layout::Kind::Button,
         .source = "common/common_btn2_1.png",
         .place = {w / 2 + 250, 1150},
         .onTap = &RoomScene::goSleep},
        {.kind = layout::Kind::Button,
         .source = "common/common_btn3_0.png",
         .place = {w / 2 - 250, 1150},
         .onTap = &RoomScene::goBack},
        {.kind = layout::Kind::Label,
         .source = "确  定",
         .place = {w / 2 + 250, 1150},
         .z = 11,
         .parked = parked,
         .style = text::plain(kFont, 56),
         .startsParked = true},
        {.kind = layout::Kind::Label,
         .source = "返  回",
         .place = {w / 2 - 250, 1150},
         .z = 11,
         .parked = parked,
         .style = text::plain(kFont, 56),
         .startsParked = true},
    };
    restDialog_ = layout::build(*this, rows);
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
