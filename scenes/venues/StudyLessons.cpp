/*
 * Builds the rule rows that runLesson follows for four study venues. Each function fills its row
 * on the first call and returns the same constant object from then on. Fields a row leaves alone
 * keep the LessonRules defaults, such as AgentRule::TrainedOnly and no hour test. The order of
 * `trained` is also the order of the random draws, so swapping two entries changes which draw each
 * attribute gets.
 */
#include "scenes/venues/StudyLessons.h"

#include "engine/base/Log.h"
#include "save/Keys.h"

namespace venue {

namespace {

constexpr const char* kIQLine = "智商经验增长+1*2*";
constexpr const char* kEQLine = "情商经验增长+1*2*";

constexpr int kSupermarketOpens = 6;
constexpr int kSupermarketCloses = 23;

// In the first save slot a cooking lesson's gain grows by half, truncated: the skill gain in
// course 0, the talent gain in the others.
void firstSlotBonus(LessonRun& run) {
    if (run.root[keys::kSelectLoad].asInt() != 0) return;
    const std::size_t raised = run.course == 0 ? 0 : 1;
    run.added[raised] += run.added[raised] / 2;
    if (run.course != 0) engine::log("qqq = %lld", run.added[raised]);
}

}  // namespace

const LessonRules& schoolLesson() {
    static const LessonRules rules = [] {
        LessonRules r;
        // Courses 0 to 3 read `studyList` entries 8 to 11.
        r.courseBase = 8;
        r.trained = {{kIQ, "智商", kPrimary, "skill_ran = ", kIQLine},
                     {kEQ, "情商", kSecondary, "talent_ran = ", kEQLine}};
        return r;
    }();
    return rules;
}

const LessonRules& hospitalLesson() {
    static const LessonRules rules = [] {
        LessonRules r;
        r.courseBase = 0;
        // One range per course, not per pair: 1..5, 5..10, 10..15 and 15..20.
        r.trained = {{kHealthy,
                      "健康",
                      {Roll{5, 1}, Roll{6, 5}, Roll{6, 10}, Roll{6, 15}},
                      "charm_ran = ",
                      ""}};
        r.agentRule = AgentRule::None;
        r.experienceAsText = true;
        return r;
    }();
    return rules;
}

// The agency draws its smaller IQ gain before its larger EQ gain.
const LessonRules& agencyLesson() {
    static const LessonRules rules = [] {
        LessonRules r;
        r.courseBase = 16;
        r.trained = {{kIQ, "智商", kSecondary, "skill_ran = ", kIQLine},
                     {kEQ, "情商", kPrimary, "talent_ran = ", kEQLine}};
        return r;
    }();
    return rules;
}

const LessonRules& supermarketLesson() {
    static const LessonRules rules = [] {
        LessonRules r;
        r.courseBase = 20;
        r.trained = {{kSkill, "技巧", kPrimary, "", ""}, {kTalent, "才艺", kSecondary, "", ""}};
        r.agentRule = AgentRule::AnyAttribute;
        r.opensAt = kSupermarketOpens;
        r.closesAt = kSupermarketCloses;
        // Runs before the agent is looked up, so the half is taken from the roll alone: 7 becomes
        // 10, and the agent's bonus comes on top unraised.
        r.afterRolls = firstSlotBonus;
        return r;
    }();
    return rules;
}

}  // namespace venue
