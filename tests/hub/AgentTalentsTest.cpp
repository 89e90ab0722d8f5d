/*
 * Checks the text shown for an agent's talents and the redrawing of their numbers. Small builders
 * make agents out of talents of types 0 to 3, which in the text are the lesson, raise, heat and
 * cut lines. The reroll tests fix the clock, let `reroll` change the agent and the levels, then
 * repeat the random draws from the same seed to work out the expected numbers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "engine/base/Clock.h"
#include "engine/data/Value.h"
#include "save/Keys.h"
#include "scenes/hub/AgentTalents.h"

using engine::Value;
using engine::ValueDict;
using engine::ValueList;

namespace {

constexpr long long kEpoch = 1700000000;
// A heat talent's attribute picks from this list by position, so attribute 2 names the third
// entry.
const Value kStreamNames{ValueList{"单机", "网游", "唱歌", "跳舞"}};

Value talent(int type, int attribute, Value number, const char* caption) {
    return Value(ValueDict{{keys::kTalentType, type},
                           {keys::kTalentAttributeType, attribute},
                           {keys::kTalentAttributeNum, std::move(number)},
                           {keys::kTalentText, caption}});
}

Value agent(ValueList talents) {
    return Value(ValueDict{{keys::kTalentList, std::move(talents)}});
}

Value fourTalents() {
    return agent({talent(0, 2, 2, "课程经验+"), talent(1, 4, 3, "技巧+"), talent(2, 2, 4, ""),
                  talent(3, 0, "0.0300000", "平台抽成-")});
}

std::string linesOf(const Value& agent, long long level) {
    return agent_talents::talentText(agents::AgentRecord(agent, 0), level, kStreamNames);
}

TEST(AgentTalentsTest, LinesStateEachTalentAtTheAgentsLevel) {
    // At level 3 the lesson gives 2 x 3 x 2 = 12, the heat 4 x 3 = 12 and the cut 0.03 x 3 = 9%.
    // The raise stays 3 because the level does not scale it.
    EXPECT_EQ(linesOf(fourTalents(), 3),
              "课程经验+12\n\n技巧+3\n\n直播唱歌时,初始热度值 + 12\n\n平台抽成-9%");
    const Value cut = agent({talent(3, 0, "0.0100000", "抽成-")});
    // The three absent talents still leave their empty lines and the blank lines between, so the
    // cut keeps its place.
    EXPECT_EQ(linesOf(cut, 1), "\n\n\n\n\n\n抽成-1%");
    // Of two talents of one type the later one is shown: 0.01 at level 2 gives "B2%".
    const Value twoCuts = agent({talent(3, 0, 0.03, "A"), talent(3, 0, 0.01, "B")});
    EXPECT_EQ(linesOf(twoCuts, 2), "\n\n\n\n\n\nB2%");
    // Attribute 9 has no entry among the four stream names, so the heat line leaves the name out.
    const Value noCut = agent({talent(0, 0, 1, "a"), talent(1, 0, 2, "b"), talent(2, 9, 3, "")});
    EXPECT_EQ(linesOf(noCut, 1), "a2\n\nb2\n\n直播时,初始热度值 + 3\n\n");
}

TEST(AgentTalentsTest, LinesOfHugeNumbersStopAtTheEndsOfTheRange) {
    const Value most = "9223372036854775807";
    const Value least = "-9223372036854775808";
    // Multiplying by the level would pass the end of `long long`, so the result has to stop there
    // and not wrap to the other sign.
    EXPECT_EQ(linesOf(agent({talent(0, 2, most, "a"), talent(2, 2, most, "")}), 3),
              "a9223372036854775807\n\n\n\n直播唱歌时,初始热度值 + 9223372036854775807\n\n");
    EXPECT_EQ(linesOf(agent({talent(0, 2, least, "a"), talent(2, 2, least, "")}), 2),
              "a-9223372036854775808\n\n\n\n直播唱歌时,初始热度值 + -9223372036854775808\n\n");
}

class AgentRerollTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Clock::useManual(kEpoch); }
    void TearDown() override { engine::Clock::useReal(); }

    // Place 4 holds 13, a base of 10 plus the raise of 3 that `fourTalents` carries.
    Value slot{ValueDict{{keys::kAttribute, ValueList{10, 10, 10, 10, 13, 10}}}};
};

TEST_F(AgentRerollTest, DrawsOneNumberPerTalentInOrder) {
    for (bool locked : {false, true}) {
        Value root(ValueDict{{keys::kAgentList, ValueList{fourTalents()}}});
        Value levels = slot;
        agent_talents::reroll(root, 0, levels, locked);
        const Value& rolled = root[keys::kAgentList].at(0);

        // Must come after `reroll`, since both use the one `lrand48` state and seeding earlier
        // would not give the replay a fresh start.
        srand48(kEpoch);
        // A locked lesson takes no draw at all, so the later talents get earlier numbers of the
        // sequence than in the unlocked round.
        const long lesson = locked ? 2 : lrand48() % 3 + 1;
        const long raise = lrand48() % 5 + 1;
        const long heat = lrand48() % 10 + 1;
        const long cut = lrand48() % 3 + 1;
        const Value& talents = rolled[keys::kTalentList];
        // Drawn numbers are stored as text, while the locked one stays the integer 2 it was built
        // with.
        EXPECT_EQ(talents.at(0)[keys::kTalentAttributeNum],
                  locked ? Value(2) : Value(std::to_string(lesson)));
        EXPECT_EQ(talents.at(1)[keys::kTalentAttributeNum], Value(std::to_string(raise)));
        EXPECT_EQ(talents.at(2)[keys::kTalentAttributeNum], Value(std::to_string(heat)));
        // A draw of 2 gives "0.0200000", the seven decimals in which a float is written.
        EXPECT_EQ(talents.at(3)[keys::kTalentAttributeNum],
                  Value("0.0" + std::to_string(cut) + "00000"));
        // The raise moves skill (13, holding the old 3) by the difference.
        EXPECT_EQ(levels[keys::kAttribute].at(4).asInt(), 10 + static_cast<int>(raise));
    }
}

TEST_F(AgentRerollTest, AnOldRaiseOfTheLeastNumberLeavesTheLevelAtTheTop) {
    Value root(ValueDict{
        {keys::kAgentList,
         ValueList{agent({talent(0, 0, 1, ""), talent(1, 4, "-9223372036854775808", "")})}}});
    agent_talents::reroll(root, 0, slot, true);
    // Taking the old raise away from 13 means adding 9223372036854775808, which is past the top of
    // `long long`.
    EXPECT_EQ(slot[keys::kAttribute].at(4).asInt64(), std::numeric_limits<long long>::max());
}

TEST_F(AgentRerollTest, AnAttributeOutsideTheLevelsIsNotWritten) {
    // The levels have places 0 to 5, so attribute 6 points one past the end.
    Value root(ValueDict{
        {keys::kAgentList, ValueList{agent({talent(0, 0, 1, ""), talent(1, 6, 3, "")})}}});
    Value levels = slot;
    agent_talents::reroll(root, 0, levels, false);
    EXPECT_EQ(levels, slot);
    // The talent is still redrawn. Its new number is text, so even a draw of 3 differs from the
    // integer 3.
    EXPECT_NE(root.atPath("agentList/0/talentList/1/talentAttributeNum"), Value(3));
}

}  // namespace
