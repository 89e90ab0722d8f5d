#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/data/Value.h"

// The agency's agents: the root `agentList` catalogue shared by every slot, each agent's four
// talents, the slot's progress per agent (`agentList` of the slot) and its hired agent
// (`setAgent`). Every position read from the save is checked: a reader outside a list gives
// nothing and writes a log line, never another entry's values.
namespace agents {

// Attribute indices run 0 `healthy` .. 5 `charm`.
inline constexpr int kAttributeCount = 6;

enum class TalentType { LessonBonus = 0, AttributeRaise = 1, StreamHeat = 2, PlatformCut = 3 };

// `AgentTalent`: one talent of an agent. A view: the save copy it reads must outlive it.
class AgentTalent {
  public:
    explicit AgentTalent(const engine::Value& record) : record_(&record) {}

    int talentType() const;
    int talentAttributeType() const;
    // `talentAttributeType` as an attribute index 0..5; nothing (and a log line) for another
    // value. Types 2 and 3 do not name an attribute, so only types 0 and 1 are read this way.
    std::optional<int> attribute() const;
    // `talentAttributeNum`: an integer for types 0 to 2, a decimal for type 3; the hub's re-roll
    // stores it as decimal text, which both readers accept.
    long long number() const;
    double fraction() const;
    // As stored, read as text: an integer in plain digits, a decimal with 16 digits after the
    // point.
    std::string numberText() const;
    std::string talentText() const;

    const engine::Value& value() const { return *record_; }

  private:
    const engine::Value* record_;
};

// `AgentRecord`: one agent of the root `agentList`; its position is its identity.
class AgentRecord {
  public:
    AgentRecord(const engine::Value& record, std::size_t position)
        : record_(&record), position_(position) {}

    std::size_t position() const { return position_; }
    // As stored: the lessons compare it with `setAgent` kind included.
    const engine::Value& id() const;
    std::string name() const;
    std::string ageText() const;
    std::string school() const;
    std::string work() const;
    // The card and portrait picture; an asset path, resolved only inside the asset roots.
    std::string icon() const;
    // The figure's name on the hub.
    std::string img() const;
    long long price() const;
    const engine::Value& talkList() const;

    std::size_t talentCount() const;
    // By position; nothing when the list is shorter.
    std::optional<AgentTalent> talent(std::size_t position) const;
    // The lessons read the first talent and the hire the second, by position.
    std::optional<AgentTalent> lessonTalent() const { return talent(0); }
    std::optional<AgentTalent> raiseTalent() const { return talent(1); }
    // The first talent whose `talentType` is `type`.
    std::optional<AgentTalent> talentOfType(TalentType type) const;

    const engine::Value& value() const { return *record_; }

  private:
    const engine::Value* record_;
    std::size_t position_;
};

// `AgentProgress`: the slot's `agentList`[n], the progress of the catalogue's agent n.
struct AgentProgress {
    int agentLv = 0;
    int agentExp = 0;
};

std::size_t agentCount(const engine::Value& root);
// Nothing (and a log line) outside the catalogue.
std::optional<AgentRecord> agentAt(const engine::Value& root, std::size_t position);
// For the hub's talent re-roll: the talent to rewrite, or nullptr (and a log line).
engine::Value* editTalent(engine::Value& root, std::size_t agent, std::size_t talent);

// A missing entry reads as level 0 and experience 0, with a log line.
AgentProgress progressOf(const engine::Value& slot, std::size_t position);
// For the stream's level-ups: the entry to rewrite, or nullptr (and a log line).
engine::Value* editProgress(engine::Value& slot, std::size_t position);

// `setAgent` read as an integer: 0 for none.
int hiredNumber(const engine::Value& slot);
// The agency's reading: `setAgent` - 1 when `setAgent` is 1..n. Nothing for 0, and nothing with a
// log line for a number outside the catalogue.
std::optional<std::size_t> hiredPosition(const engine::Value& root, const engine::Value& slot);
// The lessons' reading: the last catalogue position whose `id` equals `setAgent` as stored (the
// text 2 is not the integer 2). Nothing when `setAgent` reads 0 or no `id` matches.
std::optional<std::size_t> lessonAgentPosition(const engine::Value& root,
                                               const engine::Value& slot);
// What the hire stores in `setAgent` for the agent at `position`: the text of position + 1.
engine::Value setAgentValue(std::size_t position);

}  // namespace agents
