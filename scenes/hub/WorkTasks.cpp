/*
 * Turns the positions kept in the slot into entries of its task and instalment lists, and applies
 * claims and payments to the slot value it is given. Both lookups go through listEntry, which
 * answers none for a position outside the list, and isDone and canPay refuse such a value because
 * it is no dict. checkGoals sets the state that isDone reads, and claim pays only after that state
 * is set. The arithmetic on balances and positions saturates instead of wrapping.
 */
#include "scenes/hub/WorkTasks.h"

#include "engine/base/Log.h"
#include "engine/base/Saturating.h"
#include "save/Keys.h"
#include "save/Slot.h"
#include "save/SlotView.h"
#include "scenes/hub/HubValues.h"

namespace work_tasks {

namespace {

// goalReached has no case for kGifts, so checkGoals leaves the state of a gift task alone.
enum TaskType { kGifts = 0, kFans = 1, kOwnedItem = 2 };
enum FanGoal { kAllFans = 0, kLoyalFans = 1 };
// Indexed by the attribute type of an owned-item task, so the order is part of the data's meaning:
// 2 looks in the camera list.
constexpr const char* kOwnedLists[] = {keys::kHaveKeyboard, keys::kHaveMike, keys::kHaveCamera,
                                       keys::kHaveComputer};
constexpr int kFirstInstalmentDay = 7;
constexpr int kDaysPerInstalment = 30;

// The position is tested before the cast, which would turn a negative number into a huge index.
// The result refers into the slot, so copy what you need before editing that list.
const engine::Value& listEntry(const engine::Value& slot, const char* listKey, long long position) {
    const engine::Value& list = slot[listKey];
    if (!hub_values::isPosition(list, position)) return engine::Value::none();
    return list.at(static_cast<std::size_t>(position));
}

bool ownsItem(const engine::Value& slot, int kind, long long id) {
    if (kind < 0 || kind >= static_cast<int>(std::size(kOwnedLists))) return false;
    const engine::Value& owned = slot[kOwnedLists[kind]];
    for (std::size_t i = 0; i < owned.size(); ++i) {
        if (owned.at(i).asInt64() == id) return true;
    }
    return false;
}

// The goal number has two meanings: for a fan task it is the count to reach, for an owned-item
// task the id of the item to own. An unknown type or fan goal counts as not reached.
bool goalReached(const engine::Value& slot, const engine::Value& task) {
    const long long goal = task[keys::kTaskNumType].asInt64();
    const int kind = task[keys::kTaskAttributeType].asInt();
    switch (task[keys::kTaskType].asInt()) {
        case kFans:
            if (kind == kAllFans) return slot::fansTotal(slot) >= goal;
            if (kind == kLoyalFans) return slot[keys::kFansNum2].asInt64() >= goal;
            return false;
        case kOwnedItem:
            return ownsItem(slot, kind, goal);
        default:
            return false;
    }
}

long long addTo(const engine::Value& slot, const char* key, long long amount) {
    return engine::saturatingAdd(slot[key].asInt64(), amount);
}

}  // namespace

// Two lookups in a row: with `setTask` holding 3 and 5, i = 1 gives entry 5 of `taskList`.
const engine::Value& activeTask(const engine::Value& slot, std::size_t i) {
    return listEntry(slot, keys::kTaskList, hub_values::elementAt(slot, keys::kSetTask, i));
}

const engine::Value& nextInstalment(const engine::Value& slot) {
    return listEntry(slot, keys::kTaskDayList, slot[keys::kSetDayTask].asInt64());
}

bool isDone(const engine::Value& task) {
    return task.isDict() && task[keys::kTaskState].asInt() == 1;
}

bool canPay(const engine::Value& slot, const engine::Value& instalment) {
    return instalment.isDict() &&
           slot[keys::kMoney].asInt64() >= instalment[keys::kMoneyNum].asInt64();
}

std::string rewardLine(const engine::Value& task) {
    return "金币 + " + shownFigure(task[keys::kTaskAward]);
}

std::string instalmentText(const engine::Value& slot, const engine::Value& instalment) {
    const long long n = slot[keys::kSetDayTask].asInt64();
    // Position 0 falls on day 7, and later ones on multiples of 30: position 1 gives day 30,
    // position 2 gives day 60.
    const long long day =
        n == 0 ? kFirstInstalmentDay : engine::saturatingMul(n, kDaysPerInstalment);
    return "还款日第 " + std::to_string(day) + " 天, 还款金额 " +
           shownFigure(instalment[keys::kMoneyNum]) + " 金币";
}

std::string instalmentReward(const engine::Value& instalment) {
    return "自由属性点 + " + shownFigure(instalment[keys::kAttributeNum]) + "\n金币 - " +
           shownFigure(instalment[keys::kMoneyNum]);
}

std::string debtSummary(const engine::Value& slot) {
    // A begun day is not counted as passed: during day index 10 the text still shows 365 - 10 =
    // 355 days.
    const long long dayIndex = slot::gameTime(slot) / slot::kHoursPerDay;
    return "总欠款金额 " + std::to_string(kDebt) + "\n已还清金额" +
           shownFigure(slot[keys::kRepay]) + "\n剩余时间" +
           std::to_string(engine::saturatingSub(kDaysToRepay, dayIndex)) + "天";
}

bool claim(engine::Value& slot, std::size_t i) {
    const engine::Value& task = activeTask(slot, i);
    if (!isDone(task)) {
        engine::log("没完成任务");
        return false;
    }
    // Award and next position are read before the first write. With `setTask` 0 and 1 and the next
    // position at 2, claiming i = 0 leaves 2 and 1, and the next position becomes 3. The task's
    // own state stays set; replacing its position is what prevents a second claim.
    const long long award = task[keys::kTaskAward].asInt64();
    const long long next = slot[keys::kNextTask].asInt64();
    hub_values::setElement(slot, keys::kSetTask, i, hub_values::asText(next));
    hub_values::set(slot, keys::kNextTask, hub_values::asText(engine::saturatingAdd(next, 1)));
    hub_values::set(slot, keys::kMoney, hub_values::asText(addTo(slot, keys::kMoney, award)));
    return true;
}

bool payInstalment(engine::Value& slot) {
    const engine::Value& instalment = nextInstalment(slot);
    if (!canPay(slot, instalment)) {
        engine::log("钱不够");
        return false;
    }
    // All three figures are copied before the edits, because raising `setDayTask` makes
    // nextInstalment answer with the following entry. With 5000 held and 3000 due, 2000 remain and
    // the repaid sum grows by 3000; canPay has ensured that the money covers the sum due.
    const long long due = instalment[keys::kMoneyNum].asInt64();
    const long long points = instalment[keys::kAttributeNum].asInt64();
    const long long n = slot[keys::kSetDayTask].asInt64();
    hub_values::set(slot, keys::kMoney,
                    hub_values::asText(addTo(slot, keys::kMoney, engine::saturatingNegate(due))));
    hub_values::set(slot, keys::kSetDayTask, hub_values::asText(engine::saturatingAdd(n, 1)));
    hub_values::set(slot, keys::kRepay, engine::Value(addTo(slot, keys::kRepay, due)));
    hub_values::set(slot, keys::kAttributePoint,
                    engine::Value(addTo(slot, keys::kAttributePoint, points)));
    return true;
}

void checkGoals(engine::Value& slot) {
    // find gives a list that can be written to, unlike the const entry from activeTask. A reached
    // goal is marked for good: nothing here clears the state if the fan count drops again before
    // the claim.
    engine::Value* tasks = slot.find(keys::kTaskList);
    for (std::size_t i = 0; i < kActiveTasks; ++i) {
        const long long position = hub_values::elementAt(slot, keys::kSetTask, i);
        if (tasks == nullptr || !hub_values::isPosition(*tasks, position)) continue;
        engine::Value& task = *tasks->findAt(static_cast<std::size_t>(position));
        if (goalReached(slot, task)) hub_values::set(task, keys::kTaskState, engine::Value("1"));
    }
}

}  // namespace work_tasks
