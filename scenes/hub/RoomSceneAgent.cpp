// The hub's hired agent: the figure by the window, the speech bubble of its ten-second cycle, and
// the agent's card with its talents and their re-roll.

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "save/Agents.h"
#include "save/Keys.h"
#include "save/SlotView.h"
#include "scenes/hub/AgentTalents.h"
#include "scenes/hub/HubValues.h"
#include "scenes/hub/RoomScene.h"
#include "scenes/hub/RoomSceneCommon.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"
#include "ui/ToastLooks.h"

namespace {

using namespace room_common;
using engine::Point;

constexpr int kBubbleShownAt = 5;
constexpr int kBubbleCycle = 10;
constexpr float kBubbleSeconds = 1.0f;
constexpr const char* kBubbleTimer = "CountDown";
constexpr int kPlaceholderGlyphs = 28;
constexpr engine::Size kBubbleBox{250, 125};
constexpr engine::Colour kCardOutline{31, 34, 33, 150};
constexpr const char* kLockOff = "Agent_Scene/room_agent_lock0.png";
constexpr const char* kLockOn = "Agent_Scene/room_agent_lock2.png";
// Nodes of the agent card: the dimmer, then its rows.
enum CardNode {
    kCardGem = 2,
    kCardPortrait,
    kCardName,
    kCardAge,
    kCardLevel,
    kCardPrice,
    kCardExperience,
    kCardSchool,
    kCardWork,
    kCardTalents,
    kCardCost = 13,
    kCardLock = 16,
};

}  // namespace

void RoomScene::buildBubble() {
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    std::string placeholder = "    ";
    for (int i = 0; i < kPlaceholderGlyphs; ++i) placeholder += "哈";
    const Row rows[] = {
        {.source = "Scene_Room/zhibo_agent_talk.png",
         .place = {w - 200, h / 2 + 700},
         .z = 9,
         .opacity = 0},
        {.kind = layout::Kind::Label,
         .source = placeholder,
         .place = {w - 315, h / 2 + 780},
         .pivot = layout::kTopLeft,
         .z = 9,
         .style = styled(30, {108, 106, 106, 255}),
         .opacity = 0},
    };
    const layout::Placed bubble = layout::build(*this, rows);
    bubble_ = bubble.picture(0);
    bubbleLabel_ = bubble.label(1);
    bubbleLabel_->setBox(kBubbleBox.width, kBubbleBox.height);
}

void RoomScene::buildAgentFigure() {
    const std::optional<std::size_t> hired =
        agents::hiredPosition(saveData.root(), currentSlot(saveData).value());
    if (!hired) return;
    const std::optional<agents::AgentRecord> agent = agents::agentAt(saveData.root(), *hired);
    const std::string stem = "agent/" + agent->img();
    auto figure = engine::SkeletonNode::create(stem + ".json", stem + ".atlas");
    figure->setPosition(visibleSize.width - 100, visibleSize.height / 2 + kCharacterRise);
    figure->setAnimation(0, kLoopAnimation, true);
    agentFigure_ = add(std::move(figure), 6);
    every(kBubbleSeconds, kBubbleTimer, [this](float elapsed) { CountDown(elapsed); });
}

void RoomScene::CountDown(float) {
    ++isCount;
    if (isCount == kBubbleShownAt) {
        engine::reseedFromClock();
        const long draw = engine::nextRandom();
        const std::optional<std::size_t> hired =
            agents::hiredPosition(saveData.root(), currentSlot(saveData).value());
        const std::optional<agents::AgentRecord> agent =
            hired ? agents::agentAt(saveData.root(), *hired) : std::nullopt;
        const engine::Value& lines = agent ? agent->talkList() : engine::Value::none();
        if (lines.size() > 0) {
            bubbleLabel_->setText(
                lines.at(static_cast<std::size_t>(draw) % lines.size()).asString());
            bubble_->setOpacity(255);
            bubbleLabel_->setOpacity(255);
        } else {
            engine::log("the agent has nothing to say; no bubble");
        }
    }
    if (isCount == kBubbleCycle) {
        bubble_->setOpacity(0);
        bubbleLabel_->setOpacity(0);
        isCount = 0;
    }
}

void RoomScene::buildAgentCard() {
    const text::Style line = outlined(50, kCardOutline);
    text::Style work = outlined(45, kCardOutline);
    work.lineWidth = 870;
    work.lineHeight = 53;
    const auto parked = layout::parkAt(parking::kNear);
    const auto label = [&](Point place, const text::Style& style,
                           Point pivot = layout::kLowerLeft) {
        return Row{.kind = layout::Kind::Label,
                   .place = place,
                   .pivot = pivot,
                   .z = 102,
                   .parked = parked,
                   .style = style};
    };
    const Row rows[] = {
        {.source = "Agent_Scene/room_agent_bg1.png",
         .place = {visibleSize.width / 2, 450},
         .pivot = layout::kBottomMiddle,
         .z = 101,
         .parked = parked},
        label({684, 2136}, text::plain(kFont, 44), layout::kCentre),
        {.place = {195, 1855},
         .pivot = layout::kLowerLeft,
         .z = 102,
         .parked = parked,
         .scale = 0.85f},
        label({625, 1985}, line),
        label({631, 1902}, line),
        label({349, 1800}, line),
        label({451, 1718}, line),
        label({451, 1631}, line),
        label({451, 1549}, line),
        label({195, 1404}, work, layout::kTopLeft),
        label({201, 760}, outlined(45, kCardOutline)),
        {.source = "Agent_Scene/room_btn_refresh.png",
         .place = {873, 635.5f},
         .z = 103,
         .parked = parked},
        {.kind = layout::Kind::Label,
         .place = {900, 613},
         .pivot = layout::kLowerLeft,
         .z = 104,
         .parked = parked,
         .style = text::plain(kFont, 40)},
        {.kind = layout::Kind::Label,
         .source = "返  回",
         .place = {369, 635.5f},
         .z = 104,
         .parked = parked,
         .style = text::plain(kFont, 60)},
        {.kind = layout::Kind::Menu, .z = 102},
        {.kind = layout::Kind::Button,
         .source = kLockOff,
         .place = {966, 1038},
         .pivot = layout::kLowerLeft,
         .parked = parked,
         .onTap = &RoomScene::setLock,
         .pressed = kLockOn},
        {.kind = layout::Kind::Button,
         .source = pictures::kNarrowButton,
         .place = {186, 559},
         .pivot = layout::kLowerLeft,
         .parked = parked,
         .onTap = &RoomScene::back},
        {.kind = layout::Kind::Button,
         .source = pictures::kWideButton,
         .place = {690, 559},
         .pivot = layout::kLowerLeft,
         .parked = parked,
         .onTap = &RoomScene::refresh},
    };
    agentCard_ = Popup(*this, kDimmerZ, parking::kFar, rows);
}

void RoomScene::goAgent(engine::MenuItem*) {
    if (!agents::hiredPosition(saveData.root(), currentSlot(saveData).value())) return;
    agentDetails();
    setEnabled(hotspotMenu_, false);
}

void RoomScene::agentDetails() {
    const engine::Value& root = saveData.root();
    const SlotView slot = currentSlot(saveData);
    const std::optional<std::size_t> hired = agents::hiredPosition(root, slot.value());
    if (!hired) return;
    const std::optional<agents::AgentRecord> agent = agents::agentAt(root, *hired);
    const engine::Value& progress = slot.value()[keys::kAgentList].at(*hired);
    const layout::Placed& card = agentCard_.nodes();
    card.label(kCardGem)->setText(shownFigure(root[keys::kGem]));
    auto icon = engine::TextureCache::instance().load(agent->icon());
    card.picture(kCardPortrait)->setSize(icon ? icon->size() : engine::Size{});
    card.picture(kCardPortrait)->setTexture(std::move(icon));
    card.label(kCardName)->setText(agent->name());
    card.label(kCardAge)->setText(agent->ageText());
    card.label(kCardLevel)->setText(shownFigure(progress[keys::kAgentLv]));
    card.label(kCardPrice)->setText(shownFigure(agent->value()[keys::kAgentPrice]));
    card.label(kCardExperience)->setText(shownFigure(progress[keys::kAgentExp]) + "小时");
    card.label(kCardSchool)->setText(agent->school());
    card.label(kCardWork)->setText(agent->work());
    showTalents();
    card.label(kCardCost)->setText(std::to_string(isRefresh));
    showLock();
    agentCard_.open();
}

void RoomScene::showTalents() {
    const engine::Value& root = saveData.root();
    const std::optional<std::size_t> hired =
        agents::hiredPosition(root, currentSlot(saveData).value());
    if (!hired) return;
    const long long level = agents::progressOf(currentSlot(saveData).value(), *hired).agentLv;
    agentCard_.nodes()
        .label(kCardTalents)
        ->setText(agent_talents::talentText(*agents::agentAt(root, *hired), level,
                                            root[keys::kCasterStrList]));
}

void RoomScene::showLock() {
    auto* lock = dynamic_cast<engine::SpriteMenuItem*>(agentCard_.nodes().button(kCardLock));
    if (lock == nullptr) return;
    const bool locked = isRefresh == agent_talents::kLockedRerollCost;
    lock->setNormalPicture(engine::Sprite::create(locked ? kLockOn : kLockOff));
}

void RoomScene::setLock(engine::MenuItem*) {
    const bool locking = isRefresh == agent_talents::kRerollCost;
    engine::log(locking ? "锁" : "解锁");
    isRefresh = locking ? agent_talents::kLockedRerollCost : agent_talents::kRerollCost;
    agentCard_.nodes().label(kCardCost)->setText(std::to_string(isRefresh));
    showLock();
}

void RoomScene::refresh(engine::MenuItem*) {
    engine::Value& root = saveData.root();
    const long long gems = root[keys::kGem].asInt64();
    if (gems < isRefresh) {
        failureToast_.show("宝石不足", toastPlace());
        return;
    }
    const std::optional<std::size_t> hired =
        agents::hiredPosition(root, currentSlot(saveData).value());
    if (!hired) return;
    engine::Value before = root;
    agent_talents::reroll(root, *hired, slotCopy(), isRefresh == agent_talents::kLockedRerollCost);
    hub_values::set(root, keys::kGem, engine::Value(gems - isRefresh));
    if (!saveChoice(std::move(before), toast_looks::kNotBoughtText)) {
        showTalents();
        return;
    }
    successToast_.show("刷新成功!", toastPlace());
    agentCard_.nodes().label(kCardGem)->setText(shownFigure(root[keys::kGem]));
    showTalents();
}

void RoomScene::back(engine::MenuItem*) {
    setEnabled(hotspotMenu_, true);
    agentCard_.close();
}
