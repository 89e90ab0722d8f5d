/*
 * Runs the stream's screen: `setup` fills the shared `stream` state and builds the parts from it,
 * then two timers drive it. `CountDown` advances the state by one tick and copies the figures to
 * the bars, while `MoveDanmu` steps the comment rows; taps act on the same state in between. An
 * event stops both timers until its result is confirmed. `setEnd` stops them for good and sets
 * `ended_`, which is checked before a tool, a packet or a choice is applied. `back` and `goHome`
 * then leave for the hub, once, guarded by `left_`.
 */
#include "scenes/stream/PlayScene.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/Touch.h"
#include "engine/ui/Menu.h"
#include "save/Slot.h"
#include "save/SlotView.h"
#include "save/Talents.h"
#include "scenes/hub/RoomLayer.h"
#include "scenes/stream/RedPackets.h"
#include "scenes/stream/RowTools.h"
#include "scenes/stream/StreamEnd.h"
#include "scenes/stream/StreamEvents.h"
#include "scenes/stream/StreamLooks.h"
#include "scenes/stream/StreamSlot.h"
#include "scenes/stream/StreamTick.h"
#include "ui/Pictures.h"
#include "ui/RoomTopLayer.h"
#include "ui/SceneId.h"

namespace {

using stream_looks::decimal;

constexpr const char* kMusic = "Sound/PlayScene.mp3";
// The names are the timers' keys: the same constant has to be used to start a timer, to stop it
// and to ask whether it runs.
constexpr const char* kCountDown = "CountDown";
constexpr const char* kMoveDanmu = "MoveDanmu";
constexpr float kTickSeconds = 1.0f;

constexpr int kLoadingAnimationZ = 1;
constexpr int kTopBarZ = 0;

constexpr float kBackdropFadeSeconds = 5.0f;
constexpr float kPulseSeconds = 0.6f;

}  // namespace

// `stream` is static and would carry its values from one scene into the next, so it goes back to
// its defaults along with the base class's statics.
void PlayScene::resetStatics() {
    Framed::resetStatics();
    stream = {};
}

std::vector<std::string> PlayScene::pictureList() const {
    return {"Scene_Play/zhibo_bg2_jiesuan.png",
            "Scene_Play/zhibo_bg_jiesuan2.png",
            "Scene_Play/events_bg1_pop.png",
            "Scene_Play/events_bg2_pop.png",
            "Scene_Play/zhibo_bg_danmu.png",
            "Scene_Play/zhibo_bg_pop_silence.png",
            "Load_Scene/black.png",
            "Load_Scene/load_img_save.png",
            "Load_Scene/load_pop_del.png",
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

// What the build shows whatever the slot holds (the room, the bars, the gifts, the comment rows and
// their tools, the pop-ups), and its picture list does not name.
std::vector<std::string> PlayScene::buildPictures() const {
    std::vector<std::string> pictures(pictures::kTopBar.begin(), pictures::kTopBar.end());
    pictures.insert(pictures.end(), {"Scene_Room/dating_moon.png",
                                     "Scene_Room/room_img_powerh.png",
                                     "bg_room_new/room_img_carpet2.png",
                                     "bg_room_new/room_img_bed.png",
                                     "bg_room_new/room_img_table.png",
                                     "bg_room_new/hall_potted.png",
                                     "bg_room_new/hall_memoir_img.png",
                                     "Scene_Play/zhibo_icon_redu.png",
                                     "Scene_Play/zhibo_bg_bar_0.png",
                                     "Scene_Play/zhibo_bg_bar_1.png",
                                     "Scene_Play/zhibo_bg_bar_2.png",
                                     "Scene_Play/boom1.png",
                                     "Scene_Play/boom2.png",
                                     "Scene_Play/boom3.png",
                                     "zhibo_img_line/zhibo_img_line.png",
                                     "effect_gift1/effect_gift1.png",
                                     "effect_gift3/effect_gift3.png",
                                     "effect_gift4/effect_gift4.png",
                                     "effect_gift5/effect_gift5.png",
                                     "effect_gift6/effect_gift6.png",
                                     "effect_gift_bg/effect_gift_bg_1.png",
                                     "effect_gift_bg/effect_gift_bg_2.png",
                                     "effect_gift_bg/effect_gift_bg_3.png",
                                     "effect_gift_bg/effect_gift_bg_4.png",
                                     "effect_gift_bg/effect_gift_bg_5.png",
                                     "effect_gift_bg/effect_gift_bg_6.png",
                                     "blackView.png",
                                     "Scene_Play/zhibo_bg_talk_quarrel.png",
                                     "zhibo_img_stop/zhibo_img_stop.png",
                                     "zhibo_img_double/zhibo_img_double.png",
                                     "zhibo_img_unknown/zhibo_img_unknown.png",
                                     "zhibo_img_quarre/zhibo_img_quarre.png",
                                     "Scene_Play/zhibo_img_stop1.png",
                                     "Scene_Play/zhibo_img_double1.png",
                                     "Scene_Play/zhibo_img_unknown1.png",
                                     "Scene_Play/zhibo_img_quarrel1.png",
                                     "zhibo_img_double1/zhibo_img_double1.png",
                                     "zhibo_img_quarrel1/zhibo_img_quarrel1.png",
                                     "zhibo_img_unknown1/zhibo_img_unknown1.png",
                                     "zhibo_img_stop1/zhibo_img_stop1.png",
                                     "Scene_Play/zhibo_bg_choose1.png",
                                     "Scene_Play/events_bg_choosea.png",
                                     "Scene_Play/events_bg_chooseb.png",
                                     "Talent/zhibofront_bg.png",
                                     "Talent/zhibofront_bg_id_0.png",
                                     "Talent/zhibofront_bg_id_1.png",
                                     "Scene_Play/zhibo_btn_back.png",
                                     "Scene_Play/zhibo_bg_fanslist1.png",
                                     "Scene_Play/zhibo_bg_redbag.png",
                                     "Scene_Play/zhibo_bg_redbag_1.png",
                                     "Scene_Play/zhibo_bg_redbag_black.png",
                                     "Scene_Play/zhibo_icon_redbag_0.png",
                                     "Scene_Play/zhibo_icon_redbag_1.png",
                                     "Scene_Play/zhibo_img_close.png"});
    return pictures;
}

LoadingLook PlayScene::loadingLook() const {
    LoadingLook look;
    look.animationZ = kLoadingAnimationZ;
    return look;
}

// Hands out a reference, so what the stream functions change through it is changed in place and
// not in a copy.
engine::Value& PlayScene::slot() {
    return saveData.editCurrentSlotOrScratch();
}

// Turns a member function into a menu callback. It captures `this`, so the callback must not be
// called after the scene is gone.
engine::MenuItem::Callback PlayScene::tap(layout::Handler<PlayScene> handler) {
    return [this, handler](engine::MenuItem* sender) { (this->*handler)(sender); };
}

// The tick's timer stands for both, which holds as long as `startTimers` and `stopTimers` treat
// the two as a pair.
bool PlayScene::isRunning() const {
    return hasTimer(kCountDown);
}

// The order matters: `setUpStream` comes before the parts that read the hour, the heat or the
// event number from `stream`, and the touch listeners come after the rows and the cards they are
// attached to.
void PlayScene::setup() {
    engine::Audio::instance().playMusic(kMusic, true);
    RoomTopLayer::isScene = 0;
    auto topBar = RoomTopLayer::create();
    stream::setUpStream(stream, saveData.root(), slot(),
                        {RoomLayer::selectCasterType, RoomLayer::selectcst1, RoomLayer::selectcst2,
                         RoomLayer::isFire});

    talents_.buildDimmer(*this);

    room_.buildFlames(*this, visibleSize, RoomLayer::isFire);

    topBar_ = add(std::move(topBar), kTopBarZ);
    // A placeholder until the first tick, when `showFigures` writes the real number.
    topBar_->show(topBar_->peopleLabel, "0");

    room_.buildWall(*this, slot::hourOf(stream.timeInt));
    room_.build(*this, visibleSize, saveData.root(), slot());
    heat_.build(*this, visibleSize, stream.hotInt, kHeatBarTag);
    hearts_.build(*this, visibleSize);
    const auto draws = stream::drawStart(stream);
    feed_.build(*this, draws, slot(), stream.selectTimeFans);
    tools_.build(*this, stream,
                 {tap(&PlayScene::banEnter), tap(&PlayScene::banCancel), tap(&PlayScene::banDouble),
                  tap(&PlayScene::banUnknown), tap(&PlayScene::banQuarrel)});
    // The event is looked up by `stream.randss`. `chooseEvent` looks it up again by the same
    // number, so that number must not change in between, or the choice would apply to another
    // event than the one on the page.
    eventPage_.build(
        *this, visibleSize, stream::randomEvent(saveData.root(), stream.randss),
        {tap(&PlayScene::randItem1), tap(&PlayScene::randItem2), tap(&PlayScene::randNext)});
    redPackets_.buildMenu(*this, visibleSize,
                          {tap(&PlayScene::selectRed), tap(&PlayScene::selectRed1),
                           tap(&PlayScene::selectRed2), tap(&PlayScene::setback)});
    talents_.build(*this, visibleSize, saveData.root(), talents::ownedIds(slot()));
    // With talent cards on screen the stream waits, and `closeTalents` starts it; without cards
    // there is nothing to close, so it starts here.
    if (talents_.cardCount() == 0) startTimers();
    listenForTouches();
    fanCounts_.build(*this, stream);
    redPackets_.buildPanel(*this, visibleSize);
    // The heart bar is built visible; it is hidden here until a tick brings hearts.
    hearts_.hide();
    animateTopBar();
}

void PlayScene::listenForTouches() {
    listener_ = engine::TouchListener::create();
    listener_->setSwallows(true);
    // Tests the touch in the target's own coordinates, with the far edges left out: a node 100
    // wide takes x from 0 up to but not including 100. Returning false declines the touch.
    listener_->onBegan = [](const engine::Touch& touch, engine::TouchEvent& event) {
        engine::Node* target = event.currentTarget();
        if (target == nullptr) return false;
        const engine::Point local = target->toLocal(touch.location);
        const engine::Size size = target->size();
        return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height;
    };
    // The position is not tested again, so a touch that began on a node counts for it wherever the
    // finger is lifted.
    listener_->onEnded = [this](const engine::Touch&, engine::TouchEvent& event) {
        touchEnded(event.currentTarget());
    };
    // Each node gets its own clone of the one listener. The handlers are shared and tell the nodes
    // apart by the event's current target, so a new kind of tappable node also needs a case in
    // `touchEnded`.
    for (const CommentRowNodes& row : feed_.nodes()) {
        row.sprite->addTouchListener(listener_->clone());
    }
    for (engine::Sprite* card : talents_.cards()) card->addTouchListener(listener_->clone());
    // The button is null when there is no talents' pop-up to close.
    if (talents_.closeButton() != nullptr) {
        talents_.closeButton()->addTouchListener(listener_->clone());
    }
}

void PlayScene::animateTopBar() {
    // The icon shrinks and grows back in 0.6 seconds each way, a cycle of 1.2 seconds. The glow
    // below uses the same times, so both are at their lowest together.
    topBar_->powerIcon->run(engine::repeatForever(engine::sequence(
        engine::scaleTo(kPulseSeconds, 0.6f), engine::scaleTo(kPulseSeconds, 1.0f))));
    topBar_->powerGlow->run(engine::repeatForever(
        engine::sequence(engine::fadeTo(kPulseSeconds, 0), engine::fadeTo(kPulseSeconds, 255))));
}

void PlayScene::startTimers() {
    // The interval is worked out only when the timers start. A change in what it depends on takes
    // effect at the next start, for instance after an event.
    every(stream::commentInterval(stream), kMoveDanmu, [this](float dt) { MoveDanmu(dt); });
    every(kTickSeconds, kCountDown, [this](float dt) { CountDown(dt); });
}

void PlayScene::stopTimers() {
    stopTimer(kMoveDanmu);
    stopTimer(kCountDown);
}

// The one-second tick.
void PlayScene::CountDown(float) {
    // `runTick` can call `setEnd` before it returns. The rest of this method still runs then, so
    // the bars get the last figures even though the timers are already stopped.
    const stream::TickOutcome outcome =
        stream::runTick(stream, slot(), effects_, [this] { setEnd(); });
    if (outcome.hearts > 0) hearts_.show(outcome.hearts);
    // Taken after the tick, so the maximum shown beside the stamina reflects what the tick left in
    // the slot.
    const SlotView view(slot());
    topBar_->show(topBar_->powerLabel, decimal(stream.powerInt) + "/" +
                                           decimal(staminaMaxFor(view.level(Attribute::Healthy))));
    if (outcome.hourStep) {
        topBar_->show(topBar_->hourLabel, slot::hourText(stream.timeInt));
        topBar_->show(topBar_->dayLabel, slot::dayText(stream.timeInt));
        fadeBackdrops(slot::hourOf(stream.timeInt));
    }
    heat_.show(stream.hotInt);
    showFigures();
    // `showEvent` stops the timers, but the gift step below still runs for this tick. The next one
    // has to wait until the timers start again.
    if (outcome.eventDue) showEvent();
    setGift();
}

void PlayScene::showFigures() {
    topBar_->showFans(stream.allFansNum);
    topBar_->show(topBar_->peopleLabel, decimal(stream.allPeopleNum));
    fanCounts_.show(stream);
}

// The stream's top bar turns to the evening at 18:00, earlier than a newly built screen does.
void PlayScene::fadeBackdrops(int hour) {
    struct Fade {
        int hour;
        engine::Sprite* from;
        engine::Sprite* to;
    };
    const Fade fades[] = {{6, topBar_->bgNight, topBar_->bgMorning},
                          {18, topBar_->bgMorning, topBar_->bgAfternoon},
                          {22, topBar_->bgAfternoon, topBar_->bgNight}};
    // The hour must match exactly: at 18 the morning picture fades out while the afternoon one
    // fades in, and at 19 nothing happens. Each entry names the picture of the entry before it as
    // the one to fade out, so the chain has to stay in order.
    for (const Fade& fade : fades) {
        if (fade.hour != hour || fade.from == nullptr || fade.to == nullptr) continue;
        fade.from->run(engine::fadeTo(kBackdropFadeSeconds, 0));
        fade.to->run(engine::fadeTo(kBackdropFadeSeconds, 255));
    }
}

// With both timers stopped the stream stands still while the player chooses; `randNext` sets it
// going again.
void PlayScene::showEvent() {
    eventPage_.show();
    stopTimers();
}

// `step` takes `stream.isGiftAn` by reference and moves it on, so it has to be called once a tick;
// an extra call would cut an effect short.
void PlayScene::setGift() {
    room_.showGiftEffect(effects_.step(stream.isGiftAn));
}

// The comment step.
void PlayScene::MoveDanmu(float) {
    // The rows' state is stepped first, and the screen then follows from the returned step.
    const stream::CommentStep step = stream::stepRows(stream, feed_.rows(), slot(), effects_);
    // The step can ask for the tools to go while the player has them open. The row in
    // `isSelectBan` was highlighted when they opened, so its highlight is taken off with them.
    if (step.closesToolPopup) {
        tools_.putAway();
        feed_.unhighlight(stream.isSelectBan);
    }
    feed_.lift();
    // The two tests are independent: one row can be refilled and acted on in the same step, and
    // its new content is then set before the effect shows.
    for (const stream::RowStep& row : step.rows) {
        if (row.refilled) feed_.refill(row.row, slot(), stream.selectTimeFans, row.draw.talk);
        if (row.acted) actOnScreen(row.action);
    }
    feed_.showTags();
}

// A hater and a gift are the results with something to show here; other kinds pass without a
// change on screen.
void PlayScene::actOnScreen(const stream::ActionResult& action) {
    if (action.what == stream::ActionResult::What::Hater) fanCounts_.showHaterGrowth();
    if (action.what == stream::ActionResult::What::Gift) room_.showGiftBar(action);
}

// One handler serves the close button, the cards and the comment rows. The tests run one after
// another without returning, and `rowOf` gives a negative number for a target that is not a row,
// so a card or the button does not open the tools.
void PlayScene::touchEnded(engine::Node* target) {
    if (target == nullptr) return;
    if (target == talents_.closeButton()) closeTalents();
    if (talents_.cardCount() != 0) talents_.select(target, saveData.root());
    const int row = feed_.rowOf(target);
    if (row >= 0) selectRow(row);
}

// The talents' pop-up closes; the stream starts then, unless it has already ended.
void PlayScene::closeTalents() {
    talents_.close();
    // The `isRunning` test keeps the timers from being started again while they already run.
    if (!ended_ && !isRunning()) startTimers();
}

// Under the results panel the rows take no taps.
void PlayScene::selectRow(int row) {
    // `row` must not be negative, since the cast would turn -1 into a huge index; `touchEnded`
    // checks this before calling.
    const int tag = feed_.rows()[static_cast<std::size_t>(row)].tag;
    engine::log("点击tag%d isSelectBan= %d", tag, stream.isSelectBan);
    if (ended_) return;
    if (tag != stream::kFanTag && tag != stream::kHaterTag) {
        engine::log("点击tag 15");
        return;
    }
    engine::log(tag == stream::kFanTag ? "点击粉丝" : "点击黑粉");
    // Remembers the chosen row for what comes later: the tools act on it, and cancelling or a
    // closing comment step takes its highlight off.
    stream.isSelectBan = row;
    feed_.highlight(row);
    tools_.open(tag == stream::kHaterTag);
}

void PlayScene::banEnter(engine::MenuItem*) {
    useTool(stream::Tool::Mute);
}

void PlayScene::banDouble(engine::MenuItem*) {
    useTool(stream::Tool::DoubleGift);
}

void PlayScene::banUnknown(engine::MenuItem*) {
    useTool(stream::Tool::SureGift);
}

void PlayScene::banQuarrel(engine::MenuItem*) {
    useTool(stream::Tool::Quarrel);
}

// Cancelling applies no tool and spends nothing; it only clears the highlight and closes the
// pop-up.
void PlayScene::banCancel(engine::MenuItem*) {
    feed_.unhighlight(stream.isSelectBan);
    closeTools();
}

void PlayScene::useTool(stream::Tool tool) {
    if (ended_) return;
    const stream::ToolUse use =
        stream::useTool(tool, stream, feed_.rows(), talents::ownedIds(slot()));
    // A tool that could not be used leaves everything as it was, with the pop-up still open for
    // another pick or a cancel.
    if (!use.used) return;
    tools_.showAllowance(tool, use.allowance);
    feed_.showToolUse(tool, use);
    fanCounts_.showMinus(use.minus);
    closeTools();
}

void PlayScene::closeTools() {
    tools_.close();
}

void PlayScene::selectRed(engine::MenuItem*) {
    // The order of the test matters: after the end `toggleRedPackets` is not even called, so the
    // state stays as it was. When it does toggle, `selectRedInt` already holds the new state,
    // which decides between showing and hiding.
    if (ended_ || !stream::toggleRedPackets(stream)) return;
    redPackets_.show(stream.selectRedInt == stream::kPacketsOpen);
}

void PlayScene::selectRed1(engine::MenuItem*) {
    sendPacket(stream::Packet::Small);
}

void PlayScene::selectRed2(engine::MenuItem*) {
    sendPacket(stream::Packet::Big);
}

void PlayScene::sendPacket(stream::Packet packet) {
    // A packet that is refused returns here with the menu still open. Past this line it has been
    // sent, so the money label is read from the slot afterwards and not before.
    if (ended_ || !stream::sendRedPacket(stream, slot(), packet)) return;
    redPackets_.show(false);
    topBar_->show(topBar_->moneyLabel, SlotView(slot()).moneyText());
    redPackets_.rainCoins(packet);
}

void PlayScene::randItem1(engine::MenuItem*) {
    chooseEvent("selectType1");
}

void PlayScene::randItem2(engine::MenuItem*) {
    chooseEvent("selectType2");
}

// The event's dimmer stays until the result is confirmed.
void PlayScene::chooseEvent(const char* choice) {
    if (ended_) return;  // the page lies under the results panel; the stream's copy is final
    const engine::Value& event = stream::randomEvent(saveData.root(), stream.randss);
    // Applies the choice to the stream and the slot, and gives back the text for the result page.
    // The money label is refreshed only when the result says the money is to be shown.
    const stream::ChoiceResult result = stream::applyChoice(stream, slot(), event, choice);
    eventPage_.showResult(result.backText);
    if (result.moneyShown) topBar_->show(topBar_->moneyLabel, SlotView(slot()).moneyText());
}

// After the end the confirm only closes the page.
void PlayScene::randNext(engine::MenuItem*) {
    eventPage_.closeResult();
    if (!ended_ && !isRunning()) startTimers();
}

void PlayScene::setback(engine::MenuItem*) {
    redPackets_.disable();
    setEnd();
}

// The end happens once, whichever way it comes.
void PlayScene::setEnd() {
    if (ended_) return;
    ended_ = true;
    stopTimers();
    redPackets_.disable();
    stream::advanceAgent(saveData.root(), slot(), stream.playTime);
    results_.build(*this, visibleSize, slot(), stream,
                   {tap(&PlayScene::back), tap(&PlayScene::goHome)});
    stream::advanceGiftTasks(slot(), stream);
}

// "提 现": the outcome goes into the slot once; a write that fails keeps the panel, so the
// player can try again, and a write that succeeded leads to the hub.
void PlayScene::back(engine::MenuItem*) {
    if (left_) return;
    // Keeps a repeated try from applying the outcome twice: if the first write to the file fails,
    // the next tap skips `writeBack` and only repeats the write.
    if (!filled_) {
        stream::writeBack(stream, slot());
        filled_ = true;
    }
    if (!saveData.write()) {
        engine::log("the stream's outcome could not be saved; the results stay for another try");
        results_.showNotSaved(visibleSize);
        return;
    }
    // Set only after the write has succeeded, so that after a failure both this button and the way
    // home still respond.
    left_ = true;
    leaveAtOnce(SceneId::Room);
}

// The hub is built from what the file holds, without this stream.
void PlayScene::goHome(engine::MenuItem*) {
    if (left_) return;
    const SlotView lost(slot());
    // The temporary strings live until the end of the whole call, so their `c_str()` pointers are
    // good for the logging but must not be kept.
    engine::log("the stream's outcome is lost: home without saving money %s, time %s",
                lost.moneyText().c_str(), std::to_string(lost.time()).c_str());
    left_ = true;
    leaveAtOnce(SceneId::Room);
}
