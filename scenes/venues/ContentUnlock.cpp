/*
 * Gives a lesson its chance to open one new item of the slot's caster list. The course is mapped
 * to a group, that group is searched for its first item still locked, and a roll is compared with
 * a threshold built from the item's probability and the slot's IQ level. A win is written straight
 * into the slot's data, and saving it is left to the caller.
 */
#include "scenes/venues/ContentUnlock.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SaturatingCast.h"
#include "save/Keys.h"
#include "save/SaveStore.h"

namespace content_unlock {

namespace {

constexpr float kPercent = 100.0f;
constexpr double kIQShare = 0.1;
constexpr long kRollSides = 100;

// Truncates toward zero, stopping at the ends of the 32-bit range.
long long truncatedTerm(double value) {
    return engine::saturatingCast<int>(value);
}

engine::Value* itemsOfGroup(engine::Value& slot, int streamType, int group) {
    engine::Value* groups = slot.find(keys::kCasterList);
    if (groups != nullptr) groups = groups->findAt(static_cast<std::size_t>(streamType));
    if (groups == nullptr || !groups->isList()) {
        engine::log("no content type %d to unlock in", streamType);
        return nullptr;
    }
    engine::Value* items = groups->findAt(static_cast<std::size_t>(group));
    if (items != nullptr) items = items->find(keys::kGroupItems);
    if (items == nullptr || !items->isList()) {
        engine::log("no content group %d of type %d to unlock in", group, streamType);
        return nullptr;
    }
    return items;
}

int groupFor(const UnlockRule& rule, int course) {
    // The index is not checked, so the course must be 0 to 3. Only the flip course consumes a
    // random draw: with the song rule, course 1 gives group 2 on an odd draw and group 1 on an
    // even one.
    const int group = rule.groupByCourse[static_cast<std::size_t>(course)];
    if (course != rule.coinFlipCourse) return group;
    return engine::nextRandom() % 2 == 1 ? rule.oddGroup : group;
}

}  // namespace

long long unlockThreshold(double probability, long long iqLevel) {
    const float chance = std::isfinite(probability) ? engine::Value(probability).asFloat() : 0.0f;
    // The product in single precision: 0.53 counts as 52, 0.29 as 29.
    const float percent = chance * kPercent;
    const long long fromChance = truncatedTerm(static_cast<double>(percent));
    const long long fromIQ = truncatedTerm(static_cast<double>(iqLevel) * kIQShare);
    // Each term fits in 32 bits, so the sum cannot overflow. Probability 0.53 at IQ level 37 gives
    // 52 + 3 = 55.
    return fromChance + fromIQ;
}

engine::Value* firstLockedItem(engine::Value& slot, int streamType, int group) {
    // Negative numbers must stop here, because the casts to size_t further on would turn them into
    // huge indexes.
    if (streamType < 0 || group < 0) return nullptr;
    engine::Value* items = itemsOfGroup(slot, streamType, group);
    if (items == nullptr) return nullptr;
    for (engine::Value& item : *items->list()) {
        if (item.isDict() && item[keys::kCasterLock].asInt64() == 0) return &item;
    }
    return nullptr;
}

std::optional<std::string> tryUnlock(engine::Value& slot, const UnlockRule& rule, int course) {
    engine::Value* item = firstLockedItem(slot, rule.streamType, groupFor(rule, course));
    if (item == nullptr) return std::nullopt;
    const long roll = engine::rollRandom(kRollSides) + 1;
    const long long threshold = unlockThreshold((*item)[keys::kProbability].asDouble(),
                                                slot[keys::kAttribute].at(1).asInt64());
    // The comparison is strict: a threshold of 55 wins on rolls 1 to 54, one of 1 or less never
    // wins, and one above 100 wins every time.
    if (roll >= threshold) return std::nullopt;
    setKey(*item, keys::kCasterLock, engine::Value(1));
    return (*item)[keys::kCasterName].asString();
}

}  // namespace content_unlock
