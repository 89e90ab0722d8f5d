// The hub's hired agent: the figure by the window and the speech bubble of its ten-second cycle,
// and the scene's handlers of the agent's card (AgentCard) with the talents' re-roll.

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "save/Agents.h"
#include "save/Keys.h"
#include "save/SlotView.h"
#include "scenes/hub/AgentTalents.h"
#include "scenes/hub/HubValues.h"
#include "scenes/hub/RoomScene.h"
#include "scenes/hub/RoomSceneCommon.h"
#include "ui/Parking.h"
#include "ui/ToastLooks.h"

namespace {

using namespace room_common;

// isCount goes up once per tick, so with these two marks the bubble is hidden for ticks 1 to 4,
// appears on tick 5 and goes away on tick 10.
constexpr int kBubbleShownAt = 5;
constexpr int kBubbleCycle = 10;
constexpr float kBubbleSeconds = 1.0f;
constexpr const char* kBubbleTimer = "CountDown";
constexpr int kPlaceholderGlyphs = 28;
constexpr engine::Size kBubbleBox{250, 125};
}  // namespace

// Both rows start at opacity 0 and stay in the scene from then on; CountDown shows and hides them
// by opacity alone, so they have to exist before its first tick.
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
    // The numbers below are positions in rows: the picture is row 0 and the label row 1, so
    // reordering the table means changing them too.
    const layout::Placed bubble = layout::build(*this, rows);
    bubble_ = bubble.picture(0);
    bubbleLabel_ = bubble.label(1);
    bubbleLabel_->setBox(kBubbleBox.width, kBubbleBox.height);
}

// With nobody hired this adds neither the figure nor the timer, so CountDown never runs from here
// and the bubble stays invisible.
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

// Counts calls and ignores the elapsed time, so the cycle's length rests on the timer's interval.
// The count is static and outlives the scene object.
void RoomScene::CountDown(float) {
    ++isCount;
    if (isCount == kBubbleShownAt) {
        engine::reseedFromClock();
        const long draw = engine::nextRandom();
        // The agent is looked up anew for each bubble, so the line comes from whoever the save
        // copy names at that moment.
        const std::optional<std::size_t> hired =
            agents::hiredPosition(saveData.root(), currentSlot(saveData).value());
        const std::optional<agents::AgentRecord> agent =
            hired ? agents::agentAt(saveData.root(), *hired) : std::nullopt;
        const engine::Value& lines = agent ? agent->talkList() : engine::Value::none();
        // An empty list shows no bubble, and the check also keeps the remainder below from
        // dividing by zero. A draw of 17 with 5 lines picks index 2.
        if (lines.size() > 0) {
            bubbleLabel_->setText(
                lines.at(static_cast<std::size_t>(draw) % lines.size()).asString());
            bubble_->setOpacity(255);
            bubbleLabel_->setOpacity(255);
        } else {
            engine::log("the agent has nothing to say; no bubble");
        }
    }
    // Going back to 0 starts the next cycle; without it the count would run past both marks and no
    // further bubble would come.
    if (isCount == kBubbleCycle) {
        bubble_->setOpacity(0);
        bubbleLabel_->setOpacity(0);
        isCount = 0;
    }
}

void RoomScene::buildAgentCard() {
    agentCard_.build(*this, visibleSize.width, kDimmerZ,
                     {tap(&RoomScene::setLock), tap(&RoomScene::back), tap(&RoomScene::refresh)});
}

// Returns before touching the hotspots when nobody is hired: they are switched off only once a
// card is open, whose back button switches them on again.
void RoomScene::goAgent(engine::MenuItem*) {
    if (!agents::hiredPosition(saveData.root(), currentSlot(saveData).value())) return;
    agentDetails();
    setEnabled(hotspotMenu_, false);
}

void RoomScene::agentDetails() {
    const std::optional<std::size_t> hired =
        agents::hiredPosition(saveData.root(), currentSlot(saveData).value());
    if (!hired) return;
    agentCard_.open(saveData.root(), currentSlot(saveData).value(), *hired, isRefresh);
}

// Redraws the talents from the save copy, so it suits both ends of refresh(): the new talents
// after a write, the old ones after an undo.
void RoomScene::showTalents() {
    const engine::Value& root = saveData.root();
    const std::optional<std::size_t> hired =
        agents::hiredPosition(root, currentSlot(saveData).value());
    if (!hired) return;
    agentCard_.showTalents(root, currentSlot(saveData).value(), *hired);
}

// The price doubles as the lock's state: 20 means unlocked and turns into 50, and anything else
// turns into 20. Nothing is written to the save here.
void RoomScene::setLock(engine::MenuItem*) {
    const bool locking = isRefresh == agent_talents::kRerollCost;
    engine::log(locking ? "锁" : "解锁");
    isRefresh = locking ? agent_talents::kLockedRerollCost : agent_talents::kRerollCost;
    agentCard_.showCost(isRefresh);
}

// Checks the gems before changing anything. With the lock on, 45 gems are refused against a price
// of 50; unlocked, they pay 20 and leave 25.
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
    // Taken before the re-roll and the payment, so a failed write takes back both together and the
    // player never pays for talents that were not kept.
    engine::Value before = root;
    agent_talents::reroll(root, *hired, slotCopy(), isRefresh == agent_talents::kLockedRerollCost);
    hub_values::set(root, keys::kGem, engine::Value(gems - isRefresh));
    // On failure saveChoice has already restored the copy and told the player, so only the talents
    // are drawn again, with no success toast.
    if (!saveChoice(std::move(before), toast_looks::kNotBoughtText)) {
        showTalents();
        return;
    }
    successToast_.show("刷新成功!", toastPlace());
    agentCard_.showGems(root);
    showTalents();
}

void RoomScene::back(engine::MenuItem*) {
    setEnabled(hotspotMenu_, true);
    agentCard_.close();
}
