#include "scenes/hub/AgentTalents.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "save/Keys.h"
#include "scenes/hub/HubValues.h"

namespace agent_talents {

namespace {

enum TalentType { kLessonBonus = 0, kAttributeRaise = 1, kStreamHeat = 2, kPlatformCut = 3 };
constexpr long kLessonBonusRange = 3;
constexpr long kAttributeRaiseRange = 5;
constexpr long kStreamHeatRange = 10;
constexpr long kPlatformCutRange = 3;
constexpr float kPercent = 100.0f;
constexpr const char* kLineBreaks = "\n\n";

std::string lineOf(const engine::Value& talent, long long level,
                   const engine::Value& streamTypeNames) {
    const std::string caption = talent[keys::kTalentText].asString();
    const long long number = talent[keys::kTalentAttributeNum].asInt64();
    switch (talent[keys::kTalentType].asInt()) {
        case kLessonBonus:
            return caption + std::to_string(level * number * 2);
        case kAttributeRaise:
            return caption + std::to_string(number);
        case kStreamHeat: {
            const auto type = static_cast<std::size_t>(talent[keys::kTalentAttributeType].asInt());
            return "直播" + streamTypeNames.at(type).asString() + "时,初始热度值 + " +
                   std::to_string(number * level);
        }
        default: {
            // Formed in single precision as the stream applies it, so 0.01 at level 1 is 1, not 0.
            const float share =
                talent[keys::kTalentAttributeNum].asFloat() * kPercent * static_cast<float>(level);
            return caption + std::to_string(hub_values::truncatedProduct(1, share)) + "%";
        }
    }
}

engine::Value drawnNumber(long range) {
    return hub_values::asText(engine::rollRandom(range) + 1);
}

void rerollAttributeRaise(engine::Value& talent, engine::Value& slot) {
    const long long attribute = talent[keys::kTalentAttributeType].asInt64();
    const long long old = talent[keys::kTalentAttributeNum].asInt64();
    const long long drawn = engine::rollRandom(kAttributeRaiseRange) + 1;
    hub_values::set(talent, keys::kTalentAttributeNum, hub_values::asText(drawn));
    if (!hub_values::isPosition(slot[keys::kAttribute], attribute)) {
        engine::log("attribute %lld of the agent's talent is out of range; levels unchanged",
                    attribute);
        return;
    }
    const auto index = static_cast<std::size_t>(attribute);
    const long long level = hub_values::elementAt(slot, keys::kAttribute, index);
    const long long changed =
        hub_values::saturatingAdd(hub_values::saturatingAdd(level, -old), drawn);
    hub_values::setElement(slot, keys::kAttribute, index, engine::Value(changed));
}

void rerollPlatformCut(engine::Value& talent) {
    const long drawn = engine::rollRandom(kPlatformCutRange) + 1;
    engine::log("sss %f ", static_cast<double>(drawn));
    hub_values::set(talent, keys::kTalentAttributeNum,
                    engine::Value(static_cast<float>(drawn) / kPercent).asString());
}

}  // namespace

std::optional<std::size_t> hiredAgent(const engine::Value& root, const engine::Value& slot) {
    const long long hired = slot[keys::kSetAgent].asInt64();
    if (hired == 0) return std::nullopt;
    const long long position = hired - 1;
    if (!hub_values::isPosition(root[keys::kAgentList], position) ||
        !hub_values::isPosition(slot[keys::kAgentList], position)) {
        engine::log("hired agent %lld is not in the agent lists; no agent shown", hired);
        return std::nullopt;
    }
    return static_cast<std::size_t>(position);
}

std::string talentText(const engine::Value& agent, long long level,
                       const engine::Value& streamTypeNames) {
    std::array<std::string, kTalentTypes> lines;
    const engine::Value& talents = agent[keys::kTalentList];
    for (std::size_t i = 0; i < talents.size(); ++i) {
        const engine::Value& talent = talents.at(i);
        const int type = talent[keys::kTalentType].asInt();
        if (type < 0 || type >= kTalentTypes) continue;
        lines[static_cast<std::size_t>(type)] = lineOf(talent, level, streamTypeNames);
    }
    return lines[0] + kLineBreaks + lines[1] + kLineBreaks + lines[2] + kLineBreaks + lines[3];
}

void reroll(engine::Value& agent, engine::Value& slot, bool firstLocked) {
    engine::Value* talents = agent.find(keys::kTalentList);
    if (talents == nullptr || talents->list() == nullptr) return;
    auto& list = *talents->list();
    engine::reseedFromClock();
    for (std::size_t k = 0; k < list.size() && k < kTalentTypes; ++k) {
        engine::Value& talent = list[k];
        switch (k) {
            case kLessonBonus:
                if (!firstLocked) {
                    hub_values::set(talent, keys::kTalentAttributeNum,
                                    drawnNumber(kLessonBonusRange));
                }
                break;
            case kAttributeRaise:
                rerollAttributeRaise(talent, slot);
                break;
            case kStreamHeat:
                hub_values::set(talent, keys::kTalentAttributeNum, drawnNumber(kStreamHeatRange));
                break;
            default:
                rerollPlatformCut(talent);
                break;
        }
    }
}

}  // namespace agent_talents
