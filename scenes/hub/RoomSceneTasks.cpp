// The scene's handlers of the task panel (TaskPanel): an entry's detail, the reward received with
// its coins, and the goals checked.

#include "engine/actions/Actions.h"
#include "engine/graphics/Sprite.h"
#include "save/SlotView.h"
#include "scenes/hub/RoomScene.h"
#include "scenes/hub/RoomSceneCommon.h"
#include "scenes/hub/WorkTasks.h"
#include "ui/Parking.h"
#include "ui/RoomTopLayer.h"
#include "ui/ToastLooks.h"

namespace {

using namespace room_common;

constexpr float kCoinsSeconds = 2.0f;

}  // namespace

// The order of the handlers matters: the four entries, then closing the panel, receiving, and
// going back to the list.
void RoomScene::buildTaskPanel() {
    taskPanel_.build(*this, {{tap(&RoomScene::taskItem1), tap(&RoomScene::taskItem2),
                              tap(&RoomScene::taskItem3), tap(&RoomScene::taskItem4)},
                             tap(&RoomScene::taskItemBack),
                             tap(&RoomScene::taskSets),
                             tap(&RoomScene::taskNextBack)});
}

void RoomScene::taskItem1(engine::MenuItem*) {
    openTaskDetail(0);
}

void RoomScene::taskItem2(engine::MenuItem*) {
    openTaskDetail(1);
}

void RoomScene::taskItem3(engine::MenuItem*) {
    openTaskDetail(2);
}

void RoomScene::taskItem4(engine::MenuItem*) {
    openTaskDetail(3);
}

// The entry is kept in selectTask because taskSets, which receives the reward, is not told which
// entry is open.
void RoomScene::openTaskDetail(int entry) {
    selectTask = entry;
    taskPanel_.openDetail(entry, currentSlot(saveData).value());
}

void RoomScene::taskNextBack(engine::MenuItem*) {
    taskPanel_.openList(currentSlot(saveData).value());
}

void RoomScene::taskItemBack(engine::MenuItem*) {
    setEnabled(hotspotMenu_, true);
    closeTaskPanel();
}

// Leaves the hotspots alone; both callers switch them on themselves.
void RoomScene::closeTaskPanel() {
    dimmer_->setPosition(parking::kMiddle);
    taskPanel_.close();
}

// Entries 0 and 1 claim a task and 2 pays the instalment. Entry 3 matches neither branch, so
// received stays false and the panel stays open with nothing written.
void RoomScene::taskSets(engine::MenuItem*) {
    // Copied before the claim changes the slot, since saveChoice needs the earlier state to undo
    // it.
    engine::Value before = saveData.root();
    bool received = false;
    if (selectTask < 2) {
        received = work_tasks::claim(slotCopy(), static_cast<std::size_t>(selectTask));
    } else if (selectTask == 2) {
        received = work_tasks::payInstalment(slotCopy());
    }
    if (!received) return;
    // A failed write leaves the panel open for another try, and neither the money shown nor the
    // coins move.
    if (!saveChoice(std::move(before), toast_looks::kNotSavedText)) return;
    if (RoomTopLayer* bar = topBar(); bar != nullptr && bar->moneyLabel != nullptr) {
        bar->show(bar->moneyLabel, currentSlot(saveData).moneyText());
    }
    closeTaskPanel();
    setEnabled(hotspotMenu_, true);
    playCoins();
}

// The coins node is reused: brought to the middle of the screen, played once without looping, and
// parked again after two seconds.
void RoomScene::playCoins() {
    coins_->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    playSkeleton(coins_, kLoopAnimation, false);
    coins_->run(engine::sequence(engine::delay(kCoinsSeconds), engine::place(parking::kMiddle)));
}

// Any goals marked here are written at once; if that fails they are taken back and the player is
// not told.
void RoomScene::getTask() {
    engine::Value before = saveData.root();
    work_tasks::checkGoals(slotCopy());
    writeOrUndo(std::move(before));
}
