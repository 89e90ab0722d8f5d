/*
 * Checks how the effects of a random event change a running stream and its save slot. An effect is
 * a kind, an operation and an amount: applyEffect uses the kind to pick a figure in the stream's
 * state or an entry of the slot, and applyChoice runs the list of effects behind one choice in
 * turn. Operation 0 adds, 1 subtracts and 2 multiplies, except for experience, where any operation
 * adds. The cases show where each figure is cut, capped or left alone, and these limits differ
 * from kind to kind.
 */
#include <gtest/gtest.h>

#include <limits>

#include "scenes/stream/StreamEvents.h"
#include "tests/stream/StreamSlotBuilder.h"

using engine::Value;
using stream::StreamState;
namespace st = stream_test;

namespace {

class StreamEventsTest : public st::StreamRulesTest {
  protected:
    // The amount is a Value because saves hold it as an integer, a fraction or text, and the rules
    // differ: a factor of 1.5 counts as 1 for the passers but in full for the audience.
    static Value effect(Value type, Value operation, Value amount) {
        return Value(engine::ValueDict{{"isType", std::move(type)},
                                       {"isNum", std::move(operation)},
                                       {"Num", std::move(amount)}});
    }

    StreamState state;
    Value slot = st::slot(8);
};

}  // namespace

TEST_F(StreamEventsTest, RunningValuesByKindAndOperation) {
    enum Target { kPassers, kLoyal, kHaters, kAudience, kHeat, kStamina };
    struct Case {
        int type, operation;
        Value amount;
        Target target;
        int before, after;
    };
    // The limits differ by kind. Loyal fans stop at 0 (30 - 50), while the audience and the
    // stamina may go below it (300 - 1000 = -700). Heat is held between 0 and 100 when adding or
    // subtracting but not when multiplying, so 80 x 2 stays 160. Fractions are cut: 7 x 1.5 = 10.5
    // gives 10.
    const Case cases[] = {
        {6, 0, 40, kPassers, 10, 50},        {6, 2, 2, kPassers, 30, 60},
        {6, 2, 1.5, kPassers, 30, 30},  // a whole factor only
        {7, 1, 50, kLoyal, 30, 0},           {7, 1, "20", kLoyal, 30, 10},
        {8, 3, 5, kHaters, 30, 30},  // not an operation: skipped
        {10, 1, 1000, kAudience, 300, -700}, {10, 2, 1.5, kAudience, 7, 10},
        {12, 0, 30, kHeat, 90, 100},         {12, 0, 5, kHeat, 90, 95},
        {12, 1, 30, kHeat, 20, 0},           {12, 2, 2.0, kHeat, 80, 160},  // until the next tick
        {13, 1, 200, kStamina, 150, -50},    {13, 2, 0.5, kStamina, 51, 25},
        {9, 0, 100, kPassers, 10, 10},       {14, 0, 100, kPassers, 10, 10},
    };
    for (const Case& c : cases) {
        // A fresh state for each case, so that no figure left by the one before can make a check
        // pass.
        state = {};
        // The figures written back are 64-bit, the audience and the heat 32-bit.
        long long* wide[] = {&state.fansNum1, &state.fansNum2, &state.fansNum3,
                             nullptr,         nullptr,         &state.powerInt};
        // Both tables follow the order of Target, and for each target just one of them holds a
        // pointer. A new target needs an entry in both.
        int* narrow[] = {nullptr, nullptr, nullptr, &state.allPeopleNum, &state.hotInt, nullptr};
        if (wide[c.target] != nullptr) {
            *wide[c.target] = c.before;
        } else {
            *narrow[c.target] = c.before;
        }
        stream::applyEffect(state, slot, effect(c.type, c.operation, c.amount));
        const long long after = wide[c.target] != nullptr ? *wide[c.target] : *narrow[c.target];
        EXPECT_EQ(after, c.after) << "kind " << c.type << " op " << c.operation;
    }
}

TEST_F(StreamEventsTest, MoneyNeverGoesBelowNothing) {
    struct Case {
        Value money;
        int operation;
        Value amount;
        long long after;
    };
    // Results below zero become 0, whether from subtracting, adding a negative amount or a
    // negative factor. 301 x 0.5 = 150.5 is cut to 150, and 9000000001 shows that the sum is not
    // squeezed into 32 bits.
    const Case cases[] = {
        {"300", 1, 500, 0},  {"301", 2, 0.5, 150}, {"300", 0, -500, 0},
        {"300", 2, -2.0, 0}, {"300", 0, 25, 325},  {"9000000000", 0, 1, 9000000001},
    };
    for (const Case& c : cases) {
        (*slot.dict())["money"] = c.money;
        stream::applyEffect(state, slot, effect(11, c.operation, c.amount));
        EXPECT_EQ(slot["money"], Value(c.after)) << c.money.asString() << " op " << c.operation;
    }
    (*slot.dict())["money"] = "300";
    stream::applyEffect(state, slot, effect(11, 3, 100));
    // An unknown operation leaves the entry alone, down to its being text and not a number.
    EXPECT_EQ(slot["money"], Value("300"));
}

TEST_F(StreamEventsTest, ExperienceRaisesALevelAtOneHundredAndOneAtMostOnce) {
    st::set(slot, "attributeExp/4", 60);
    st::set(slot, "attribute/4", 7);
    stream::applyEffect(state, slot, effect(4, 1, 150));  // any operation adds
    // 60 + 150 = 210 is above 100, so 100 is taken off and the level goes from 7 to 8. The 110
    // left over would be enough for another level, but one effect raises only one.
    EXPECT_EQ(slot.atPath("attributeExp/4"), Value(110));
    EXPECT_EQ(slot.atPath("attribute/4"), Value(8));

    st::set(slot, "attributeExp/0", 0);
    stream::applyEffect(state, slot, effect(0, 0, 100));
    // Exactly 100 is not enough; the level rises from 101 on.
    EXPECT_EQ(slot.atPath("attributeExp/0"), Value(100));
    EXPECT_EQ(slot.atPath("attribute/0").asInt(), 20);

    (*slot.dict())["attributeExp"] = st::list({1, 2});
    stream::applyEffect(state, slot, effect(5, 0, 500));  // no such entry: nothing
    // The list has two entries and kind 5 would be the sixth. It must not be extended to make
    // room.
    EXPECT_EQ(slot["attributeExp"].size(), 2u);
}

// As the journal and the lessons do, a level that cannot rise keeps the experience.
TEST_F(StreamEventsTest, ALevelAtTheTopOfTheRangeKeepsItsExperience) {
    // One more level would overflow, so nothing is taken off either and the full 60 + 150 = 210
    // stays.
    constexpr long long kMost = std::numeric_limits<long long>::max();
    st::set(slot, "attribute/4", Value(kMost));
    st::set(slot, "attributeExp/4", 60);
    stream::applyEffect(state, slot, effect(4, 0, 150));
    EXPECT_EQ(slot.atPath("attribute/4"), Value(kMost));
    EXPECT_EQ(slot.atPath("attributeExp/4"), Value(210));
}

TEST_F(StreamEventsTest, AChoiceAppliesItsEffectsInOrderAndTellsOfMoney) {
    const Value choice(engine::ValueDict{
        {"backText", "结果"},
        {"backResult", st::list({effect(10, 2, 1.5), effect(10, 2, 1.5), effect(11, 0, 5)})}});
    const Value event(engine::ValueDict{{"selectType2", choice}});
    state.allPeopleNum = 100;
    const stream::ChoiceResult result = stream::applyChoice(state, slot, event, "selectType2");
    EXPECT_EQ(result.backText, "结果");
    EXPECT_TRUE(result.moneyShown);
    // The effects build on one another: 100 x 1.5 = 150, then 150 x 1.5 = 225. The money effect at
    // the end is what sets moneyShown.
    EXPECT_EQ(state.allPeopleNum, 225);

    // A choice the event does not have applies nothing, so the audience stays at 225.
    const stream::ChoiceResult missing = stream::applyChoice(state, slot, event, "selectType1");
    EXPECT_EQ(missing.backText, "");
    EXPECT_FALSE(missing.moneyShown);
    EXPECT_EQ(state.allPeopleNum, 225);
}
