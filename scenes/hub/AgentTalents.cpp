/*
 * Formats the hired agent's talents as text and re-rolls the numbers behind them. Both halves meet
 * in the stored talent number: reroll writes it through setNumber, and talentText reads it back
 * through lineOf, so a new draw shows only once the text is built again. Text lines are placed by
 * a talent's stored type, while re-rolls go by its position in the agent's list. Re-rolling an
 * attribute raise also adjusts the slot.
 */
#include "scenes/hub/AgentTalents.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Saturating.h"
#include "save/Keys.h"
#include "scenes/hub/HubValues.h"

namespace agent_talents {

namespace {

using agents::TalentType;

constexpr long kLessonBonusRange = 3;
constexpr long kAttributeRaiseRange = 5;
constexpr long kStreamHeatRange = 10;
constexpr long kPlatformCutRange = 3;
// Links storage and display of the platform cut: rerollPlatformCut divides by it and lineOf
// multiplies by it, so both must keep the same scale.
constexpr float kPercent = 100.0f;
constexpr const char* kLineBreaks = "\n\n";

std::string lineOf(const agents::AgentTalent& talent, long long level,
                   const engine::Value& streamTypeNames) {
    const long long number = talent.number();
    switch (static_cast<TalentType>(talent.talentType())) {
        case TalentType::LessonBonus:
            // Doubled and scaled by level: number 2 at level 3 shows 12.
            return talent.talentText() +
                   std::to_string(engine::saturatingMul(engine::saturatingMul(level, number), 2));
        case TalentType::AttributeRaise:
            // Shown without the level, since rerollAttributeRaise applies the plain number to the
            // slot.
            return talent.talentText() + std::to_string(number);
        case TalentType::StreamHeat: {
            const auto type = static_cast<std::size_t>(talent.talentAttributeType());
            return "直播" + streamTypeNames.at(type).asString() + "时,初始热度值 + " +
                   std::to_string(engine::saturatingMul(number, level));
        }
        case TalentType::PlatformCut:
            break;
    }
    // Formed in single precision as the stream applies it, so 0.01 at level 1 is 1, not 0.
    const float share =
        static_cast<float>(talent.fraction()) * kPercent * static_cast<float>(level);
    return talent.talentText() + std::to_string(hub_values::truncatedProduct(1, share)) + "%";
}

void setNumber(engine::Value& talent, engine::Value number) {
    hub_values::set(talent, keys::kTalentAttributeNum, std::move(number));
}

long drawn(long range) {
    return engine::rollRandom(range) + 1;
}

void rerollAttributeRaise(engine::Value& talent, engine::Value& slot) {
    const agents::AgentTalent view(talent);
    // Read before setNumber overwrites it, because the old raise must be taken out of the slot's
    // level below.
    const long long old = view.number();
    const std::optional<int> attribute = view.attribute();
    const long number = drawn(kAttributeRaiseRange);
    setNumber(talent, hub_values::asText(number));
    // The new number is already stored here, so without a usable attribute only the talent
    // changes.
    if (!attribute || !hub_values::isPosition(slot[keys::kAttribute], *attribute)) {
        engine::log("the agent's raise names no attribute of the slot; levels unchanged");
        return;
    }
    const auto index = static_cast<std::size_t>(*attribute);
    const long long level = hub_values::elementAt(slot, keys::kAttribute, index);
    // Swaps the old raise for the new one: level 40 with old 2 and new 5 becomes 43; with old 5
    // and new 1 it drops to 36.
    const long long changed = engine::saturatingAdd(engine::saturatingSub(level, old), number);
    hub_values::setElement(slot, keys::kAttribute, index, engine::Value(changed));
}

void rerollPlatformCut(engine::Value& talent) {
    const long number = drawn(kPlatformCutRange);
    engine::log("sss %f ", static_cast<double>(number));
    setNumber(talent, engine::Value(static_cast<float>(number) / kPercent).asString());
}

}  // namespace

std::string talentText(const agents::AgentRecord& agent, long long level,
                       const engine::Value& streamTypeNames) {
    std::array<std::string, kTalentTypes> lines;
    for (std::size_t i = 0; i < agent.talentCount(); ++i) {
        const std::optional<agents::AgentTalent> talent = agent.talent(i);
        const int type = talent->talentType();
        // Guards the array index; a type without a talent keeps an empty line, yet its separators
        // are still written.
        if (type < 0 || type >= kTalentTypes) continue;
        lines[static_cast<std::size_t>(type)] = lineOf(*talent, level, streamTypeNames);
    }
    return lines[0] + kLineBreaks + lines[1] + kLineBreaks + lines[2] + kLineBreaks + lines[3];
}

void reroll(engine::Value& root, std::size_t agent, engine::Value& slot, bool firstLocked) {
    const std::optional<agents::AgentRecord> record = agents::agentAt(root, agent);
    if (!record) return;
    const std::size_t count = std::min<std::size_t>(record->talentCount(), kTalentTypes);
    engine::reseedFromClock();
    for (std::size_t k = 0; k < count; ++k) {
        engine::Value& talent = *agents::editTalent(root, agent, k);
        switch (static_cast<TalentType>(k)) {
            case TalentType::LessonBonus:
                // A locked first talent uses no draw, so the next talent takes the first roll
                // after the reseed.
                if (!firstLocked) setNumber(talent, hub_values::asText(drawn(kLessonBonusRange)));
                break;
            case TalentType::AttributeRaise:
                rerollAttributeRaise(talent, slot);
                break;
            case TalentType::StreamHeat:
                setNumber(talent, hub_values::asText(drawn(kStreamHeatRange)));
                break;
            case TalentType::PlatformCut:
                rerollPlatformCut(talent);
                break;
        }
    }
}

}  // namespace agent_talents
