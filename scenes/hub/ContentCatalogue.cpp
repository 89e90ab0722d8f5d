/*
 * Looks up stream content in the slot by type, group and item, and sells it by writing to the item
 * and the slot's money. Reads chain from groupsOf through groupOf to itemOf, while a purchase
 * needs a writable item, such as editItem returns. Both purchases finish their tests before the
 * first write, so a refused one changes nothing.
 */
#include "scenes/hub/ContentCatalogue.h"

#include <algorithm>

#include "engine/base/Saturating.h"
#include "save/Keys.h"
#include "scenes/hub/HubValues.h"

namespace content {

namespace {

// Stored as text; isLocked reads it back as a number, where anything but 0 counts as unlocked.
constexpr const char* kAvailable = "1";

std::size_t position(int index) {
    // A negative index reads as a position no list has.
    return index < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(index);
}

long long segmentsFor(long long exp) {
    // 250 gives 2 segments, as the started hundred is dropped; 2500 gives 20 and a negative value
    // 0.
    return std::clamp(exp / kExpPerSegment, 0LL, kMostSegments);
}

// A negative price is charged as nothing, never paid out.
long long chargeOf(const engine::Value& item) {
    return std::max(0LL, item[keys::kGamePrice].asInt64());
}

// Does not check the balance itself, so canPay must have passed first.
void pay(engine::Value& slot, const engine::Value& item) {
    const long long money = slot[keys::kMoney].asInt64();
    hub_values::set(slot, keys::kMoney,
                    hub_values::asText(engine::saturatingSub(money, chargeOf(item))));
}

bool canPay(const engine::Value& slot, const engine::Value& item) {
    return slot[keys::kMoney].asInt64() >= chargeOf(item);
}

}  // namespace

const engine::Value& groupsOf(const engine::Value& slot, int type) {
    return slot[keys::kCasterList].at(position(type));
}

const engine::Value& groupOf(const engine::Value& slot, int type, int group) {
    return groupsOf(slot, type).at(position(group));
}

const engine::Value& itemOf(const engine::Value& slot, int type, int group, int item) {
    return groupOf(slot, type, group)[keys::kGroupItems].at(position(item));
}

// Stops at the first missing step and returns null, which the caller must test before buying.
engine::Value* editItem(engine::Value& slot, int type, int group, int item) {
    engine::Value* types = slot.find(keys::kCasterList);
    engine::Value* groups = types != nullptr ? types->findAt(position(type)) : nullptr;
    engine::Value* entry = groups != nullptr ? groups->findAt(position(group)) : nullptr;
    engine::Value* items = entry != nullptr ? entry->find(keys::kGroupItems) : nullptr;
    return items != nullptr ? items->findAt(position(item)) : nullptr;
}

std::size_t shownCount(const engine::Value& list) {
    return std::min(list.size(), kPlaces);
}

bool isLocked(const engine::Value& item) {
    return item[keys::kCasterLock].asInt() == 0;
}

bool isTrending(const engine::Value& item) {
    return item[keys::kIsFire].asInt() == 1;
}

long long barSegments(const engine::Value& item) {
    return segmentsFor(item[keys::kMaxExp].asInt64());
}

long long filledSegments(const engine::Value& item) {
    return segmentsFor(item[keys::kCasterExp].asInt64());
}

Purchase buySingleGame(engine::Value& slot, engine::Value& item) {
    if (!canPay(slot, item)) return Purchase::TooPoor;
    hub_values::set(item, keys::kCasterLock, engine::Value(kAvailable));
    pay(slot, item);
    return Purchase::Bought;
}

Purchase buyOnlineLevel(engine::Value& slot, engine::Value& item) {
    // Money is tested before the cap, so a player short of money gets TooPoor even for a full
    // item.
    if (!canPay(slot, item)) return Purchase::TooPoor;
    const long long exp = item[keys::kCasterExp].asInt64();
    // Tested before the step of 100 is added: 950 of 1000 can still buy and reaches 1050, while
    // 1000 cannot.
    if (exp >= item[keys::kMaxExp].asInt64()) return Purchase::Full;
    hub_values::set(item, keys::kCasterLock, engine::Value(kAvailable));
    pay(slot, item);
    hub_values::set(item, keys::kCasterExp,
                    hub_values::asText(engine::saturatingAdd(exp, kExpPerSegment)));
    return Purchase::Bought;
}

}  // namespace content
