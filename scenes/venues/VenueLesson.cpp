/*
 * Runs one paid lesson on the save tree in memory. It finds the selected slot and the course
 * record, tests hour, money and stamina, and changes the slot only when every test has passed.
 * From the payment on, the steps share one LessonRun, which refers to the rules, root and slot and
 * gathers the rolls and the agent. Their order matters: the rolls come before the hook that may
 * change them, the agent before the gains, and the gains before the level-ups.
 */
#include "scenes/venues/VenueLesson.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Saturating.h"
#include "save/Agents.h"
#include "save/Keys.h"
#include "save/SaveStore.h"
#include "save/Slot.h"
#include "save/SlotView.h"

namespace venue {

namespace {

// 100 is the first experience above this mark, and a level-up takes 100 off, so what remains is
// never negative.
constexpr int kLevelUpAbove = 99;
constexpr int kExperiencePerLevel = 100;
constexpr long long kBonusFactor = 2;
constexpr const char* kStudyPrice = "studyprice";
constexpr const char* kStudyPower = "studypower";
constexpr const char* kStudyTime = "studytime";

// The result points into `root`, so every write through it changes the caller's save copy
// directly. A negative index is caught before the lookup.
engine::Value* currentSlotOf(engine::Value& root) {
    const int index = root[keys::kSelectLoad].asInt();
    engine::Value* slots = root.find(keys::kAllSave);
    engine::Value* found = slots != nullptr && index >= 0 ? slots->findAt(index) : nullptr;
    if (found == nullptr || !found->isDict()) {
        engine::log("no slot %d to study in", index);
        return nullptr;
    }
    return found;
}

void writeText(engine::Value& slot, const char* key, long long number) {
    setKey(slot, key, engine::Value(std::to_string(number)));
}

long long experienceOf(const engine::Value& slot, int index) {
    return slot[keys::kAttributeExp].at(static_cast<std::size_t>(index)).asInt64();
}

void setListEntry(engine::Value& slot, const char* key, int index, engine::Value value) {
    engine::Value* list = slot.find(key);
    if (list == nullptr || !list->setAt(static_cast<std::size_t>(index), std::move(value)))
        engine::log("no %s[%d] to write", key, index);
}

// The sum may pass 100 here, and levelUp settles it later: 95 with a gain of 8 is stored as 103,
// then becomes one level and 3.
void addExperience(LessonRun& run, int index, long long gain) {
    const long long total = engine::saturatingAdd(experienceOf(run.slot, index), gain);
    engine::Value stored =
        run.rules.experienceAsText ? engine::Value(std::to_string(total)) : engine::Value(total);
    setListEntry(run.slot, keys::kAttributeExp, index, std::move(stored));
}

// One level at most: experience of 200 stays above 99 until the next test. A level at the top
// of the range keeps its experience.
void levelUp(engine::Value& slot, int index) {
    const long long experience = experienceOf(slot, index);
    if (experience <= kLevelUpAbove) return;
    const long long level = slot[keys::kAttribute].at(static_cast<std::size_t>(index)).asInt64();
    if (!canLevelUp(level)) return;
    setListEntry(slot, keys::kAttribute, index, engine::Value(engine::saturatingAdd(level, 1)));
    setListEntry(slot, keys::kAttributeExp, index, engine::Value(experience - kExperiencePerLevel));
}

// The lesson and its panel read all six levels and experiences.
bool hasAttributes(const engine::Value& slot) {
    for (const char* key : {keys::kAttribute, keys::kAttributeExp}) {
        if (!slot[key].isList() || slot[key].size() < kAttributeCount) {
            engine::log("slot has no %s entries 0 to 5; no lesson", key);
            return false;
        }
    }
    return true;
}

// What a course takes: its price, stamina and hours, a negative one taken as nothing (as the
// shops and the agency charge a negative price), so no record raises money or stamina or turns
// the clock back.
long long costOf(const engine::Value& record, const char* key) {
    return std::max(0LL, record[key].asInt64());
}

Refusal testLesson(const engine::Value* slot, const LessonRules& rules,
                   const engine::Value* record) {
    // The first failing test names the refusal, so a player who comes late and without money is
    // told only about the hour. This line must stay first, as it keeps the later ones from reading
    // a missing slot.
    if (slot == nullptr || !hasAttributes(*slot)) return Refusal::NoCourse;
    // A closing hour that is not above the opening hour turns the test off. With 8 and 18, hours 8
    // to 17 pass and 18 is refused.
    if (rules.closesAt > rules.opensAt) {
        const int hour = slot::hourOf(slot::gameTime(*slot));
        if (hour < rules.opensAt || hour >= rules.closesAt) return Refusal::Closed;
    }
    if (record == nullptr) return Refusal::NoCourse;
    // Exactly enough passes: 50 gold against a price of 50 leaves 0.
    if ((*slot)[keys::kMoney].asInt64() < costOf(*record, kStudyPrice)) return Refusal::Money;
    if ((*slot)[keys::kPower].asInt64() < costOf(*record, kStudyPower)) return Refusal::Stamina;
    return Refusal::None;
}

// Relies on testLesson having passed, which is what keeps money and stamina from going below 0.
// All three values are stored as decimal text.
void pay(engine::Value& slot, const engine::Value& record) {
    writeText(slot, keys::kMoney,
              engine::saturatingSub(slot[keys::kMoney].asInt64(), costOf(record, kStudyPrice)));
    writeText(slot, keys::kPower,
              engine::saturatingSub(slot[keys::kPower].asInt64(), costOf(record, kStudyPower)));
    writeText(slot, keys::kTime,
              engine::saturatingAdd(slot[keys::kTime].asInt64(), costOf(record, kStudyTime)));
}

void roll(LessonRun& run) {
    for (const TrainedAttribute& attribute : run.rules.trained) {
        // The course comes from courseOf, so it stays inside the four rolls. A modulo of 5 with an
        // offset of 3 gives 3 to 7. Both lists start equal; `rolled` keeps the draw when a hook
        // changes `added`.
        const Roll& r = attribute.rolls[static_cast<std::size_t>(run.course)];
        const int gain = static_cast<int>(engine::rollRandom(r.modulo)) + r.offset;
        run.rolled.push_back(gain);
        run.added.push_back(gain);
    }
    for (std::size_t i = 0; i < run.rolled.size(); ++i) {
        const char* words = run.rules.trained[i].rollLog;
        if (*words != '\0') engine::log("%s%d", words, run.rolled[i]);
    }
}

// The hired agent as the lessons find it: the last `id` equal to `setAgent` as stored, with a
// first talent. Anything else is no agent at all, never an earlier lesson's agent.
std::optional<AgentBonus> findAgent(const LessonRun& run) {
    const auto position = agents::lessonAgentPosition(run.root, run.slot);
    if (!position) return std::nullopt;
    const auto record = agents::agentAt(run.root, *position);
    const auto talent = record ? record->lessonTalent() : std::nullopt;
    if (!talent) {
        engine::log("agent %zu has no first talent; no bonus", *position);
        return std::nullopt;
    }
    AgentBonus agent;
    agent.position = *position;
    agent.level = agents::progressOf(run.slot, *position).agentLv;
    agent.bonus = agentBonusOf(talent->number(), agent.level);
    agent.attribute = talent->attribute();
    // The row stays empty when the talent names no attribute or one this venue does not train.
    // addGains and the count-up take an empty row to mean that the bonus belongs to no bar.
    for (std::size_t i = 0; i < run.rules.trained.size(); ++i) {
        if (agent.attribute == run.rules.trained[i].index) agent.row = i;
    }
    return agent;
}

void addGains(LessonRun& run) {
    // A bonus outside the trained attributes is added on its own, and only under AnyAttribute;
    // under TrainedOnly it is dropped.
    if (run.agent && !run.agent->row && run.agent->attribute &&
        run.rules.agentRule == AgentRule::AnyAttribute)
        addExperience(run, *run.agent->attribute, run.agent->bonus);
    for (std::size_t i = 0; i < run.rules.trained.size(); ++i) {
        long long gain = run.added[i];
        // An empty row equals no index, so the bonus joins at most one gain: a roll of 6 and a
        // bonus of 4 add 10 together.
        if (run.agent && run.agent->row == i) gain = engine::saturatingAdd(gain, run.agent->bonus);
        addExperience(run, run.rules.trained[i].index, gain);
    }
}

// Under AnyAttribute, a talent attribute that is also trained is tested twice, so experience of
// 250 becomes 150, then 50, with two levels gained.
void levelUps(LessonRun& run) {
    if (run.agent && run.agent->attribute && run.rules.agentRule == AgentRule::AnyAttribute)
        levelUp(run.slot, *run.agent->attribute);
    for (const TrainedAttribute& attribute : run.rules.trained) levelUp(run.slot, attribute.index);
}

}  // namespace

// The result is 0 to 3 for every int, so it can index the rolls without a further check.
int courseOf(int selection) {
    return selection >= 0 && selection < kCourseCount - 1 ? selection : kCourseCount - 1;
}

const engine::Value* courseRecord(const engine::Value& root, const LessonRules& rules, int course) {
    const engine::Value& record =
        root[keys::kStudyList].at(static_cast<std::size_t>(rules.courseBase + course));
    if (record.isDict()) return &record;
    engine::log("no course record %d", rules.courseBase + course);
    return nullptr;
}

LessonOutcome runLesson(engine::Value& root, const LessonRules& rules, int selection) {
    engine::reseedFromClock();
    engine::Value* slot = currentSlotOf(root);
    const int course = courseOf(selection);
    const engine::Value* record = courseRecord(root, rules, course);
    LessonOutcome outcome;
    outcome.refusal = testLesson(slot, rules, record);
    if (outcome.refusal != Refusal::None) return outcome;

    pay(*slot, *record);
    // The run sits inside the outcome and refers to `rules`, `root` and the slot, so the outcome
    // must not outlive them.
    LessonRun& run = outcome.run.emplace(LessonRun{rules, root, *slot, course, {}, {}, {}, {}});
    roll(run);
    if (rules.afterRolls) rules.afterRolls(run);
    // A hired number of 0 means nobody is hired, and the search is skipped.
    if (rules.agentRule != AgentRule::None && agents::hiredNumber(*slot) != 0)
        run.agent = findAgent(run);
    addGains(run);
    levelUps(run);
    if (rules.afterLevelUps) rules.afterLevelUps(run);
    return outcome;
}

std::string refusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::Closed:
            return "已不在营业时间";
        case Refusal::Money:
            return "金币不足";
        case Refusal::Stamina:
            return "体力不足";
        case Refusal::None:
        case Refusal::NoCourse:
            break;
    }
    return {};
}

// Number 5 at level 3 gives 5 * 2 * 3 = 30. Testing both signs first keeps two negatives from
// multiplying into a positive bonus.
long long agentBonusOf(long long talentNumber, long long level) {
    if (talentNumber <= 0 || level <= 0) return 0;
    return engine::saturatingMul(engine::saturatingMul(talentNumber, kBonusFactor), level);
}

}  // namespace venue
