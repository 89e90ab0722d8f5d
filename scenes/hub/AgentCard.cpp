/*
 * Builds a popup of labels, pictures and buttons once, parked out of sight, and refills its nodes
 * in place when it is opened for an agent. The row table in `build` and the `CardNode` numbers
 * describe the same nodes, so the other methods reach a node by its place in that table. `open`
 * fills the whole card, leaving gems, talents and cost to `showGems`, `showTalents` and
 * `showCost`, which can also run alone while the card is up. `build` has to run first, since the
 * others write into the nodes it creates. The card remembers no agent, so callers pass the data
 * again.
 */
#include "scenes/hub/AgentCard.h"

#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "save/Agents.h"
#include "save/Keys.h"
#include "save/SlotView.h"
#include "scenes/hub/AgentTalents.h"
#include "scenes/hub/HubText.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"

namespace {

using namespace hub_text;
// The card's buttons are given their taps once built.
using Row = layout::Row<engine::Node>;
using engine::Point;

constexpr engine::Colour kCardOutline{31, 34, 33, 150};
constexpr const char* kLockOff = "Agent_Scene/room_agent_lock0.png";
constexpr const char* kLockOn = "Agent_Scene/room_agent_lock2.png";
// Nodes of the agent card: the dimmer, then its rows.
enum CardNode {
    // The dimmer is node 0, so row n of the table in `build`, counted from 0, is node n + 1: the
    // gem label is row 1 and therefore node 2. Inserting, removing or moving a row shifts these
    // numbers.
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
    // Node 12, skipped here, is the picture beside the cost; nothing changes it after building.
    kCardCost = 13,
    // Nodes 14 and 15 are the back button's caption and the menu, so the first button row is node
    // 16.
    kCardLock = 16,
};

}  // namespace

void AgentCard::build(engine::Node& scene, float width, int dimmerZ, Buttons buttons) {
    const text::Style line = outlined(50, kCardOutline);
    text::Style work = outlined(45, kCardOutline);
    // The work text can run over several lines; hung by its top left corner, it keeps its upper
    // edge and grows downwards.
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
    // Row order matters twice: it gives the node numbers of `CardNode`, and the order of the
    // button rows decides which callback goes to which button below.
    const Row rows[] = {
        {.source = "Agent_Scene/room_agent_bg1.png",
         .place = {width / 2, 450},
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
         .pressed = kLockOn},
        {.kind = layout::Kind::Button,
         .source = pictures::kNarrowButton,
         .place = {186, 559},
         .pivot = layout::kLowerLeft,
         .parked = parked},
        {.kind = layout::Kind::Button,
         .source = pictures::kWideButton,
         .place = {690, 559},
         .pivot = layout::kLowerLeft,
         .parked = parked},
    };
    card_ = Popup(scene, dimmerZ, parking::kFar, rows);
    // The three buttons are expected in row order: lock, narrow back button, wide re-roll button.
    // A new button row before or between them needs these indices changed too.
    const std::vector<engine::MenuItem*> tapped = card_.nodes().buttons();
    tapped[0]->setCallback(std::move(buttons.lock));
    tapped[1]->setCallback(std::move(buttons.back));
    tapped[2]->setCallback(std::move(buttons.refresh));
}

void AgentCard::open(const engine::Value& root, const engine::Value& slot, std::size_t hired,
                     int rerollCost) {
    // `hired` must be a position for which `agentAt` finds a record, as the result is read without
    // a check. The same position selects the agent's progress in the slot's list.
    const std::optional<agents::AgentRecord> agent = agents::agentAt(root, hired);
    const engine::Value& progress = slot[keys::kAgentList].at(hired);
    const layout::Placed& card = card_.nodes();
    showGems(root);
    auto icon = engine::TextureCache::instance().load(agent->icon());
    // The size is read before the texture is moved into the picture, because `icon` is empty after
    // the move. When no icon loads, the portrait gets a default size and an empty texture.
    card.picture(kCardPortrait)->setSize(icon ? icon->size() : engine::Size{});
    card.picture(kCardPortrait)->setTexture(std::move(icon));
    card.label(kCardName)->setText(agent->name());
    card.label(kCardAge)->setText(agent->ageText());
    card.label(kCardLevel)->setText(shownFigure(progress[keys::kAgentLv]));
    card.label(kCardPrice)->setText(shownFigure(agent->value()[keys::kAgentPrice]));
    card.label(kCardExperience)->setText(shownFigure(progress[keys::kAgentExp]) + "小时");
    card.label(kCardSchool)->setText(agent->school());
    card.label(kCardWork)->setText(agent->work());
    showTalents(root, slot, hired);
    showCost(rerollCost);
    // Opening comes last, so the card appears with this agent's figures already in place.
    card_.open();
}

void AgentCard::showGems(const engine::Value& root) {
    card_.nodes().label(kCardGem)->setText(shownFigure(root[keys::kGem]));
}

void AgentCard::showTalents(const engine::Value& root, const engine::Value& slot,
                            std::size_t hired) {
    const long long level = agents::progressOf(slot, hired).agentLv;
    card_.nodes()
        .label(kCardTalents)
        ->setText(agent_talents::talentText(*agents::agentAt(root, hired), level,
                                            root[keys::kCasterStrList]));
}

void AgentCard::showCost(int rerollCost) {
    card_.nodes().label(kCardCost)->setText(std::to_string(rerollCost));
    auto* lock = dynamic_cast<engine::SpriteMenuItem*>(card_.nodes().button(kCardLock));
    if (lock == nullptr) return;
    // The cost alone carries the lock state: 50 shows the closed lock picture, while any other
    // cost, such as the usual 20, shows the open one.
    const bool locked = rerollCost == agent_talents::kLockedRerollCost;
    lock->setNormalPicture(engine::Sprite::create(locked ? kLockOn : kLockOff));
}
