#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/data/Value.h"

// The hired agent as the hub shows it: its talent lines and the re-roll of its talent numbers.
namespace agent_talents {

inline constexpr int kTalentTypes = 4;
inline constexpr int kRerollCost = 20;
inline constexpr int kLockedRerollCost = 50;

// The hired agent's position in the root `agentList` (`setAgent` - 1); none when no agent is
// hired, or (with a log line) when the position is outside the root or the slot's list.
std::optional<std::size_t> hiredAgent(const engine::Value& root, const engine::Value& slot);

// One line per talent type, in type order, separated by blank lines; a later talent of a type
// replaces an earlier one. `level` is the agent's `agentLv` in the slot.
std::string talentText(const engine::Value& agent, long long level,
                       const engine::Value& streamTypeNames);

// Reseeds the random generator and draws new numbers for the agent's talents at positions 0 to 3
// (0 left alone when `firstLocked`), one draw each in position order. The slot's attribute named by
// the position-1 talent changes by the difference between its new and its old number.
void reroll(engine::Value& agent, engine::Value& slot, bool firstLocked);

}  // namespace agent_talents
