/*
 * Applies the chosen answer of a random event: its effects run one after another, each naming a
 * kind, an operation and an amount. Money and attribute experience are changed in the save slot at
 * once, while fans, audience, heat and stamina change in the stream's running state. The helpers
 * differ in their limits and in whether a factor may be a fraction, so a new kind needs the helper
 * whose rules fit it.
 */
#include "scenes/stream/StreamEvents.h"

#include <algorithm>

#include "save/Keys.h"
#include "save/SaveStore.h"
#include "save/SlotView.h"
#include "scenes/stream/StreamMath.h"
#include "scenes/stream/StreamSlot.h"

namespace stream {

namespace {

// These are the numbers the event data carries in "isNum", so the order is fixed by that data.
enum Operation { kAdd, kSubtract, kMultiply };
// Kinds 0 to 5 are attribute indices, all handled as experience; 9 has no entry and falls through
// to the default in applyEffect.
enum EffectKind {
    kLastExperience = 5,
    kPassers = 6,
    kLoyal = 7,
    kHaters = 8,
    kAudience = 10,
    kMoney = 11,
    kHeat = 12,
    kStamina = 13
};
constexpr long long kLevelUpExperience = 101;
constexpr long long kExperiencePerLevel = 100;

// Adds experience to one attribute and raises its level by at most one per call. The level goes up
// from 101 and costs 100: 95 + 6 leaves 1 and a new level, while 95 + 5 stays at 100. If the level
// is missing or may not rise, the whole sum is kept as experience; without an experience entry
// nothing happens.
void gainExperience(engine::Value& slot, int attribute, long long amount) {
    engine::Value* experience = slot.find(keys::kAttributeExp);
    engine::Value* levels = slot.find(keys::kAttribute);
    engine::Value* exp = experience != nullptr ? editElement(*experience, attribute) : nullptr;
    if (exp == nullptr) return;
    long long gained = addWide(exp->asInt64(), amount);
    engine::Value* level = levels != nullptr ? editElement(*levels, attribute) : nullptr;
    if (gained >= kLevelUpExperience && level != nullptr && canLevelUp(level->asInt64())) {
        *level = engine::Value(addWide(level->asInt64(), 1));
        gained -= kExperiencePerLevel;
    }
    *exp = engine::Value(gained);
}

// Fan counts: a subtraction stops at 0, a product is whole.
void changeCount(long long& count, int operation, int amount) {
    if (operation == kAdd) count = addWide(count, amount);
    if (operation == kSubtract) count = count < amount ? 0 : addWide(count, -amount);
    if (operation == kMultiply) count = multiplyWide(count, amount);
}

// The value passes through a float, so numbers above 16,777,216 may lose their last digits before
// the fraction is cut.
int timesDecimal(long long value, float factor) {
    return truncate(static_cast<float>(value) * factor);
}

// The amount arrives as a Value because adding and subtracting read it as a whole number, while
// multiplying reads it as a fraction: 1000 with 1.5 gives 1500.
void changeMoney(engine::Value& slot, int operation, const engine::Value& amount) {
    const long long money = slot[keys::kMoney].asInt64();
    const long long n = amount.asInt();
    long long changed = money;
    if (operation == kAdd) changed = addWide(money, n);
    if (operation == kSubtract) changed = n >= money ? 0 : addWide(money, -n);
    if (operation == kMultiply) {
        changed = truncateWide(static_cast<float>(money) * amount.asFloat());
    }
    // An unknown operation leaves before the write, so the slot's money is not touched.
    if (operation > kMultiply || operation < kAdd) return;
    // Never below nothing, whatever the amount or the factor.
    setKey(slot, keys::kMoney, engine::Value(std::max<long long>(changed, 0)));
}

void changeHeat(int& heat, int operation, const engine::Value& amount) {
    const int n = amount.asInt();
    // The sum is compared with the limit in 64 bits, so one too large for an int is still caught.
    if (operation == kAdd) heat = addWide(heat, n) > kHeatMax ? kHeatMax : add(heat, n);
    // Widened before the sign is turned, because the smallest int has no positive counterpart.
    if (operation == kSubtract) heat = heat < n ? 0 : add(heat, -static_cast<long long>(n));
    if (operation == kMultiply) heat = timesDecimal(heat, amount.asFloat());
}

// Audience and stamina: no floor.
void changeFreely(int& value, int operation, const engine::Value& amount) {
    if (operation == kAdd) value = add(value, amount.asInt());
    if (operation == kSubtract) value = add(value, -static_cast<long long>(amount.asInt()));
    if (operation == kMultiply) value = timesDecimal(value, amount.asFloat());
}

// The stamina is kept in 64 bits, as the file keeps it.
void changeFreely(long long& value, int operation, const engine::Value& amount) {
    if (operation == kAdd) value = addWide(value, amount.asInt());
    if (operation == kSubtract) value = addWide(value, -static_cast<long long>(amount.asInt()));
    if (operation == kMultiply) {
        value = truncateWide(static_cast<float>(value) * amount.asFloat());
    }
}

}  // namespace

void applyEffect(StreamState& state, engine::Value& slot, const engine::Value& effect) {
    const int kind = effect["isType"].asInt();
    const int operation = effect["isNum"].asInt();
    const engine::Value& amount = effect["Num"];
    // Experience is added whatever the operation says; the kind itself serves as the attribute's
    // index.
    if (kind >= 0 && kind <= kLastExperience) {
        gainExperience(slot, kind, amount.asInt());
        return;
    }
    switch (kind) {
        case kPassers:
            changeCount(state.fansNum1, operation, amount.asInt());
            break;
        case kLoyal:
            changeCount(state.fansNum2, operation, amount.asInt());
            break;
        case kHaters:
            changeCount(state.fansNum3, operation, amount.asInt());
            break;
        case kAudience:
            changeFreely(state.allPeopleNum, operation, amount);
            break;
        case kMoney:
            changeMoney(slot, operation, amount);
            break;
        case kHeat:
            changeHeat(state.hotInt, operation, amount);
            break;
        case kStamina:
            changeFreely(state.powerInt, operation, amount);
            break;
        default:
            break;
    }
}

// Effects are applied in the order of the data, and the order counts: money of 100 with +50 and
// then ×2 ends at 300, the other way round at 250. An empty list changes nothing and still returns
// the text.
ChoiceResult applyChoice(StreamState& state, engine::Value& slot, const engine::Value& event,
                         const char* key) {
    const engine::Value& choice = event[key];
    ChoiceResult result;
    result.backText = choice["backText"].asString();
    const engine::Value& effects = choice["backResult"];
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const engine::Value& effect = effects.at(i);
        applyEffect(state, slot, effect);
        // Once set it stays set, and it follows the effect's kind, even where the amount of money
        // ends up the same.
        result.moneyShown = result.moneyShown || effect["isType"].asInt() == kMoney;
    }
    return result;
}

}  // namespace stream
