// The hub's journal page: the day's event with its two choices, the choice's outcome and the
// page closing on its result.

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "save/Keys.h"
#include "save/SlotView.h"
#include "scenes/hub/HubValues.h"
#include "scenes/hub/Journal.h"
#include "scenes/hub/RoomScene.h"
#include "scenes/hub/RoomSceneCommon.h"
#include "ui/Parking.h"
#include "ui/RoomTopLayer.h"
#include "ui/SceneId.h"
#include "ui/ToastLooks.h"

namespace {

using namespace room_common;
using engine::Point;

constexpr float kJournalCloseSeconds = 2.0f;
constexpr engine::Colour kJournalInk{93, 64, 22, 255};
constexpr engine::Colour kJournalDayInk{74, 43, 14, 255};
// Rows of the journal page.
enum JournalRow { kDayLabel = 1, kEventLabel, kFirstCaption, kSecondCaption, kChooseMenu };

}  // namespace

void RoomScene::buildJournalPage() {
    const float h = visibleSize.height;
    const auto parked = layout::parkAt(parking::kMiddle);
    const auto label = [&](Point place, Point pivot, float size, float lineWidth) {
        text::Style style = styled(size, kJournalInk);
        style.lineWidth = lineWidth;
        return Row{.kind = layout::Kind::Label,
                   .place = place,
                   .pivot = pivot,
                   .z = 51,
                   .parked = parked,
                   .style = style,
                   .startsParked = true};
    };
    Row day = label({321, 1851}, layout::kLowerLeft, 55, 0);
    day.style.color = kJournalDayInk;
    const Row rows[] = {
        {.source = "Scene_Room/memoir_bg.png",
         .place = {39, 791},
         .pivot = layout::kLowerLeft,
         .z = 50,
         .parked = parked,
         .startsParked = true},
        day,
        label({162, h - 883}, layout::kTopLeft, 41, 450),
        label({688, h - 1072}, layout::kTopLeft, 43, 350),
        label({688, h - 1502}, layout::kTopLeft, 43, 350),
        {.kind = layout::Kind::Menu, .z = 51, .parked = parked, .startsParked = true},
        {.kind = layout::Kind::Button,
         .source = "Scene_Room/memoir_btn_choose_0.png",
         .place = {923, 1363},
         .pivot = layout::kLowerLeft,
         .onTap = &RoomScene::goStoryItem1},
        {.kind = layout::Kind::Button,
         .source = "Scene_Room/memoir_btn_choose_0.png",
         .place = {923, 909},
         .pivot = layout::kLowerLeft,
         .onTap = &RoomScene::goStoryItem2},
    };
    journal_ = layout::build(*this, rows);
    journalEffect_ = add(engine::SkeletonNode::create("effect_memoir/effect_memoir.json",
                                                      "effect_memoir/effect_memoir.atlas"),
                         52);
    journalEffect_->setPosition(parking::kMiddle);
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
    journal_.label(kDayLabel)->setText("第" + std::to_string(currentSlot(saveData).day()) + "天");
    journal_.label(kEventLabel)->setText((*event)[keys::kEventText].asString());
    journal_.label(kFirstCaption)->setText((*event)[keys::kSelectText1].asString());
    journal_.label(kSecondCaption)->setText((*event)[keys::kSelectText2].asString());
    journal_.show();
    setEnabled(journal_.menu(kChooseMenu), true);
}

void RoomScene::goStoryItem1(engine::MenuItem*) {
    chooseStory(1);
}

void RoomScene::goStoryItem2(engine::MenuItem*) {
    chooseStory(2);
}

// A choice the file does not take is taken back and the page stays for another try.
void RoomScene::chooseStory(int n) {
    setEnabled(journal_.menu(kChooseMenu), false);
    const engine::Value* event =
        journal::eventOfDay(saveData.root(), currentSlot(saveData).value());
    if (event == nullptr) return;
    const engine::Value choice = journal::choiceOf(*event, n);
    engine::Value before = saveData.root();
    const engine::Value talents = saveData.root()[keys::kPersonTalent];
    const journal::Outcome outcome = journal::choose(slotCopy(), talents, choice, n);
    if (!saveChoice(std::move(before), toast_looks::kNotSavedText)) {
        setEnabled(journal_.menu(kChooseMenu), true);
        return;
    }
    storyResult_ = choice[keys::kBackText].asString();
    const Point effectPlace = n == 1 ? Point{979, 1401} : Point{979, 947};
    journalEffect_->run(engine::sequence(
        engine::place(effectPlace),
        engine::callFunction([this] { playSkeleton(journalEffect_, kLoopAnimation, false); }),
        engine::delay(kJournalCloseSeconds), engine::callFunction([this, n] { closeStory(n); })));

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
    journal_.park();
    journalEffect_->setPosition(parking::kMiddle);
    successToast_.show(storyResult_, toastPlace());
    engine::log("选择剧情%d", n);
}

// The hub takes taps again: after a journal result, or when a day has no page.
void RoomScene::releaseHub() {
    RoomTopLayer::isHeadAble = 0;
    setEnabled(hotspotMenu_, true);
    setEnabled(journal_.menu(kChooseMenu), true);
    RoomLayer::goLayerInt = 0;
}
