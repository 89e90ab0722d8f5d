// The scene's handlers of the journal page (JournalPage): the day's event, the choice's outcome
// and the page closing on its result.

#include "engine/base/Log.h"
#include "save/Keys.h"
#include "save/SlotView.h"
#include "scenes/hub/HubValues.h"
#include "scenes/hub/Journal.h"
#include "scenes/hub/RoomScene.h"
#include "scenes/hub/RoomSceneCommon.h"
#include "ui/RoomTopLayer.h"
#include "ui/SceneId.h"
#include "ui/ToastLooks.h"

namespace {

using namespace room_common;

}  // namespace

void RoomScene::buildJournalPage() {
    journal_.build(*this, visibleSize.height, tap(&RoomScene::goStoryItem1),
                   tap(&RoomScene::goStoryItem2));
}

void RoomScene::setStorys() {
    setEnabled(hotspotMenu_, false);
    RoomTopLayer::isHeadAble = 1;
    const engine::Value* event =
        journal::eventOfDay(saveData.root(), currentSlot(saveData).value());
    if (event == nullptr) {
        releaseHub();
        return;
    }
    journal_.open(currentSlot(saveData).day(), *event);
}

void RoomScene::goStoryItem1(engine::MenuItem*) {
    chooseStory(1);
}

void RoomScene::goStoryItem2(engine::MenuItem*) {
    chooseStory(2);
}

// A choice the file does not take is taken back and the page stays for another try.
void RoomScene::chooseStory(int n) {
    journal_.setChoosable(false);
    const engine::Value* event =
        journal::eventOfDay(saveData.root(), currentSlot(saveData).value());
    if (event == nullptr) return;
    const engine::Value choice = journal::choiceOf(*event, n);
    engine::Value before = saveData.root();
    const engine::Value talents = saveData.root()[keys::kPersonTalent];
    const journal::Outcome outcome = journal::choose(slotCopy(), talents, choice, n);
    if (!saveChoice(std::move(before), toast_looks::kNotSavedText)) {
        journal_.setChoosable(true);
        return;
    }
    storyResult_ = choice[keys::kBackText].asString();
    journal_.playChoice(n, [this, n] { closeStory(n); });

    const SlotView slot = currentSlot(saveData);
    if (RoomTopLayer* bar = topBar()) {
        if (outcome.moneyShown && bar->moneyLabel) bar->show(bar->moneyLabel, slot.moneyText());
        if (outcome.staminaShown && bar->powerLabel) bar->show(bar->powerLabel, slot.staminaText());
    }
    if (outcome.moneyEnding || outcome.lastDayEnding) leaveAtOnce(SceneId::End);
    engine::log("result %lld,back %lld", outcome.resultDay, outcome.backDay);
}

void RoomScene::closeStory(int n) {
    releaseHub();
    journal_.close();
    successToast_.show(storyResult_, toastPlace());
    engine::log("选择剧情%d", n);
}

// The hub takes taps again: after a journal result, or when a day has no page.
void RoomScene::releaseHub() {
    RoomTopLayer::isHeadAble = 0;
    setEnabled(hotspotMenu_, true);
    journal_.setChoosable(true);
    RoomLayer::goLayerInt = 0;
}
