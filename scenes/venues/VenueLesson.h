#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Value.h"

// The lesson every venue's study button runs: the tests, the payment, the gain rolls, the agent
// bonus, the level-ups, all on the scene's save copy. A venue is a row of rules; the screen shows
// the outcome and writes the file once. Venues with a character bonus or a content unlock add
// their step to the row.
namespace venue {

inline constexpr int kCourseCount = 4;

// A gain of `lrand48() % modulo + offset`.
struct Roll {
    int modulo = 1;
    int offset = 0;
};

// One attribute a venue trains: drawn, counted up and levelled in the row's order.
struct TrainedAttribute {
    int index = 0;             // into the slot's `attribute` and `attributeExp`
    const char* caption = "";  // the lesson panel's name, "智商"
    std::array<Roll, kCourseCount> rolls{};
    const char* rollLog = "";  // the debug line's words before the gain, "skill_ran = "
    const char* agentLine = "";  // the agent line when the bonus lands here, "智商经验增长+1*2*"
};

// The usual rolls: courses 0 and 1 `small`, courses 2 and 3 `large`.
constexpr std::array<Roll, kCourseCount> byCoursePair(Roll small, Roll large) {
    return {small, small, large, large};
}

enum class AgentRule {
    None,          // the agent is not read
    TrainedOnly,   // the bonus goes to a trained attribute the talent names, else nowhere
    AnyAttribute,  // the bonus goes to whichever attribute the talent names
};

enum class Refusal { None, Closed, Money, Stamina, NoCourse };

// The hired agent's part of a lesson.
struct AgentBonus {
    std::size_t position = 0;        // in the root `agentList`
    int level = 0;                   // the slot's `agentLv` for it
    std::optional<int> attribute;    // the talent's `talentAttributeType`, when it is 0..5
    std::optional<std::size_t> row;  // the trained attribute it lands on, if any
    long long bonus = 0;             // `talentAttributeNum` x 2 x level, never below 0
};

struct LessonRules;

// A lesson being run: what the steps read and what they leave for the screen.
struct LessonRun {
    const LessonRules& rules;
    engine::Value& root;
    engine::Value& slot;
    int course = 0;
    // Per trained attribute, in the row's order: the roll as drawn, and what reaches the slot
    // before the agent bonus (a character bonus raises this one).
    std::vector<int> rolled;
    std::vector<long long> added;
    std::optional<AgentBonus> agent;
    // The title of the content item the lesson unlocked, if any.
    std::optional<std::string> unlocked;
};

// One row of the member table, as far as the lesson goes.
struct LessonRules {
    int courseBase = 0;
    std::vector<TrainedAttribute> trained;
    AgentRule agentRule = AgentRule::TrainedOnly;
    // Open from `opensAt` to before `closesAt`; both 0 for no hour test.
    int opensAt = 0;
    int closesAt = 0;
    // The hospital keeps the experience after the gain as text; a level-up writes an integer.
    bool experienceAsText = false;
    // Optional steps of the row: after the rolls (a character bonus changes `added`) and after the
    // level-ups (a content unlock).
    std::function<void(LessonRun&)> afterRolls;
    std::function<void(LessonRun&)> afterLevelUps;
};

struct LessonOutcome {
    Refusal refusal = Refusal::None;
    std::optional<LessonRun> run;
};

// The course of a selection: 0, 1 and 2 are themselves, anything else is course 3.
int courseOf(int selection);
// `studyList`[base + course] when it is a record; nothing (and a log line) otherwise.
const engine::Value* courseRecord(const engine::Value& root, const LessonRules& rules, int course);

// Runs the lesson for `selection` on `root` (reseeding the generator first). A refusal changes
// nothing. The caller shows the outcome and writes the file.
LessonOutcome runLesson(engine::Value& root, const LessonRules& rules, int selection);

// The message a refusal shows; empty for none.
std::string refusalText(Refusal refusal);

// The agent's bonus for a talent number and an agent level: 64-bit, saturated, never below 0.
long long agentBonusOf(long long talentNumber, long long level);

}  // namespace venue
