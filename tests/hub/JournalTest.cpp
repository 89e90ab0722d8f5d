/*
 * Exercises the journal's rules on values in memory: which event belongs to a day, and what
 * answering it does to a save slot. The helpers build the pieces from the inside out: effects go
 * into a choice, and the choice is applied to a slot whose starting figures the expected numbers
 * rest on. The slot is changed in place, while the returned outcome tells the caller what to show
 * and which ending to start, so the tests look at both.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Log.h"
#include "engine/data/Value.h"
#include "save/Keys.h"
#include "scenes/hub/Journal.h"

using engine::Value;
using engine::ValueDict;
using engine::ValueList;

namespace {

// Operation 0 adds the amount, 1 subtracts it and 2 multiplies by it; the tests also pass 3, which
// leaves the figure alone. The kind picks the figure, such as 11 for money, 13 for stamina and 3
// for the attribute at position 3.
Value effect(int kind, Value amount, int operation = 0) {
    return Value(ValueDict{{keys::kEffectType, kind},
                           {keys::kEffectOperation, operation},
                           {keys::kEffectAmount, std::move(amount)}});
}

Value choiceOf(ValueList effects) {
    return Value(ValueDict{{keys::kBackText, "好"}, {keys::kBackResult, std::move(effects)}});
}

// Money 100, stamina 10 and levels of mostly 10 are the base of the sums below. Time, money and
// stamina are text here, so the journal has to read figures in that form.
Value slotAt(int time) {
    return Value(ValueDict{
        {keys::kId, "0"},
        {keys::kTime, std::to_string(time)},
        {keys::kMoney, "100"},
        {keys::kPower, "10"},
        {keys::kAttribute, ValueList{5, 10, 10, 10, 10, 10}},
        {keys::kAttributeExp, ValueList{0, 0, 0, 0, 0, 0}},
        {keys::kAttributePoint, 0},
        {keys::kHaveTalent, ValueList{0, 1}},
        {keys::kSetDayList, ValueList{0, 1, 2, 3}},
        {keys::kSetEnd1, "0"},
        {keys::kSetEnd2, "0"},
    });
}

// Twelve entries make 0 to 11 the valid talent ids. They are empty because the level changes
// tested below do not come from their contents.
const Value kTalents{ValueList(12, Value(ValueDict{}))};

// `n` is the number of the choice taken. It ends up in the ending flags, so 2 leaves "2" there.
journal::Outcome choose(Value& slot, ValueList effects, int n = 1) {
    return journal::choose(slot, kTalents, choiceOf(std::move(effects)), n);
}

TEST(JournalTest, TheDaysEventIsReadWithinBothLists) {
    const Value event(ValueDict{{keys::kEventText, "第二件事"}});
    Value person(ValueDict{{keys::kDayList, ValueList{Value(ValueDict{}), event}}});
    const Value root(ValueDict{{keys::kPersonData, ValueList{person}}});
    Value slot = slotAt(0);
    // The schedule holds positions in the character's own list of events. Day 0 takes position 1,
    // the second event; 5 lies past the two events there are.
    slot.dict()->at(keys::kSetDayList) = ValueList{1, 5};

    const Value* found = journal::eventOfDay(root, slot);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ((*found)[keys::kEventText], Value("第二件事"));
    // Day index 1 names an event the character does not have; day index 2 has no entry.
    slot.dict()->at(keys::kTime) = "24";
    EXPECT_EQ(journal::eventOfDay(root, slot), nullptr);
    slot.dict()->at(keys::kTime) = "48";
    EXPECT_EQ(journal::eventOfDay(root, slot), nullptr);
}

TEST(JournalTest, EndingFlagsAndTheLastDayHaveOneDayWindows) {
    struct Case {
        int time;
        const char* end1;
        const char* end2;
        bool lastDay;
    };
    // Both edges of the windows, in hours: 1848 to 1871 is day index 77, 2087 the last hour of
    // index 86 and 2159 the last hour of index 89. An hour outside leaves the flag at "0".
    const Case cases[] = {
        {1847, "0", "0", false}, {1848, "2", "0", false}, {1871, "2", "0", false},
        {1872, "0", "0", false}, {2087, "0", "2", false}, {2088, "0", "0", false},
        {2159, "0", "0", true},  {2160, "0", "0", false},
    };
    for (const Case& c : cases) {
        Value slot = slotAt(c.time);
        const journal::Outcome outcome = choose(slot, {effect(14, 0)}, 2);
        EXPECT_EQ(slot[keys::kSetEnd1], Value(c.end1)) << c.time;
        EXPECT_EQ(slot[keys::kSetEnd2], Value(c.end2)) << c.time;
        EXPECT_EQ(outcome.lastDayEnding, c.lastDay) << c.time;
    }
}

TEST(JournalTest, ExperienceRaisesALevelOnceFromOneHundredAndOne) {
    struct Case {
        int before;
        int gain;
        int level;
        int experience;
    };
    // 95 + 5 = 100 is still short of a level; 95 + 6 = 101 raises it and leaves 1. 90 + 150 = 240
    // raises one level, not two, and keeps the other 140.
    const Case cases[] = {{95, 5, 10, 100}, {95, 6, 11, 1}, {90, 150, 11, 140}};
    for (const Case& c : cases) {
        Value slot = slotAt(0);
        slot.dict()->at(keys::kAttributeExp).setAt(3, c.before);
        choose(slot, {effect(3, c.gain)});
        EXPECT_EQ(slot[keys::kAttribute].at(3).asInt(), c.level) << c.before << "+" << c.gain;
        EXPECT_EQ(slot[keys::kAttributeExp].at(3).asInt(), c.experience) << c.before;
    }
}

TEST(JournalTest, MoneyEffects) {
    struct Case {
        int operation;
        Value amount;
        long long after;
        bool shown;
        bool ending;
    };
    // A cost of exactly 100 can be paid; 101 cannot, so the money stays whole and the ending is
    // reported. Other results below zero stop at 0, as 100 - 500 and 100 * -2 do, without an
    // ending.
    const Case cases[] = {
        {1, 100, 0, true, false},   {1, 101, 100, true, true},  {0, 50, 150, true, false},
        {2, 1.5, 150, true, false}, {3, 50, 100, false, false}, {0, -500, 0, true, false},
        {2, -2.0, 0, true, false},
    };
    for (const Case& c : cases) {
        Value slot = slotAt(0);
        const journal::Outcome outcome = choose(slot, {effect(11, c.amount, c.operation)});
        EXPECT_EQ(slot[keys::kMoney].asInt64(), c.after)
            << c.operation << " " << c.amount.asString();
        EXPECT_EQ(outcome.moneyShown, c.shown) << c.operation;
        EXPECT_EQ(outcome.moneyEnding, c.ending) << c.operation;
    }
    Value slot = slotAt(0);
    slot.dict()->at(keys::kMoney) = "3";
    // 3 * 1.5 = 4.5 is cut to 4. The addition after it would pass the largest number by 9 and
    // stops there instead of wrapping round.
    choose(slot, {effect(11, 1.5, 2)});
    EXPECT_EQ(slot[keys::kMoney].asInt64(), 4);
    slot.dict()->at(keys::kMoney) = std::numeric_limits<long long>::max() - 1;
    choose(slot, {effect(11, 10)});
    EXPECT_EQ(slot[keys::kMoney].asInt64(), std::numeric_limits<long long>::max());
}

// The money ending does not stop the choice: later effects and the follow-up still apply.
TEST(JournalTest, AnUnpaidCostStillAppliesTheWholeChoice) {
    Value slot = slotAt(1848);
    Value first = effect(11, 101, 1);
    // The follow-up puts event 7 at position 3 of the schedule. Hour 1848 lies in the first
    // ending's window, so the flag takes choice number 1 as well.
    first.dict()->emplace(keys::kResultDay, 7);
    first.dict()->emplace(keys::kBackDay, 3);
    const journal::Outcome outcome = choose(slot, {first, effect(14, 2)}, 1);
    EXPECT_TRUE(outcome.moneyEnding);
    EXPECT_EQ(slot[keys::kMoney].asInt64(), 100);
    EXPECT_EQ(slot[keys::kAttributePoint].asInt(), 2);
    EXPECT_EQ(slot[keys::kSetDayList].at(3), Value(7));
    EXPECT_EQ(slot[keys::kSetEnd1], Value("1"));
}

TEST(JournalTest, StaminaNeverDropsBelowZeroAndIsAlwaysShown) {
    Value slot = slotAt(0);
    EXPECT_TRUE(choose(slot, {effect(13, 15, 1)}).staminaShown);
    EXPECT_EQ(slot[keys::kPower].asInt64(), 0);
    slot.dict()->at(keys::kPower) = "10";
    // An operation that changes nothing still reports the stamina as shown, unlike the same
    // operation on money.
    EXPECT_TRUE(choose(slot, {effect(13, 15, 3)}).staminaShown);
    EXPECT_EQ(slot[keys::kPower].asInt64(), 10);
    // Effects run in list order, each on the result of the one before: 10 * 2.5 = 25, then 25 + 5
    // = 30. The other order would give 37.
    choose(slot, {effect(13, 2.5, 2), effect(13, 5)});
    EXPECT_EQ(slot[keys::kPower].asInt64(), 30);
}

TEST(JournalTest, EffectsOfTheLeastNumberStopAtTheEndsOfTheRange) {
    constexpr long long kMost = std::numeric_limits<long long>::max();
    // This number has no positive counterpart in 64 bits, so subtracting it by adding its negation
    // would overflow.
    const Value least = "-9223372036854775808";
    struct Case {
        int kind;
        int operation;
        const char* key;
        long long after;
    };
    // Subtracting the least number adds; adding it leaves nothing.
    const Case cases[] = {{11, 1, keys::kMoney, kMost},
                          {13, 1, keys::kPower, kMost},
                          {11, 0, keys::kMoney, 0},
                          {13, 0, keys::kPower, 0}};
    for (const Case& c : cases) {
        Value slot = slotAt(0);
        choose(slot, {effect(c.kind, least, c.operation)});
        EXPECT_EQ(slot[c.key].asInt64(), c.after) << c.key << " " << c.operation;
    }
}

TEST(JournalTest, ALevelAtTheTopKeepsItsExperience) {
    constexpr long long kMost = std::numeric_limits<long long>::max();
    Value slot = slotAt(0);
    slot.findPath(keys::kAttribute)->setAt(3, kMost);
    // 99 + 10 = 109 would normally buy a level. With the level already at the largest number
    // nothing is raised, so the 100 is not taken off either.
    slot.findPath(keys::kAttributeExp)->setAt(3, 99);
    choose(slot, {effect(3, 10)});
    EXPECT_EQ(slot[keys::kAttribute].at(3).asInt64(), kMost);
    EXPECT_EQ(slot[keys::kAttributeExp].at(3).asInt64(), 109);
}

TEST(JournalTest, TalentsAreListedEveryTimeAndMoveLevels) {
    Value slot = slotAt(0);
    // Ids 12 and -1 lie outside the twelve talents and are skipped. The repeated 4 is listed
    // twice, and the levels checked are the sum of all three accepted talents.
    choose(slot, {effect(15, 4), effect(15, 4), effect(15, 8), effect(15, 12), effect(15, -1)});
    EXPECT_EQ(slot[keys::kHaveTalent], Value(ValueList{0, 1, 4, 4, 8}));
    EXPECT_EQ(slot[keys::kAttribute], Value(ValueList{5, 8, 10, 10, 20, 10}));
}

TEST(JournalTest, KindsOfTheStreamChangeNothing) {
    Value slot = slotAt(0);
    // Hour 0 is outside the ending windows, so nothing but the effects could alter the slot and it
    // can be compared whole.
    const Value before = slot;
    const journal::Outcome outcome =
        choose(slot, {effect(6, 5), effect(7, 5), effect(8, 5), effect(9, 5), effect(10, 5),
                      effect(12, 5), effect(16, 5)});
    EXPECT_EQ(slot, before);
    EXPECT_FALSE(outcome.moneyShown || outcome.staminaShown || outcome.moneyEnding);
}

TEST(JournalTest, TheFollowUpComesFromTheFirstEffectOnly) {
    Value later = effect(14, 1);
    later.dict()->emplace(keys::kResultDay, 9);
    later.dict()->emplace(keys::kBackDay, 2);
    Value slot = slotAt(0);
    choose(slot, {effect(14, 1), later});
    EXPECT_EQ(slot[keys::kSetDayList], Value(ValueList{0, 1, 2, 3}));

    // A follow-up day outside the schedule is ignored instead of growing or breaking it.
    Value outside = effect(14, 1);
    outside.dict()->emplace(keys::kResultDay, 9);
    outside.dict()->emplace(keys::kBackDay, 4);
    // Drops earlier messages so that the check below can be met only by this choice. Index 4 is
    // the first one past the four scheduled days.
    engine::Log::clear();
    choose(slot, {outside});
    EXPECT_EQ(slot[keys::kSetDayList], Value(ValueList{0, 1, 2, 3}));
    EXPECT_TRUE(engine::Log::contains("follow-up day index 4 is not in setDayList"));
}

}  // namespace
