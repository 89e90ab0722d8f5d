#pragma once

#include <cstddef>
#include <string>

#include "engine/data/Value.h"

// The slot's two active work tasks and its debt instalments.
namespace work_tasks {

inline constexpr std::size_t kActiveTasks = 2;
inline constexpr long long kDebt = 1000000;
inline constexpr int kDaysToRepay = 365;

// `taskList`[`setTask`[i]]; none when a position passes the end of its list.
const engine::Value& activeTask(const engine::Value& slot, std::size_t i);
// `taskDayList`[`setDayTask`]; none when it passes the end.
const engine::Value& nextInstalment(const engine::Value& slot);

bool isDone(const engine::Value& task);
bool canPay(const engine::Value& slot, const engine::Value& instalment);

// Texts of the detail views.
std::string rewardLine(const engine::Value& task);
std::string instalmentText(const engine::Value& slot, const engine::Value& instalment);
std::string instalmentReward(const engine::Value& instalment);
std::string debtSummary(const engine::Value& slot);

// Claims active task `i` when it is done: its award is paid and the next task takes its place.
bool claim(engine::Value& slot, std::size_t i);
// Pays the next instalment when the money is there.
bool payInstalment(engine::Value& slot);
// Marks the fan and equipment tasks among the active two whose goal is reached.
void checkGoals(engine::Value& slot);

}  // namespace work_tasks
