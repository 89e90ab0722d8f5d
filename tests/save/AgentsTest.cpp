/*
 * Checks the agents readers against small Value trees built by hand, one for the catalogue and one
 * for a slot holding the hire and its progress entries. The same stored hire is read in two ways:
 * the lesson lookup compares it with agent ids, while the agency lookup counts it as a place in
 * the catalogue starting from 1. The remaining tests cover indexes past the end and numbers stored
 * as integers, text or doubles.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "save/Agents.h"
#include "save/Keys.h"

using engine::Value;
using engine::ValueDict;
using engine::ValueList;

namespace {

Value talent(int type, int attribute, Value number) {
    return Value(ValueDict{{keys::kTalentType, type},
                           {keys::kTalentAttributeType, attribute},
                           {keys::kTalentAttributeNum, std::move(number)}});
}

// The id is a Value so that a test can store 2 and "2" as different ids. Age is an integer but
// price is text, which the record test relies on.
Value agent(Value id, ValueList talents) {
    return Value(ValueDict{{keys::kAgentId, std::move(id)},
                           {keys::kAgentName, "小慧"},
                           {keys::kAgentAge, 26},
                           {keys::kAgentPrice, "8000"},
                           {keys::kTalentList, std::move(talents)}});
}

Value rootWith(ValueList catalogue) {
    return Value(ValueDict{{keys::kAgentList, std::move(catalogue)}});
}

// The list always has two progress entries, the first with an integer level and the second with a
// text one, so index 2 is the first one missing.
Value slotHiring(Value setAgent) {
    return Value(ValueDict{
        {keys::kSetAgent, std::move(setAgent)},
        {keys::kAgentList, ValueList{Value(ValueDict{{keys::kAgentLv, 3}, {keys::kAgentExp, 40}}),
                                     Value(ValueDict{{keys::kAgentLv, "5"}})}}});
}

TEST(AgentsTest, LessonsFindTheLastAgentWhoseIdIsStoredLikeSetAgent) {
    const Value root =
        rootWith({agent("1", {}), agent(2, {}), agent("2", {}), agent("3", {}), agent("3", {})});
    struct Case {
        Value setAgent;
        std::optional<std::size_t> position;
    };
    // Type counts as well as content: text "2" skips the integer 2 at position 1 and matches
    // position 2. "3" is held at positions 3 and 4, and the later one wins.
    const Case cases[] = {
        {Value("0"), std::nullopt},
        {Value(), std::nullopt},
        {Value("1"), 0u},
        {Value("2"), 2u},
        {Value(2), 1u},
        {Value("3"), 4u},
        {Value("9"), std::nullopt},
        {Value("x"), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(agents::lessonAgentPosition(root, slotHiring(c.setAgent)), c.position)
            << c.setAgent.asString();
    }
}

TEST(AgentsTest, TheAgencyReadsSetAgentAsAPositionInsideTheCatalogue) {
    const Value root = rootWith({agent("1", {}), agent("2", {}), agent("3", {})});
    struct Case {
        Value setAgent;
        std::optional<std::size_t> position;
    };
    // Leading digits are enough, so "3abc" reads as 3 and gives position 2. With three agents, 4
    // is one past the end.
    const Case cases[] = {
        {Value("0"), std::nullopt}, {Value("1"), 0u},           {Value(3), 2u},
        {Value("3abc"), 2u},        {Value("4"), std::nullopt}, {Value("-1"), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(agents::hiredPosition(root, slotHiring(c.setAgent)), c.position)
            << c.setAgent.asString();
    }
    EXPECT_FALSE(agents::hiredPosition(rootWith({}), slotHiring("1")));
    EXPECT_EQ(agents::setAgentValue(2), Value("3")) << "stored as the text of position + 1";
}

TEST(AgentsTest, ReadersOutsideTheirListsGiveNothing) {
    // Emptied first so that the log check at the end can't be met by a message from an earlier
    // test.
    engine::Log::clear();
    Value root = rootWith({agent("1", {talent(0, 2, 2)})});
    EXPECT_FALSE(agents::agentAt(root, 1));
    const agents::AgentRecord only = *agents::agentAt(root, 0);
    ASSERT_TRUE(only.lessonTalent());
    EXPECT_FALSE(only.raiseTalent()) << "one talent: no second to raise with";
    EXPECT_FALSE(agents::agentAt(rootWith({agent("1", {})}), 0)->lessonTalent());
    // The arguments are agent position, then talent position: here the talent is out of range, in
    // the next call the agent.
    EXPECT_EQ(agents::editTalent(root, 0, 1), nullptr);
    EXPECT_EQ(agents::editTalent(root, 3, 0), nullptr);
    EXPECT_NE(agents::editTalent(root, 0, 0), nullptr);

    const Value slot = slotHiring("1");
    EXPECT_EQ(agents::progressOf(slot, 0).agentLv, 3);
    EXPECT_EQ(agents::progressOf(slot, 1).agentLv, 5) << "a level stored as text";
    EXPECT_EQ(agents::progressOf(slot, 2).agentLv, 0) << "a missing entry reads level 0";
    EXPECT_TRUE(engine::Log::contains("no progress for agent 2"));
}

TEST(AgentsTest, TalentsReadTheirNumbersAndAttributesAsStored) {
    const Value root = rootWith({agent(
        "1", {talent(0, 2, 2), talent(1, 6, "4"), talent(2, 1, 5), talent(3, 0, Value(0.05))})});
    const agents::AgentRecord record = *agents::agentAt(root, 0);
    EXPECT_EQ(record.ageText(), "26");
    EXPECT_EQ(record.price(), 8000);
    EXPECT_EQ(record.id(), Value("1"));

    EXPECT_EQ(record.lessonTalent()->attribute(), 2);
    EXPECT_EQ(record.raiseTalent()->attribute(), std::nullopt) << "6 is past charm";
    EXPECT_EQ(record.raiseTalent()->number(), 4) << "the re-roll's text";
    // Only the type 2 talent has attribute 1, so this value also shows which entry the lookup by
    // type picked.
    EXPECT_EQ(record.talentOfType(agents::TalentType::StreamHeat)->talentAttributeType(), 1);
    const agents::AgentTalent cut = *record.talentOfType(agents::TalentType::PlatformCut);
    EXPECT_DOUBLE_EQ(cut.fraction(), 0.05);
    EXPECT_EQ(cut.numberText(), "0.0500000000000000");
}

}  // namespace
