#include "save/ShopRules.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "save/Keys.h"
#include "save/SaveStore.h"

namespace shop {

namespace {

constexpr float kCharmShareDivisor = 200.0f;

int clampToInt(long long wide) {
    if (wide > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (wide < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(wide);
}

// Truncation toward zero of a single-precision number, saturated to the integer range.
int truncateSaturated(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kLimit = 2147483648.0f;  // 2^31, exactly representable
    if (value >= kLimit) return std::numeric_limits<int>::max();
    if (value <= -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

int priceNow(int price, float charm) {
    const float share = charm / kCharmShareDivisor;
    const float discount = share * static_cast<float>(price);
    const long long now =
        static_cast<long long>(price) - static_cast<long long>(truncateSaturated(discount));
    return now < 0 ? 0 : clampToInt(now);
}

bool isSoldForMoney(const engine::Value& lock, const engine::Value& id,
                    const engine::Value& ownedIds) {
    if (lock.asInt() == kLocked) return false;
    const int number = id.asInt();
    for (std::size_t i = 0; i < ownedIds.size(); ++i) {
        if (ownedIds.at(i).asInt() == number) return false;
    }
    return true;
}

bool isOfferedForGems(const engine::Value& lock) {
    return lock.asInt() != 0;
}

int gemCharge(const engine::Value& gemPrice) {
    const int charge = gemPrice.asInt();
    return charge < 0 ? 0 : charge;
}

int addSaturated(int a, int b) {
    return clampToInt(static_cast<long long>(a) + b);
}

bool buy(engine::Value& slot, const MoneyPurchase& purchase) {
    const long long money = slot[keys::kMoney].asInt64();
    if (money < purchase.price) return false;
    setKey(slot, keys::kMoney, engine::Value(std::to_string(money - purchase.price)));

    engine::Value* owned = slot.find(purchase.ownedKey);
    if (owned == nullptr || !owned->isList()) {
        engine::log("owned list %.*s missing; making it", static_cast<int>(purchase.ownedKey.size()),
                    purchase.ownedKey.data());
        setKey(slot, purchase.ownedKey, engine::Value(engine::ValueList{}));
        owned = slot.find(purchase.ownedKey);
    }
    if (owned != nullptr && owned->list() != nullptr) {
        owned->list()->push_back(engine::Value(purchase.entry[purchase.idKey].asString()));
    }
    addBonuses(slot, purchase.entry[purchase.bonusKey]);
    return true;
}

void addBonuses(engine::Value& slot, const engine::Value& bonuses) {
    engine::ValueList* levels = nullptr;
    if (engine::Value* found = slot.find(keys::kAttribute)) levels = found->list();
    const std::size_t present = levels != nullptr ? levels->size() : 0;
    if (present < kLevelCount || bonuses.size() < kLevelCount) {
        engine::log("bonuses for %zu of 6 levels (%zu bonuses); the rest left as they are",
                    present, bonuses.size());
    }
    for (std::size_t k = 0; k < kLevelCount && k < present; ++k) {
        engine::Value& level = (*levels)[k];
        level = engine::Value(addSaturated(level.asInt(), bonuses.at(k).asInt()));
    }
}

bool saveOrUndo(SaveStore& store, engine::Value before) {
    if (store.write()) return true;
    engine::log("save not written; change undone");
    store.root() = std::move(before);
    return false;
}

}  // namespace shop
