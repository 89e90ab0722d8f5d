/*
 * Exercises the work_tasks functions on a hand-built save slot: claiming finished tasks, paying
 * debt instalments, marking reached goals and composing the texts about the debt. Each test takes
 * a fresh slot from slotWithTasks, overwrites the keys it cares about, calls the functions and
 * compares the slot afterwards. The slot holds numbers partly as text and partly as integers, so
 * the comparisons also pin the kind in which a result is written back. Two tests check refusals by
 * comparing the whole slot with a copy taken before the call.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Log.h"
#include "engine/data/Value.h"
#include "save/Keys.h"
#include "scenes/hub/WorkTasks.h"

using engine::Value;
using engine::ValueDict;
using engine::ValueList;

namespace {

Value task(int type, int kind, int goal, Value state, int award) {
    return Value(ValueDict{{keys::kTaskType, type},
                           {keys::kTaskAttributeType, kind},
                           {keys::kTaskNumType, goal},
                           {keys::kTaskState, std::move(state)},
                           {keys::kTaskAward, award}});
}

Value instalment(int due, int points) {
    return Value(ValueDict{{keys::kMoneyNum, due}, {keys::kAttributeNum, points}});
}

// Tasks 0 and 1 are active and already in state 1, one as text and one as a number; 2 is the next
// task to hand out. The fan counts and the owned microphones only just meet the goals of tasks 2
// and 3, so a test can break either goal with a small change.
Value slotWithTasks() {
    return Value(ValueDict{
        {keys::kMoney, "600"},
        {keys::kTime, "0"},
        {keys::kTaskList, ValueList{task(0, 0, 5, "1", 500), task(0, 1, 5, 1, 800),
                                    task(1, 0, 100, 0, 1), task(2, 1, 3, 0, 1)}},
        {keys::kSetTask, ValueList{0, 1}},
        {keys::kNextTask, 2},
        {keys::kTaskDayList, ValueList{instalment(500, 3), instalment(1000, 5)}},
        {keys::kSetDayTask, "0"},
        {keys::kRepay, 0},
        {keys::kAttributePoint, 1},
        {keys::kFansNum1, "50"},
        {keys::kFansNum2, 20},
        {keys::kFansNum3, "20"},
        {keys::kFansNum4, 10},
        {keys::kHaveMike, ValueList{"0", "3"}},
    });
}

TEST(WorkTasksTest, ClaimsHandOutTheNextTasksInOrder) {
    Value slot = slotWithTasks();
    // The second argument is a position in kSetTask, not a task number. Position 0 holds task 0
    // with award 500, so money becomes 600 + 500 = 1100; the position then takes the old
    // kNextTask, 2, and the counter moves on to 3.
    EXPECT_TRUE(work_tasks::claim(slot, 0));
    EXPECT_EQ(slot[keys::kMoney], Value("1100"));
    EXPECT_EQ(slot[keys::kSetTask], Value(ValueList{"2", 1}));
    EXPECT_EQ(slot[keys::kNextTask], Value("3"));
    EXPECT_TRUE(work_tasks::claim(slot, 1));
    EXPECT_EQ(slot[keys::kMoney], Value("1900"));
    EXPECT_EQ(slot[keys::kSetTask], Value(ValueList{"2", "3"}));
    EXPECT_EQ(slot[keys::kNextTask], Value("4"));
    // Task 2 is open: nothing changes.
    const Value before = slot;
    EXPECT_FALSE(work_tasks::claim(slot, 0));
    EXPECT_EQ(slot, before);
}

TEST(WorkTasksTest, InstalmentsArePaidInOrderWithExactMoney) {
    Value slot = slotWithTasks();
    EXPECT_EQ(work_tasks::instalmentText(slot, work_tasks::nextInstalment(slot)),
              "还款日第 7 天, 还款金额 500 金币");
    // The first instalment costs 500 and gives 3 points: money 600 - 500 = 100, repaid 0 + 500,
    // points 1 + 3 = 4, and the position advances to 1.
    EXPECT_TRUE(work_tasks::payInstalment(slot));
    EXPECT_EQ(slot[keys::kMoney], Value("100"));
    EXPECT_EQ(slot[keys::kSetDayTask], Value("1"));
    EXPECT_EQ(slot[keys::kRepay], Value(500));
    EXPECT_EQ(slot[keys::kAttributePoint], Value(4));
    EXPECT_EQ(work_tasks::instalmentText(slot, work_tasks::nextInstalment(slot)),
              "还款日第 30 天, 还款金额 1000 金币");
    // The 100 left do not cover 1000. Exactly 1000 is enough, though, and leaves 0.
    EXPECT_FALSE(work_tasks::payInstalment(slot));
    slot.dict()->at(keys::kMoney) = "1000";
    EXPECT_TRUE(work_tasks::payInstalment(slot));
    EXPECT_EQ(slot[keys::kMoney], Value("0"));
}

TEST(WorkTasksTest, AnInstalmentOfTheLeastNumberStopsAtTheEndsOfTheRange) {
    Value slot = slotWithTasks();
    // The least 64-bit number has no positive counterpart, so 600 minus it would overflow; money
    // stops at the largest number instead. The points, 1 plus the largest number, stop there too,
    // while the repaid sum 0 + least is exact.
    slot.findPath(keys::kTaskDayList)
        ->setAt(0, Value(ValueDict{{keys::kMoneyNum, "-9223372036854775808"},
                                   {keys::kAttributeNum, "9223372036854775807"}}));
    slot.dict()->at(keys::kAttributePoint) = 1;
    // No instalment has this position, so the text carries an empty amount, and the day worked out
    // from it stops at the end of the range.
    slot.dict()->at(keys::kSetDayTask) = "9223372036854775807";
    EXPECT_EQ(work_tasks::instalmentText(slot, work_tasks::nextInstalment(slot)),
              "还款日第 9223372036854775807 天, 还款金额  金币");
    slot.dict()->at(keys::kSetDayTask) = "0";
    EXPECT_TRUE(work_tasks::payInstalment(slot));
    EXPECT_EQ(slot[keys::kMoney], Value("9223372036854775807"));
    EXPECT_EQ(slot[keys::kRepay].asInt64(), std::numeric_limits<long long>::min());
    EXPECT_EQ(slot[keys::kAttributePoint].asInt64(), std::numeric_limits<long long>::max());
}

// Positions past the end of their lists give nothing to claim or pay.
TEST(WorkTasksTest, PositionsPastTheListsClaimAndPayNothing) {
    Value slot = slotWithTasks();
    // Four tasks have positions 0 to 3, so 9 and -1 miss on either side; 2 is the first position
    // past the two instalments.
    slot.dict()->at(keys::kSetTask) = ValueList{9, -1};
    slot.dict()->at(keys::kSetDayTask) = "2";
    EXPECT_TRUE(work_tasks::activeTask(slot, 0).isNone());
    EXPECT_TRUE(work_tasks::activeTask(slot, 1).isNone());
    EXPECT_TRUE(work_tasks::nextInstalment(slot).isNone());
    const Value before = slot;
    EXPECT_FALSE(work_tasks::claim(slot, 0));
    EXPECT_FALSE(work_tasks::payInstalment(slot));
    // Tasks 2 and 3 meet their goals in this slot, yet stay unmarked because neither is active.
    work_tasks::checkGoals(slot);
    EXPECT_EQ(slot, before);
}

TEST(WorkTasksTest, GoalCheckMarksFanAndEquipmentTasks) {
    Value slot = slotWithTasks();
    slot.dict()->at(keys::kSetTask) = ValueList{2, 3};
    work_tasks::checkGoals(slot);
    // 50 + 20 + 20 + 10 fans reach 100; microphone 3 is owned.
    EXPECT_EQ(slot[keys::kTaskList].at(2)[keys::kTaskState], Value("1"));
    EXPECT_EQ(slot[keys::kTaskList].at(3)[keys::kTaskState], Value("1"));

    slot = slotWithTasks();
    // One fan fewer makes 99 of 100, just short of the goal.
    slot.dict()->at(keys::kFansNum4) = 9;
    slot.dict()->at(keys::kHaveMike) = ValueList{"0"};
    slot.dict()->at(keys::kSetTask) = ValueList{2, 3};
    work_tasks::checkGoals(slot);
    EXPECT_EQ(slot[keys::kTaskList].at(2)[keys::kTaskState], Value(0));
    EXPECT_EQ(slot[keys::kTaskList].at(3)[keys::kTaskState], Value(0));
}

TEST(WorkTasksTest, SummaryCountsDaysDownPastZero) {
    Value slot = slotWithTasks();
    slot.dict()->at(keys::kRepay) = 1500;
    EXPECT_EQ(work_tasks::debtSummary(slot), "总欠款金额 1000000\n已还清金额1500\n剩余时间365天");
    // Time is kept in hours: 366 * 24 is 366 days, and 365 - 366 = -1, shown as it is and not held
    // at 0.
    slot.dict()->at(keys::kTime) = std::to_string(366 * 24);
    EXPECT_EQ(work_tasks::debtSummary(slot), "总欠款金额 1000000\n已还清金额1500\n剩余时间-1天");
}

}  // namespace
