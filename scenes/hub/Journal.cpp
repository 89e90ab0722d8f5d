/*
 * Turns a day's journal entry into changes of the slot. The slot's day index leads through its
 * schedule to one event of the character, and the screen passes the choice taken to choose(). That
 * sets the day's flags, sends each effect through applyEffect() to the rule for its kind, then
 * writes the follow-up into the schedule. Changes go straight into the slot, and Outcome gathers
 * what the screen must redraw or end; nothing here writes the file.
 */
#include "scenes/hub/Journal.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Saturating.h"
#include "save/Keys.h"
#include "save/Slot.h"
#include "save/SlotView.h"
#include "scenes/hub/HubValues.h"

namespace journal {

namespace {

constexpr int kLastExperienceKind = 5;
constexpr int kMoneyKind = 11;
constexpr int kStaminaKind = 13;
constexpr int kPointsKind = 14;
constexpr int kTalentKind = 15;
enum Operation { kAdd = 0, kSubtract = 1, kMultiply = 2 };
constexpr long long kExperienceForLevel = 100;
// One more than a level costs: experience 100 stays as it is, and 101 becomes a level with 1 left
// over.
constexpr long long kLevelUpAt = 101;

// What gaining a talent does to the levels at once.
struct TalentLevels {
    // Position of the talent in the root list, the same id that is appended to the slot.
    long long talent;
    std::size_t attribute;
    // Added to the attribute's level, so a negative number lowers it.
    long long change;
};
// Read as talent, attribute, change: talent 4 adds 5 to attribute 4, and talent 8 takes 2 from
// attribute 1. A talent without a row here changes no level.
constexpr TalentLevels kTalentLevels[] = {
    {4, 4, 5}, {5, 3, 5}, {6, 4, 10}, {7, 3, 10}, {8, 1, -2}, {9, 5, -2},
};

// Days count from 1 while time counts from hour 0, so day 78 covers hours 1848 to 1871.
bool isOnDay(long long time, int day) {
    const long long dayStarts = static_cast<long long>(day - 1) * slot::kHoursPerDay;
    return time >= dayStarts && time < dayStarts + slot::kHoursPerDay;
}

void addToElement(engine::Value& slot, const char* key, std::size_t index, long long amount) {
    const long long value = engine::saturatingAdd(hub_values::elementAt(slot, key, index), amount);
    hub_values::setElement(slot, key, index, engine::Value(value));
}

// Gives at most one level per call and keeps the rest: 95 + 10 makes a level and leaves 5, while
// 50 + 200 makes one level and leaves 150. When the level cannot rise, the experience is still
// stored in full.
void gainExperience(engine::Value& slot, std::size_t attribute, long long amount) {
    long long experience =
        engine::saturatingAdd(hub_values::elementAt(slot, keys::kAttributeExp, attribute), amount);
    const bool levelCanRise = canLevelUp(hub_values::elementAt(slot, keys::kAttribute, attribute));
    if (experience >= kLevelUpAt && levelCanRise) {
        addToElement(slot, keys::kAttribute, attribute, 1);
        experience -= kExperienceForLevel;
    }
    hub_values::setElement(slot, keys::kAttributeExp, attribute, engine::Value(experience));
}

// Money and stamina never drop below 0 through the journal.
long long atLeastZero(long long value) {
    return std::max(value, 0LL);
}

// Adding a negative amount stops at 0 without the money ending; only a subtraction that exceeds
// the money sets it. An unknown operation leaves both the slot and the outcome as they were.
void changeMoney(engine::Value& slot, const engine::Value& effect, Outcome& outcome) {
    const long long money = slot[keys::kMoney].asInt64();
    const long long amount = effect[keys::kEffectAmount].asInt64();
    long long changed = money;
    switch (effect[keys::kEffectOperation].asInt()) {
        case kAdd:
            changed = atLeastZero(engine::saturatingAdd(money, amount));
            break;
        case kSubtract:
            // With 100 in hand a cost of 150 leaves the 100 untouched and asks for the ending; a
            // cost of exactly 100 is paid and leaves 0.
            if (money < amount) {
                outcome.moneyEnding = true;
            } else {
                changed = atLeastZero(engine::saturatingSub(money, amount));
            }
            break;
        case kMultiply:
            // The amount is read again as a float, because the whole number read above would lose
            // a factor such as 0.5.
            changed = atLeastZero(
                hub_values::truncatedProduct(money, effect[keys::kEffectAmount].asFloat()));
            break;
        default:
            return;
    }
    hub_values::set(slot, keys::kMoney, engine::Value(changed));
    outcome.moneyShown = true;
}

void changeStamina(engine::Value& slot, const engine::Value& effect, Outcome& outcome) {
    const long long power = slot[keys::kPower].asInt64();
    const long long amount = effect[keys::kEffectAmount].asInt64();
    // Set before the operation is looked at, so the screen is asked to show stamina even when the
    // operation is unknown.
    outcome.staminaShown = true;
    long long changed = power;
    switch (effect[keys::kEffectOperation].asInt()) {
        case kAdd:
            changed = engine::saturatingAdd(power, amount);
            break;
        case kSubtract:
            changed = engine::saturatingSub(power, amount);
            break;
        case kMultiply:
            changed = hub_values::truncatedProduct(power, effect[keys::kEffectAmount].asFloat());
            break;
        default:
            return;
    }
    // Only the lower end is held here; no maximum is applied to a journal gain.
    hub_values::set(slot, keys::kPower, engine::Value(atLeastZero(changed)));
}

void gainTalent(engine::Value& slot, const engine::Value& talents, long long id) {
    // An id outside the list must not reach the slot, so neither the talent nor its level changes
    // are applied.
    if (!hub_values::isPosition(talents, id)) {
        engine::log("talent %lld is not in personTalent; not granted", id);
        return;
    }
    hub_values::append(slot, keys::kHaveTalent, engine::Value(id));
    for (const TalentLevels& levels : kTalentLevels) {
        if (levels.talent == id)
            addToElement(slot, keys::kAttribute, levels.attribute, levels.change);
    }
}

// The flag is stored as text, "1" or "2", not as a number.
void setFlag(engine::Value& slot, const char* key, int n) {
    hub_values::set(slot, key, engine::Value(std::to_string(n)));
}

}  // namespace

const engine::Value* eventOfDay(const engine::Value& root, const engine::Value& slot) {
    // Whole days since hour 0: hour 50 gives index 2, the third entry of the schedule.
    const long long dayIndex = slot::gameTime(slot) / slot::kHoursPerDay;
    const engine::Value& schedule = slot[keys::kSetDayList];
    if (!hub_values::isPosition(schedule, dayIndex)) {
        engine::log("no journal entry for day index %lld", dayIndex);
        return nullptr;
    }
    const long long position = schedule.at(static_cast<std::size_t>(dayIndex)).asInt64();
    // A negative character id is read as 0, since the cast to an unsigned position would turn it
    // into a huge number.
    const engine::Value& person =
        root[keys::kPersonData].at(static_cast<std::size_t>(std::max(slot[keys::kId].asInt(), 0)));
    const engine::Value& events = person[keys::kDayList];
    if (!hub_values::isPosition(events, position)) {
        engine::log("journal event %lld of day index %lld is not in dayList", position, dayIndex);
        return nullptr;
    }
    return &events.at(static_cast<std::size_t>(position));
}

void applyEffect(engine::Value& slot, const engine::Value& talents, const engine::Value& effect,
                 Outcome& outcome) {
    const int kind = effect[keys::kEffectType].asInt();
    const long long amount = effect[keys::kEffectAmount].asInt64();
    // Kinds 0 to 5 are the attribute positions themselves, so kind 3 gives experience to attribute
    // 3. A kind that no branch names changes nothing.
    if (kind >= 0 && kind <= kLastExperienceKind) {
        gainExperience(slot, static_cast<std::size_t>(kind), amount);
    } else if (kind == kMoneyKind) {
        changeMoney(slot, effect, outcome);
    } else if (kind == kStaminaKind) {
        changeStamina(slot, effect, outcome);
    } else if (kind == kPointsKind) {
        hub_values::set(
            slot, keys::kAttributePoint,
            engine::Value(engine::saturatingAdd(slot[keys::kAttributePoint].asInt64(), amount)));
    } else if (kind == kTalentKind) {
        gainTalent(slot, talents, amount);
    }
}

const engine::Value& choiceOf(const engine::Value& event, int n) {
    return event[n == 1 ? keys::kSelectType1 : keys::kSelectType2];
}

Outcome choose(engine::Value& slot, const engine::Value& talents, const engine::Value& choice,
               int n) {
    Outcome outcome;
    // Read once, so the flags and the last-day test below judge the same moment.
    const long long time = slot::gameTime(slot);
    if (isOnDay(time, kEndingChoiceDay)) setFlag(slot, keys::kSetEnd1, n);
    if (isOnDay(time, kSecondFlagDay)) setFlag(slot, keys::kSetEnd2, n);

    const engine::Value& effects = choice[keys::kBackResult];
    for (std::size_t i = 0; i < effects.size(); ++i) {
        applyEffect(slot, talents, effects.at(i), outcome);
    }

    // Only the first effect carries a follow-up. With no effects, both numbers read as 0 and the
    // schedule stays unchanged.
    const engine::Value& first = effects.at(0);
    outcome.resultDay = first[keys::kResultDay].asInt64();
    outcome.backDay = first[keys::kBackDay].asInt64();
    // 0 means no follow-up, so event position 0 cannot be scheduled this way. A result day of 12
    // with back day 40 makes day index 40 show event 12.
    if (outcome.resultDay != 0) {
        if (hub_values::isPosition(slot[keys::kSetDayList], outcome.backDay)) {
            hub_values::setElement(slot, keys::kSetDayList,
                                   static_cast<std::size_t>(outcome.backDay),
                                   engine::Value(outcome.resultDay));
        } else {
            engine::log("follow-up day index %lld is not in setDayList; ignored", outcome.backDay);
        }
    }
    outcome.lastDayEnding = isOnDay(time, kLastDay);
    return outcome;
}

}  // namespace journal
