/*
 * Reads and edits the agent data inside a save's value tree and keeps no state of its own. The
 * root holds the catalogue, while a slot holds the progress list and the hired agent; a catalogue
 * position also indexes the slot's progress. Readers return small views or plain values, and the
 * edit functions return pointers into the tree for the caller to write through. The hired agent is
 * resolved in two ways, by number in hiredPosition and by stored id in lessonAgentPosition, and
 * the two can give different agents.
 */
#include "save/Agents.h"

#include "engine/base/Log.h"
#include "save/Keys.h"

namespace agents {

namespace {

const engine::Value& catalogue(const engine::Value& root) {
    return root[keys::kAgentList];
}

}  // namespace

int AgentTalent::talentType() const {
    return value()[keys::kTalentType].asInt();
}

int AgentTalent::talentAttributeType() const {
    return value()[keys::kTalentAttributeType].asInt();
}

std::optional<int> AgentTalent::attribute() const {
    const int index = talentAttributeType();
    // Index 5 passes; 6 or -1 is logged and gives nothing, so a caller can index a table of
    // kAttributeCount entries with the result.
    if (index >= 0 && index < kAttributeCount) return index;
    engine::log("talent names attribute %d, not one of the six; ignored", index);
    return std::nullopt;
}

long long AgentTalent::number() const {
    return value()[keys::kTalentAttributeNum].asInt64();
}

double AgentTalent::fraction() const {
    return value()[keys::kTalentAttributeNum].asDouble();
}

std::string AgentTalent::numberText() const {
    return value()[keys::kTalentAttributeNum].asString();
}

std::string AgentTalent::talentText() const {
    return value()[keys::kTalentText].asString();
}

const engine::Value& AgentRecord::id() const {
    return value()[keys::kAgentId];
}

std::string AgentRecord::name() const {
    return value()[keys::kAgentName].asString();
}

std::string AgentRecord::ageText() const {
    return value()[keys::kAgentAge].asString();
}

std::string AgentRecord::school() const {
    return value()[keys::kAgentSchool].asString();
}

std::string AgentRecord::work() const {
    return value()[keys::kAgentWork].asString();
}

std::string AgentRecord::icon() const {
    return value()[keys::kAgentIcon].asString();
}

std::string AgentRecord::img() const {
    return value()[keys::kAgentImg].asString();
}

long long AgentRecord::price() const {
    return value()[keys::kAgentPrice].asInt64();
}

const engine::Value& AgentRecord::talkList() const {
    return value()[keys::kTalkList];
}

std::size_t AgentRecord::talentCount() const {
    return value()[keys::kTalentList].size();
}

std::optional<AgentTalent> AgentRecord::talent(std::size_t position) const {
    const engine::Value& talents = value()[keys::kTalentList];
    // The view returned below points at the entry in the list, so this check must come before
    // at().
    if (position >= talents.size()) return std::nullopt;
    return AgentTalent(talents.at(position));
}

std::optional<AgentTalent> AgentRecord::talentOfType(TalentType type) const {
    for (std::size_t k = 0; k < talentCount(); ++k) {
        // The dereference relies on k staying below talentCount(), for which talent() gives a
        // value. When two talents share a type, the lower position wins.
        AgentTalent candidate = *talent(k);
        if (candidate.talentType() == static_cast<int>(type)) return candidate;
    }
    return std::nullopt;
}

std::size_t agentCount(const engine::Value& root) {
    return catalogue(root).size();
}

std::optional<AgentRecord> agentAt(const engine::Value& root, std::size_t position) {
    // With an empty catalogue even position 0 is refused.
    if (position >= agentCount(root)) {
        engine::log("no agent %zu in a catalogue of %zu", position, agentCount(root));
        return std::nullopt;
    }
    return AgentRecord(catalogue(root).at(position), position);
}

engine::Value* editTalent(engine::Value& root, std::size_t agent, std::size_t talent) {
    // Stays null if the catalogue, the agent, its talent list or the talent itself is absent, so
    // the one log line below covers each of these cases.
    engine::Value* found = nullptr;
    if (engine::Value* record = root.find(keys::kAgentList); record != nullptr) {
        if (engine::Value* entry = record->findAt(agent); entry != nullptr) {
            if (engine::Value* talents = entry->find(keys::kTalentList); talents != nullptr)
                found = talents->findAt(talent);
        }
    }
    if (found == nullptr) engine::log("no talent %zu of agent %zu to change", talent, agent);
    return found;
}

AgentProgress progressOf(const engine::Value& slot, std::size_t position) {
    const engine::Value& list = slot[keys::kAgentList];
    if (position >= list.size()) {
        engine::log("no progress for agent %zu; level 0", position);
        // The empty braces give the member defaults, level 0 and experience 0, so a caller cannot
        // tell a missing entry from an agent with no progress except by the log.
        return {};
    }
    const engine::Value& entry = list.at(position);
    return {entry[keys::kAgentLv].asInt(), entry[keys::kAgentExp].asInt()};
}

engine::Value* editProgress(engine::Value& slot, std::size_t position) {
    engine::Value* list = slot.find(keys::kAgentList);
    // A slot without the list and a list without this position end alike, in a null entry and one
    // log line.
    engine::Value* entry = list != nullptr ? list->findAt(position) : nullptr;
    if (entry == nullptr) engine::log("no progress for agent %zu to change", position);
    return entry;
}

int hiredNumber(const engine::Value& slot) {
    return slot[keys::kSetAgent].asInt();
}

std::optional<std::size_t> hiredPosition(const engine::Value& root, const engine::Value& slot) {
    const int number = hiredNumber(slot);
    // Zero means no agent is hired, which is a normal state and so is not logged.
    if (number == 0) return std::nullopt;
    const std::size_t count = agentCount(root);
    if (number < 0 || static_cast<std::size_t>(number) > count) {
        engine::log("setAgent %d is outside the %zu agents; no agent hired", number, count);
        return std::nullopt;
    }
    // The stored number counts from 1: with 4 agents, 3 gives position 2, 4 gives position 3, and
    // 5 was refused above.
    return static_cast<std::size_t>(number - 1);
}

std::optional<std::size_t> lessonAgentPosition(const engine::Value& root,
                                               const engine::Value& slot) {
    if (hiredNumber(slot) == 0) return std::nullopt;
    const engine::Value& hired = slot[keys::kSetAgent];
    std::optional<std::size_t> last;
    for (std::size_t n = 0; n < agentCount(root); ++n) {
        // The loop runs on after a match so that the last of several equal ids wins. If positions
        // 0 and 1 hold the ids "2" and "1" and setAgent is "1", this gives position 1, while
        // hiredPosition gives 0.
        if (catalogue(root).at(n)[keys::kAgentId] == hired) last = n;
    }
    if (!last) engine::log("setAgent %s names no agent; none hired", hired.asString().c_str());
    return last;
}

engine::Value setAgentValue(std::size_t position) {
    // Position 0 becomes "1", which leaves 0 free to mean none; hiredPosition takes the 1 off
    // again. It is stored as text, so lessonAgentPosition matches it only against ids that are
    // text as well.
    return engine::Value(std::to_string(position + 1));
}

}  // namespace agents
