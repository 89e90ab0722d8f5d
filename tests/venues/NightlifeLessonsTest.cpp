/*
 * Runs lessons of the three night venues directly on a save in memory, without a scene, and checks
 * experience, agent bonus, log lines and unlocked content. The random draws follow from the clock,
 * so the fixture sets it by hand and `drawsAt()` can foretell a lesson's rolls. Tests of gains
 * first zero the trained experience, so that what they read afterwards is the gain itself.
 */
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "scenes/venues/NightlifeLessons.h"
#include "scenes/venues/StudyLessons.h"
#include "tests/venues/NightlifeFixture.h"

using engine::Value;

namespace {

constexpr long long kClock = venue_fixture::kClock;
constexpr int kNoId = -1;

// What a venue is expected to do. `primary` and `secondary` index the experience list and go with
// the first and second draw; the two flags tell which of these gains the first character's extra
// half applies to.
struct Venue {
    const char* name;
    const venue::LessonRules& rules;
    int primary;
    int secondary;
    bool bonusOnPrimary;
    bool bonusOnSecondary;
};

const Venue kVenues[] = {
    {"karaoke bar", venue::karaokeLesson(), venue::kTalent, venue::kCharm, false, true},
    {"internet cafe", venue::internetCafeLesson(), venue::kSkill, venue::kTalent, true, false},
    {"disco", venue::discoLesson(), venue::kCharm, venue::kSkill, true, true},
};

class NightlifeLessonsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The time has to be fixed before a lesson runs, since its rolls depend on it.
        engine::Clock::useManual(kClock);
        engine::Log::clear();
    }
    // The clock is shared by the whole process, so the real one is put back for other tests.
    void TearDown() override { engine::Clock::useReal(); }

    Value& slot() { return venue_fixture::slot0(root); }
    long long exp(int attribute) { return slot()[keys::kAttributeExp].at(attribute).asInt64(); }
    void setExp(int attribute, long long value) {
        slot().find(keys::kAttributeExp)->setAt(attribute, Value(value));
    }
    // Makes the first agent the hired one. The talent is changed in the catalogue but the level in
    // the slot's own agent record. The bonus is number x 2 x level, so 3 and 2 give 12.
    void hire(int attribute, int number, int level) {
        auto& agent = *root.findPath("agentList/0/talentList/0")->dict();
        agent[keys::kTalentAttributeType] = attribute;
        agent[keys::kTalentAttributeNum] = number;
        slot().findPath("agentList/0")->dict()->at(keys::kAgentLv) = level;
        (*slot().dict())[keys::kSetAgent] = "1";
    }

    Value root = nightlife_fixture::save();
};

TEST_F(NightlifeLessonsTest, TheFirstCharacterGainsHalfAgainOnTheVenuesAttributes) {
    for (const Venue& venue : kVenues) {
        // Course 0 stands for the small gains and course 2 for the large ones, which begin there.
        for (const int course : {0, 2}) {
            for (const int id : {0, 1, kNoId}) {
                root = nightlife_fixture::save(id);
                if (id == kNoId) slot().dict()->erase(keys::kId);
                setExp(venue.primary, 0);
                setExp(venue.secondary, 0);
                const auto draws = venue_fixture::drawsAt(kClock, 2);
                const int large = course >= 2 ? 1 : 0;
                // Small gains are 5 to 10 and 1 to 5, large ones 20 to 30 and 10 to 15. The half
                // is rounded down: a roll of 7 adds 3. Even 30 + 15 stays below 100, so no
                // level-up disturbs the figures.
                const long long primary = draws[0] % (large ? 11 : 6) + (large ? 20 : 5);
                const long long secondary = draws[1] % (large ? 6 : 5) + (large ? 10 : 1);
                const venue::LessonOutcome outcome = venue::runLesson(root, venue.rules, course);
                ASSERT_TRUE(outcome.run) << venue.name;
                const bool bonus = id != 1;  // a slot without `id` reads 0
                EXPECT_EQ(exp(venue.primary),
                          primary + (bonus && venue.bonusOnPrimary ? primary / 2 : 0))
                    << venue.name << " course " << course << " character " << id;
                EXPECT_EQ(exp(venue.secondary),
                          secondary + (bonus && venue.bonusOnSecondary ? secondary / 2 : 0))
                    << venue.name << " course " << course << " character " << id;
                EXPECT_EQ(outcome.run->rolled, (std::vector<int>{int(primary), int(secondary)}))
                    << "the rolls are kept without the bonus";
            }
        }
    }
}

TEST_F(NightlifeLessonsTest, TheDiscosLastCourseLogsTheSkillBonusTwiceForTheFirstCharacter) {
    // A second whose draws give the smallest large gains: charm 20 and skill 10.
    long long clock = kClock;
    // Moves forward one second at a time. A remainder of 0 in both draws means the bottom of each
    // range, so the bonuses are 10 and 5, and that 5 fixes the log line to look for.
    while (true) {
        const auto draws = venue_fixture::drawsAt(clock, 2);
        if (draws[0] % 11 == 0 && draws[1] % 6 == 0) break;
        ++clock;
    }
    engine::Clock::useManual(clock);
    for (const int id : {0, 1}) {
        root = nightlife_fixture::save(id);
        setExp(venue::kCharm, 0);
        setExp(venue::kSkill, 0);
        engine::Log::clear();
        venue::runLesson(root, venue::discoLesson(), 3);
        EXPECT_EQ(exp(venue::kCharm), id == 0 ? 30 : 20);
        EXPECT_EQ(exp(venue::kSkill), id == 0 ? 15 : 10);
        int logged = 0;
        // The comparison adds 1 for each matching line. Character 1 gains no bonus, yet the amount
        // is still logged once.
        for (const std::string& line : engine::Log::lines()) logged += line == "genius_add1 = 5";
        EXPECT_EQ(logged, id == 0 ? 2 : 1);
    }
}

TEST_F(NightlifeLessonsTest, TheAgentBonusGoesOnlyToATrainedAttributeItNames) {
    // Each venue is tried with its two trained attributes and with one it does not train.
    const struct {
        const Venue& venue;
        int attribute;
    } cases[] = {
        {kVenues[0], venue::kTalent}, {kVenues[0], venue::kCharm},  {kVenues[0], venue::kSkill},
        {kVenues[1], venue::kSkill},  {kVenues[1], venue::kTalent}, {kVenues[1], venue::kCharm},
        {kVenues[2], venue::kCharm},  {kVenues[2], venue::kSkill},  {kVenues[2], venue::kIQ},
    };
    for (const auto& c : cases) {
        // Character 1 has no bonus of its own, so anything beyond the rolls comes from the agent.
        root = nightlife_fixture::save(1);
        for (const int a : {venue::kTalent, venue::kSkill, venue::kCharm, venue::kIQ}) setExp(a, 0);
        hire(c.attribute, 3, 2);
        const venue::LessonOutcome outcome = venue::runLesson(root, c.venue.rules, 0);
        ASSERT_TRUE(outcome.run && outcome.run->agent);
        EXPECT_EQ(outcome.run->agent->bonus, 12);
        const auto& rolled = outcome.run->rolled;
        const bool trained = c.attribute == c.venue.primary || c.attribute == c.venue.secondary;
        EXPECT_EQ(exp(c.venue.primary), rolled[0] + (c.attribute == c.venue.primary ? 12 : 0))
            << c.venue.name << " agent on " << c.attribute;
        EXPECT_EQ(exp(c.venue.secondary), rolled[1] + (c.attribute == c.venue.secondary ? 12 : 0))
            << c.venue.name << " agent on " << c.attribute;
        if (!trained) {
            EXPECT_EQ(exp(c.attribute), 0) << "an untrained attribute gets nothing";
        }
    }
}

TEST_F(NightlifeLessonsTest, TheKaraokeBarAndTheDiscoUnlockFromTheirCoursesGroup) {
    const struct {
        // Held by reference because the log check below tells the venues apart by the address of
        // their rules.
        const venue::LessonRules& rules;
        int course;
        int type;
        int group;
    } cases[] = {
        {venue::karaokeLesson(), 0, 2, 0}, {venue::karaokeLesson(), 2, 2, 3},
        {venue::karaokeLesson(), 3, 2, 4}, {venue::discoLesson(), 0, 3, 0},
        {venue::discoLesson(), 1, 3, 1},   {venue::discoLesson(), 2, 3, 2},
        {venue::discoLesson(), 3, 3, 3},
    };
    for (const auto& c : cases) {
        // At IQ 12 the threshold is 100 + 1 = 101, above any roll, so the unlock is certain.
        // Karaoke course 1 is left out of the cases because its group depends on a coin flip.
        root = nightlife_fixture::save(1, 1.0);
        engine::Log::clear();
        const venue::LessonOutcome outcome = venue::runLesson(root, c.rules, c.course);
        const std::string name = (c.type == 2 ? "歌" : "舞") + std::to_string(c.group);
        ASSERT_TRUE(outcome.run);
        EXPECT_EQ(outcome.run->unlocked, name) << "course " << c.course;
        EXPECT_EQ(nightlife_fixture::lockOf(root, c.type, c.group), Value(1));
        EXPECT_EQ(engine::Log::contains("true"),
                  &c.rules == &venue::karaokeLesson() && c.course == 0)
            << "only the karaoke bar's course 0 logs its unlock";
    }
    const Value before = nightlife_fixture::save(1, 1.0);
    root = before;
    // The internet cafe unlocks nothing, even though the save has locked items with probability
    // 1.0.
    const venue::LessonOutcome outcome = venue::runLesson(root, venue::internetCafeLesson(), 0);
    EXPECT_FALSE(outcome.run->unlocked);
    EXPECT_EQ(slot()[keys::kCasterList], before.atPath("allSave/0/CasterList"));
}

TEST_F(NightlifeLessonsTest, AnUnlockThatFailsOrFindsNothingLeavesTheContentAlone) {
    // Probability 0 at IQ 12: the threshold is 1, which no roll is below.
    root = nightlife_fixture::save(1, 0.0);
    // The list is compared as a whole, so a lock changed in any group would show.
    const Value content = slot()[keys::kCasterList];
    const venue::LessonOutcome outcome = venue::runLesson(root, venue::discoLesson(), 2);
    EXPECT_FALSE(outcome.run->unlocked);
    EXPECT_EQ(slot()[keys::kCasterList], content);

    root = nightlife_fixture::save(1, 1.0);
    // Here the slot has no content list at all; the lesson must neither fail on that nor create
    // one.
    slot().dict()->erase(keys::kCasterList);
    const venue::LessonOutcome without = venue::runLesson(root, venue::karaokeLesson(), 2);
    ASSERT_TRUE(without.run) << "a slot without content still studies";
    EXPECT_FALSE(without.run->unlocked);
    EXPECT_TRUE(slot()[keys::kCasterList].isNone()) << "nothing written";
}

}  // namespace
