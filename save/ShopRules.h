#pragma once

#include <string_view>

#include "engine/data/Value.h"

class SaveStore;

// What the shops do to the save: who sells what, the charm discount, the money purchase and the
// gem unlock. The screens add their own listings, labels and toasts.
namespace shop {

inline constexpr int kLevelCount = 6;
inline constexpr int kCharmLevel = 5;
inline constexpr int kLocked = 1;

// The price after the charm discount: price - trunc(charm / 200 x price), each step in single
// precision (charm 21 on 600 gives 538). A negative charm raises the price; the result never drops
// below 0 and saturates instead of wrapping.
int priceNow(int price, float charm);

// The money shops sell an entry unless its lock is exactly 1 or its id is among the owned ids.
bool isSoldForMoney(const engine::Value& lock, const engine::Value& id,
                    const engine::Value& ownedIds);
// The gem shop offers every entry whose lock is not 0, owned or not.
bool isOfferedForGems(const engine::Value& lock);
// What an unlock costs: the stored gem price, never below 0.
int gemCharge(const engine::Value& gemPrice);

// a + b, stopping at the ends of the integer range.
int addSaturated(int a, int b);

// One item bought for money.
struct MoneyPurchase {
    const engine::Value& entry;
    std::string_view idKey;
    std::string_view bonusKey;
    std::string_view ownedKey;
    int price;
};
// False, changing nothing, when the slot's money is below the price. Otherwise takes the money
// (stored as text), appends the id's text to the owned list and adds the six bonuses to the
// levels (stored as integers).
bool buy(engine::Value& slot, const MoneyPurchase& purchase);

// Adds bonus k to level k for the six levels, stored as integers. A missing bonus counts 0; levels
// the slot's list lacks are not written (and logged).
void addBonuses(engine::Value& slot, const engine::Value& bonuses);

// Writes the save; when the write fails or is refused the copy is set back to `before`, so that
// the scene shows what the file holds. True when written.
bool saveOrUndo(SaveStore& store, engine::Value before);

}  // namespace shop
