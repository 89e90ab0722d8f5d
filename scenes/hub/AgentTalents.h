#pragma once

#include <cstddef>
#include <string>

#include "engine/data/Value.h"
#include "save/Agents.h"

// The hired agent as the hub shows it: its talent lines and the re-roll of its talent numbers.
namespace agent_talents {

inline constexpr int kTalentTypes = 4;
inline constexpr int kRerollCost = 20;
inline constexpr int kLockedRerollCost = 50;

// One line per talent type, in type order, separated by blank lines; a later talent of a type
// replaces an earlier one. `level` is the agent's `agentLv` in the slot.
std::string talentText(const agents::AgentRecord& agent, long long level,
                       const engine::Value& streamTypeNames);

// Reseeds the random generator and draws new numbers for the agent's talents at positions 0 to 3
// (0 left alone when `firstLocked`), one draw each in position order. The slot's attribute named by
// the position-1 talent changes by the difference between its new and its old number.
void reroll(engine::Value& root, std::size_t agent, engine::Value& slot, bool firstLocked);

}  // namespace agent_talents
