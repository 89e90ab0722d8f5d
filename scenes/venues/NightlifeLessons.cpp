/*
 * Defines the rules of three nightlife lessons as tables with hooks that run on a `LessonRun`. The
 * hook after the rolls adds the first character's bonus to the gains; at the karaoke bar and the
 * disco it also logs the rolls, and a second hook after the level-ups tries the unlock. Each table
 * is built on first use and then shared by reference. The order of `trained` matters, because
 * bonus rows and the talent lines' bars index into it.
 */
#include "scenes/venues/NightlifeLessons.h"

#include <initializer_list>

#include "engine/base/Log.h"
#include "save/Agents.h"
#include "save/Keys.h"
#include "scenes/venues/StudyLessons.h"

namespace venue {

namespace {

constexpr const char* kTalentLine = "才艺经验增长+1*2*";
constexpr const char* kSkillLine = "技巧经验增长+1*2*";
constexpr const char* kCharmLine = "魅力经验增长+1*2*";
constexpr int kLastCourse = 3;

// Adds half the roll to what reaches the slot, row by row in this order.
void addTalentBonus(LessonRun& run, std::initializer_list<std::size_t> rows) {
    if (!earnsTalentBonus(run.slot)) return;
    // Only `added` grows; `rolled` keeps the plain roll, from which the talent counters work out
    // the same bonus again. A roll of 7 adds 3.
    for (std::size_t row : rows) run.added[row] += talentBonusOf(run.rolled[row]);
}

void logRolls(const LessonRun& run) {
    for (std::size_t i = 0; i < run.rolled.size(); ++i)
        engine::log("%s%d", run.rules.trained[i].rollLog, run.rolled[i]);
}

void logHiredAgent(const LessonRun& run) {
    const long long hired = agents::hiredNumber(run.slot);
    if (hired != 0) engine::log("qqq = %lld", hired);
}

void logAgentAttribute(const LessonRun& run) {
    if (run.agent && run.agent->attribute) engine::log("qqq = %d", *run.agent->attribute);
}

void unlockFrom(LessonRun& run, const content_unlock::UnlockRule& rule) {
    // The result stays in the run, where the unlock counter later finds the title; without one
    // that counter is not made.
    run.unlocked = content_unlock::tryUnlock(run.slot, rule, run.course);
}

void karaokeAfterRolls(LessonRun& run) {
    // Row 1 is charm; talent, row 0, gets no bonus here.
    addTalentBonus(run, {1});
    logRolls(run);
    logHiredAgent(run);
}

void karaokeAfterLevelUps(LessonRun& run) {
    logAgentAttribute(run);
    unlockFrom(run, kSongUnlock);
    if (run.unlocked && run.course == 0) engine::log("true");
}

void discoAfterRolls(LessonRun& run) {
    const bool lastCourse = run.course == kLastCourse;
    // Taken from the plain roll whoever the character is, so on the last course it is logged even
    // when no bonus was added.
    const int skillBonus = talentBonusOf(run.rolled[1]);
    addTalentBonus(run, {0, 1});
    if (lastCourse && earnsTalentBonus(run.slot)) engine::log("genius_add1 = %d", skillBonus);
    logRolls(run);
    if (lastCourse) engine::log("genius_add1 = %d", skillBonus);
}

void discoAfterLevelUps(LessonRun& run) {
    logAgentAttribute(run);
    unlockFrom(run, kDanceUnlock);
}

}  // namespace

bool earnsTalentBonus(const engine::Value& slot) {
    return slot[keys::kId].asInt64() == 0;
}

const LessonRules& karaokeLesson() {
    static const LessonRules rules = [] {
        LessonRules r;
        r.courseBase = 12;
        r.trained = {{kTalent, "才艺", kPrimary, "talent_ran = ", kTalentLine},
                     {kCharm, "魅力", kSecondary, "charm_ran = ", kCharmLine}};
        r.afterRolls = karaokeAfterRolls;
        r.afterLevelUps = karaokeAfterLevelUps;
        return r;
    }();
    return rules;
}

const LessonRules& internetCafeLesson() {
    static const LessonRules rules = [] {
        LessonRules r;
        r.courseBase = 20;
        r.trained = {{kSkill, "技巧", kPrimary, "skill_ran = ", kSkillLine},
                     {kTalent, "才艺", kSecondary, "talent_ran = ", kTalentLine}};
        // Only the primary attribute, skill, earns the bonus, and there is no unlock hook.
        r.afterRolls = [](LessonRun& run) { addTalentBonus(run, {0}); };
        return r;
    }();
    return rules;
}

const LessonRules& discoLesson() {
    static const LessonRules rules = [] {
        LessonRules r;
        r.courseBase = 4;
        r.trained = {{kCharm, "魅力", kPrimary, "charm_ran = ", kCharmLine},
                     {kSkill, "技巧", kSecondary, "skill_ran = ", kSkillLine}};
        r.afterRolls = discoAfterRolls;
        r.afterLevelUps = discoAfterLevelUps;
        return r;
    }();
    return rules;
}

}  // namespace venue
