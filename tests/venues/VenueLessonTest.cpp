/*
 * Runs venue::runLesson on a crafted save held in `root` and compares the slot before and after.
 * No scene is involved: a test shapes the save, plays one course of a venue's rules, then reads
 * the refusal, the run's rolls and the changed slot. The clock stands still, so the draws behind
 * each gain can be worked out beforehand with drawsAt and compared exactly. Most checks read slot
 * 0; the tests of gains and agents play slot 1 instead, to keep the supermarket's first-slot bonus
 * out of their sums.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "scenes/venues/NightlifeLessons.h"
#include "scenes/venues/StudyLessons.h"
#include "tests/venues/VenueFixture.h"

using engine::Value;
using namespace venue_fixture;

namespace {

// Each test gets its own fixture object and so a new `root`, but a test that loops or plays a
// second lesson has to assign save() again itself, or the earlier lesson's costs and gains carry
// over.
class VenueLessonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before any lesson: the gains are drawn from the clock's time, so a running
        // clock would make the expected values differ from run to run.
        engine::Clock::useManual(kClock);
        // Emptied so that a later Log::contains can only find lines written during the same test.
        engine::Log::clear();
    }
    // The manual time is set on the clock as a whole, not on this fixture, so it is handed back
    // for whatever test runs next.
    void TearDown() override { engine::Clock::useReal(); }

    // Reads slot 0 whichever slot is selected, and as a number. That hides whether the save holds
    // text or a number, so tests that care about the stored form compare Values instead.
    long long exp(int attribute) const {
        return root.atPath("allSave/0")[keys::kAttributeExp].at(attribute).asInt64();
    }
    long long level(int attribute) const {
        return root.atPath("allSave/0")[keys::kAttribute].at(attribute).asInt64();
    }
    void set(const char* key, Value value) { (*slot0(root).dict())[key] = std::move(value); }
    // Changes one entry of the existing experience list; the slot must already hold that list, as
    // the result of find is used directly.
    void setExp(int attribute, Value value) {
        slot0(root).find(keys::kAttributeExp)->setAt(attribute, std::move(value));
    }

    Value root = save();
};

TEST_F(VenueLessonTest, MoneyIsTestedBeforeStaminaAndARefusalChangesNothing) {
    // Position 8 of the study list is the school's course 0, the course played below.
    const int price = static_cast<int>(coursePrice(8));
    struct Case {
        int money;
        int power;
        venue::Refusal refusal;
    };
    // The first row has exactly enough of both, which must pass. The last is short of both and
    // expects Money, which is what fixes the order of the two tests.
    const Case cases[] = {
        {price, kCoursePower, venue::Refusal::None},
        {price - 1, kCoursePower, venue::Refusal::Money},
        {price, kCoursePower - 1, venue::Refusal::Stamina},
        {price - 1, kCoursePower - 1, venue::Refusal::Money},
    };
    for (const Case& c : cases) {
        root = save();
        set(keys::kMoney, std::to_string(c.money));
        set(keys::kPower, c.power);
        // Copied after the case's figures are set, so that a refusal can be compared over the
        // whole save and not just the slot's money.
        const Value before = root;
        const venue::LessonOutcome outcome = venue::runLesson(root, venue::schoolLesson(), 0);
        EXPECT_EQ(outcome.refusal, c.refusal) << c.money << " " << c.power;
        if (c.refusal != venue::Refusal::None) {
            EXPECT_EQ(root, before);
            continue;
        }
        // Having exactly the price and the stamina leaves zero of each. Power went in as a number
        // and is expected back as text.
        EXPECT_EQ(slot0(root)[keys::kMoney], Value("0"));
        EXPECT_EQ(slot0(root)[keys::kPower], Value("0"));
        // The slot starts at hour 34, which is 10 o'clock after one full day of 24, and the
        // course's hours are added to it.
        EXPECT_EQ(slot0(root)[keys::kTime], Value(std::to_string(24 + 10 + kCourseHours)));
    }
    EXPECT_EQ(venue::refusalText(venue::Refusal::Money), "金币不足");
    EXPECT_EQ(venue::refusalText(venue::Refusal::Stamina), "体力不足");
}

TEST_F(VenueLessonTest, GainsAreDrawnInEachVenuesOrderAndRange) {
    // A Roll turns a draw into draw % modulo + offset, so {6, 5} gives 5 to 10 and {11, 20} gives
    // 20 to 30. A draw of 17 under {6, 5} gives 17 % 6 + 5 = 10.
    struct Case {
        const venue::LessonRules& rules;
        int course;
        int first;   // attribute of the first draw
        int second;  // of the second, or -1
        venue::Roll firstRoll;
        venue::Roll secondRoll;
    };
    // The order of the attributes matters as much as the ranges: the supermarket spends its first
    // draw on attribute 4 and its second on 3. The hospital trains one attribute and uses a single
    // draw.
    const Case cases[] = {
        {venue::schoolLesson(), 0, 1, 2, {6, 5}, {5, 1}},
        {venue::schoolLesson(), 3, 1, 2, {11, 20}, {6, 10}},
        {venue::agencyLesson(), 1, 1, 2, {5, 1}, {6, 5}},
        {venue::agencyLesson(), 2, 1, 2, {6, 10}, {11, 20}},
        {venue::hospitalLesson(), 0, 0, -1, {5, 1}, {}},
        {venue::hospitalLesson(), 1, 0, -1, {6, 5}, {}},
        {venue::hospitalLesson(), 2, 0, -1, {6, 10}, {}},
        {venue::hospitalLesson(), 7, 0, -1, {6, 15}, {}},
        {venue::supermarketLesson(), 2, 4, 3, {11, 20}, {6, 10}},
    };
    // One pair of draws serves all rows, because the clock does not move and each lesson starts
    // its draws afresh from it.
    const std::vector<long> draws = drawsAt(kClock, 2);
    for (const Case& c : cases) {
        root = save();
        (*root.dict())[keys::kSelectLoad] = "1";  // no first-slot bonus
        // Slot 1 is the one selected, so it is replaced with a known slot whose untouched twin,
        // slotAt(10), serves as the state before.
        root.findPath("allSave")->setAt(1, slotAt(10));
        const venue::LessonOutcome outcome = venue::runLesson(root, c.rules, c.course);
        ASSERT_TRUE(outcome.run);
        const Value& after = *root.findPath("allSave/1");
        const Value before = slotAt(10);
        const auto gained = [&](int attribute) {
            return after[keys::kAttributeExp].at(attribute).asInt64() -
                   before[keys::kAttributeExp].at(attribute).asInt64();
        };
        EXPECT_EQ(gained(c.first), draws[0] % c.firstRoll.modulo + c.firstRoll.offset)
            << c.rules.courseBase << " course " << c.course;
        if (c.second >= 0) {
            EXPECT_EQ(gained(c.second), draws[1] % c.secondRoll.modulo + c.secondRoll.offset)
                << c.rules.courseBase << " course " << c.course;
        }
        // Catches a gain that lands on the wrong attribute as well as one that is given twice.
        for (int other = 0; other < 6; ++other) {
            if (other != c.first && other != c.second) {
                EXPECT_EQ(gained(other), 0) << other;
            }
        }
    }
}

TEST_F(VenueLessonTest, TheAgentBonusGoesOnlyWhereTheRowLetsIt) {
    // The bonus is 2 x the talent's number x the agent's level: 2 x 2 x 3 = 12, or 2 x 3 x 2 = 12
    // in the row with number 3 and level 2. A negative number or level gives 0. Where `receiving`
    // is -1 but `agentFound` is true, the bonus is worked out and reported, yet no attribute gets
    // it.
    struct Case {
        const venue::LessonRules& rules;
        Value setAgent;
        Value lessonTalent;  // the first agent's first talent
        int level;
        int receiving;  // attribute that gets the bonus, -1 for none
        long long bonus;
        bool agentFound;
    };
    using venue_fixture::talent;
    const Case cases[] = {
        {venue::schoolLesson(), "1", talent(0, 2, 2), 3, 2, 12, true},
        {venue::schoolLesson(), "1", talent(0, 1, 2), 3, 1, 12, true},
        {venue::schoolLesson(), "1", talent(0, 3, 2), 3, -1, 12, true},
        {venue::schoolLesson(), 1, talent(0, 2, 2), 3, -1, 0, false},    // id is text
        {venue::schoolLesson(), "9", talent(0, 2, 2), 3, -1, 0, false},  // no such id
        {venue::schoolLesson(), "1", talent(0, 2, -4), 3, 2, 0, true},   // below 0
        {venue::schoolLesson(), "1", talent(0, 2, 2), -1, 2, 0, true},
        {venue::agencyLesson(), "1", talent(0, 2, 2), 3, 2, 12, true},
        {venue::hospitalLesson(), "1", talent(0, 0, 2), 3, -1, 0, false},
        {venue::supermarketLesson(), "1", talent(0, 5, 2), 3, 5, 12, true},
        {venue::supermarketLesson(), "1", talent(0, 4, 3), 2, 4, 12, true},
        {venue::supermarketLesson(), "1", talent(0, 7, 2), 3, -1, 12, true},
    };
    for (const Case& c : cases) {
        root = save();
        (*root.dict())[keys::kSelectLoad] = "1";
        // The bonus joins two places: the agent's level comes from the played slot's own agent
        // list, its talent from the agent list at the top of the save. Both have to be set for a
        // row to mean anything.
        Value played = slotAt(10);
        (*played.dict())[keys::kSetAgent] = c.setAgent;
        played.findPath("agentList/0")->dict()->at(keys::kAgentLv) = c.level;
        root.findPath("allSave")->setAt(1, std::move(played));
        root.findPath("agentList/0/talentList")->setAt(0, c.lessonTalent);
        const Value before = *root.findPath("allSave/1");
        const venue::LessonOutcome outcome = venue::runLesson(root, c.rules, 0);
        ASSERT_TRUE(outcome.run);
        const venue::LessonRun& run = *outcome.run;
        EXPECT_EQ(run.agent.has_value(), c.agentFound) << c.rules.courseBase;
        if (run.agent) {
            EXPECT_EQ(run.agent->bonus, c.bonus) << c.rules.courseBase;
        }
        const Value& after = *root.findPath("allSave/1");
        // `added` runs parallel to the venue's trained attributes, so the plain gain is looked up
        // by index. An attribute the venue does not train can still receive the bonus: the
        // supermarket's row for attribute 5 expects 0 + 12.
        for (int a = 0; a < 6; ++a) {
            long long plain = 0;
            for (std::size_t i = 0; i < c.rules.trained.size(); ++i) {
                if (c.rules.trained[i].index == a) plain = run.added[i];
            }
            const long long expected = plain + (a == c.receiving ? c.bonus : 0);
            EXPECT_EQ(after[keys::kAttributeExp].at(a).asInt64() -
                          before[keys::kAttributeExp].at(a).asInt64(),
                      expected)
                << "venue " << c.rules.courseBase << " attribute " << a << " agent "
                << c.setAgent.asString();
        }
    }
}

TEST_F(VenueLessonTest, ExperienceAboveNinetyNineRaisesOneLevelPerTest) {
    // 95 + at least 20 at course 2: one level, 100 off.
    setExp(1, 95);
    // The same formula as the {11, 20} roll, giving 20 to 30. Experience therefore ends between 95
    // + 20 - 100 = 15 and 25.
    const int iqGain = static_cast<int>(drawsAt(kClock, 1)[0] % 11 + 20);
    venue::runLesson(root, venue::schoolLesson(), 2);
    EXPECT_EQ(level(1), 13);
    EXPECT_EQ(exp(1), 95 + iqGain - 100);

    // 99 + a course-2 gain + an agent bonus of 80 keeps what is above 100 after its one level.
    root = save();
    // The sum is 99 + 20 to 30 + 2 x 40 x 1, so 199 to 209. One level takes 100 off and leaves 99
    // to 109, which may still be above 99 without raising a second level.
    setExp(1, 99);
    set(keys::kSetAgent, "2");
    root.findPath("agentList/1/talentList/0")->dict()->at(keys::kTalentAttributeNum) = 40;
    slot0(root).findPath("agentList/1")->dict()->at(keys::kAgentLv) = 1;
    const auto run = venue::runLesson(root, venue::schoolLesson(), 2).run;
    EXPECT_EQ(level(1), 13);
    EXPECT_EQ(exp(1), 99 + run->rolled[0] + 80 - 100);

    // The supermarket tests the agent's attribute before its own two: 200 gives two levels.
    root = save();
    set(keys::kSetAgent, "3");
    // Pointing the agent at attribute 4, which the supermarket also trains, gets that attribute
    // tested twice in one lesson: in the agent's turn and again among the venue's own two.
    root.findPath("agentList/2/talentList/0")->dict()->at(keys::kTalentAttributeType) = 4;
    root.findPath("agentList/2/talentList/0")->dict()->at(keys::kTalentAttributeNum) = 40;
    setExp(4, 10);
    venue::runLesson(root, venue::supermarketLesson(), 0);
    EXPECT_EQ(level(4), 17);
}

TEST_F(VenueLessonTest, TheHospitalKeepsExperienceAsTextUntilALevelUp) {
    setExp(0, 40);
    const auto run = venue::runLesson(root, venue::hospitalLesson(), 0).run;
    // Compared as a Value because the form is the point: 40 plus a roll of 1 to 5 stays below 100
    // and is stored as text such as "43".
    EXPECT_EQ(slot0(root)[keys::kAttributeExp].at(0), Value(std::to_string(40 + run->rolled[0])));
    EXPECT_EQ(level(0), 40);

    root = save();
    setExp(0, 95);
    const auto raised = venue::runLesson(root, venue::hospitalLesson(), 3).run;
    // Once a level is raised, the remainder is stored as a number instead.
    EXPECT_EQ(slot0(root)[keys::kAttributeExp].at(0), Value(95 + raised->rolled[0] - 100));
    EXPECT_EQ(level(0), 41);
    EXPECT_TRUE(engine::Log::contains("charm_ran = "));
}

TEST_F(VenueLessonTest, TheSupermarketOpensFromSixToBeforeElevenAndFavoursTheFirstSlot) {
    // The hours sit on both sides of each limit: 6 and 22 are the first and last open ones, 5 and
    // 23 the nearest closed ones.
    for (const auto& [hour, open] : {std::pair{5, false}, {6, true}, {22, true}, {23, false}}) {
        root = save(hour);
        EXPECT_EQ(venue::runLesson(root, venue::supermarketLesson(), 0).refusal,
                  open ? venue::Refusal::None : venue::Refusal::Closed)
            << hour;
    }
    EXPECT_EQ(venue::refusalText(venue::Refusal::Closed), "已不在营业时间");

    root = save();
    // `rolled` is the bare draw and `added` what the venue makes of it. In the first slot course 2
    // raises its second gain by half, rounded down: 13 becomes 13 + 6 = 19. Course 0 raises its
    // first gain instead.
    const auto first = venue::runLesson(root, venue::supermarketLesson(), 2).run;
    EXPECT_EQ(first->added[0], first->rolled[0]);
    EXPECT_EQ(first->added[1], first->rolled[1] + first->rolled[1] / 2);
    EXPECT_TRUE(engine::Log::contains("qqq = "));
    root = save();
    const auto course0 = venue::runLesson(root, venue::supermarketLesson(), 0).run;
    EXPECT_EQ(course0->added[0], course0->rolled[0] + course0->rolled[0] / 2);
    EXPECT_EQ(course0->added[1], course0->rolled[1]);
}

TEST_F(VenueLessonTest, OddRecordsAreRefusedOrSaturateInsteadOfWrapping) {
    // Ten records end at position 9, before the agency's courses begin, so the lesson is refused
    // and the save stays as it was.
    root.findPath(keys::kStudyList)->list()->resize(10);
    const Value before = root;
    EXPECT_EQ(venue::runLesson(root, venue::agencyLesson(), 0).refusal, venue::Refusal::NoCourse);
    EXPECT_EQ(root, before);

    root = save();
    constexpr long long kMax = std::numeric_limits<long long>::max();
    // The lowest price has no positive counterpart in long long, so it also covers code that would
    // negate it. Time and experience start at or get added up to the maximum: hours stop at kMax,
    // and experience stops there before a level takes 100 off, giving kMax - 100.
    root.findPath("studyList/8")->dict()->at("studyprice") = std::numeric_limits<long long>::min();
    root.findPath("studyList/8")->dict()->at("studytime") = kMax;
    setExp(1, Value(kMax));
    venue::runLesson(root, venue::schoolLesson(), 0);
    EXPECT_EQ(slot0(root)[keys::kMoney], Value("5000")) << "a negative price is charged as nothing";
    EXPECT_EQ(slot0(root)[keys::kTime], Value(std::to_string(kMax)));
    EXPECT_EQ(exp(1), kMax - 100);

    // A level at the top keeps the experience it cannot turn into a level.
    root = save();
    slot0(root).find(keys::kAttribute)->setAt(1, Value(kMax));
    // 99 plus a roll of 5 to 10 is enough for a level, but the level cannot rise any further, so
    // the 100 must not be taken off either.
    setExp(1, 99);
    const auto run = venue::runLesson(root, venue::schoolLesson(), 0).run;
    EXPECT_EQ(level(1), kMax);
    EXPECT_EQ(exp(1), 99 + run->rolled[0]);
}

// As the shops and the agency charge a negative price as nothing, every venue takes a negative
// price, stamina or number of hours as nothing.
TEST_F(VenueLessonTest, ANegativeCostIsTakenAsNothingAtEveryVenue) {
    const venue::LessonRules* venues[] = {&venue::schoolLesson(),  &venue::hospitalLesson(),
                                          &venue::agencyLesson(),  &venue::supermarketLesson(),
                                          &venue::karaokeLesson(), &venue::internetCafeLesson(),
                                          &venue::discoLesson()};
    // Each cost and the slot's figure it would raise (or, for the hours, turn back).
    const std::pair<const char*, const char*> costs[] = {
        {"studyprice", keys::kMoney}, {"studypower", keys::kPower}, {"studytime", keys::kTime}};
    for (const venue::LessonRules* rules : venues) {
        // A venue with opening hours is entered at its first open hour, so that it does not refuse
        // as closed; others are entered at 10.
        const int hour = rules->closesAt > rules->opensAt ? rules->opensAt : 10;
        for (const auto& [cost, figure] : costs) {
            SCOPED_TRACE(testing::Message() << "course base " << rules->courseBase << " " << cost);
            root = save(hour);
            // Every record gets the negative cost, so the test need not know which positions a
            // venue reads. Applied as it stands, -48 would raise money or power by 48, or turn the
            // clock back two days.
            for (Value& record : *root.findPath(keys::kStudyList)->list())
                (*record.dict())[cost] = Value("-48");
            const Value before = slot0(root);
            ASSERT_EQ(venue::runLesson(root, *rules, 0).refusal, venue::Refusal::None);
            // Compared as numbers, since a lesson may write a figure back as text.
            EXPECT_EQ(slot0(root)[figure].asInt64(), before[figure].asInt64());
        }
    }
}

// The save is renewed between the two lessons but the clock is not moved, so equal rolls show that
// they depend on the time and not on how many lessons came before.
TEST_F(VenueLessonTest, LessonsInOneSecondDrawTheSameGains) {
    const auto a = venue::runLesson(root, venue::schoolLesson(), 2).run->rolled;
    root = save();
    const auto b = venue::runLesson(root, venue::schoolLesson(), 2).run->rolled;
    EXPECT_EQ(a, b);
}

}  // namespace
