/*
 * Applies shop purchases and unlocks to the save tree in memory, and writes that tree out with a
 * way back when the write fails. The pricing and listing functions only read catalogue items and
 * the slot, while buy and unlock edit the tree without touching the file. A caller therefore keeps
 * a copy of the tree before such an edit and hands it to saveOrUndo afterwards. A change to one
 * top-level key can go through setAndSaveOrUndo instead, which keeps just the old value.
 */
#include "save/ShopRules.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Saturating.h"
#include "engine/base/SaturatingCast.h"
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

// The slot's list under `key`, ready to append to. A missing entry or one of another type is
// replaced by an empty list, then looked up again because the first lookup may have found nothing.
// nullptr when setKey refuses the slot.
engine::Value* ownedList(engine::Value& slot, const char* key) {
    engine::Value* owned = slot.find(key);
    if (owned != nullptr && owned->isList()) return owned;
    engine::log("owned list %s missing; starting it", key);
    if (!setKey(slot, key, engine::Value(engine::ValueList{}))) return nullptr;
    return slot.find(key);
}

engine::Value* catalogueList(engine::Value& root, const engine::Value& slot,
                             catalogue::Category category) {
    const catalogue::CategoryKeys& where = catalogue::keysOf(category);
    if (category != catalogue::Category::Clothes) return root.find(where.list);
    // Outfits hang under the character the slot's id points at, other categories directly under
    // the root. A negative id has to be stopped before the cast to size_t, which would turn it
    // into a huge position.
    const long long id = slot[keys::kId].asInt64();
    engine::Value* characters = root.find(keys::kPersonData);
    engine::Value* character = nullptr;
    if (characters != nullptr && id >= 0)
        character = characters->findAt(static_cast<std::size_t>(id));
    return character != nullptr ? character->find(where.list) : nullptr;
}

}  // namespace

int priceNow(int price, float charm) {
    const float share = charm / kCharmShareDivisor;
    const float discount = share * static_cast<float>(price);
    // Subtracting in 64 bits leaves room for a price that rises: 2147483647 at charm -200 has a
    // discount of -2147483648, so the difference is 4294967295 and clampToInt brings it back to
    // 2147483647.
    const long long now = static_cast<long long>(price) -
                          static_cast<long long>(engine::saturatingCast<int>(discount));
    return now < 0 ? 0 : clampToInt(now);
}

int priceNow(const catalogue::ItemRecord& item, const engine::Value& slot) {
    return priceNow(item.price(), slot[keys::kAttribute].at(kCharmLevel).asFloat());
}

bool isSoldForMoney(const catalogue::ItemRecord& item, const engine::ValueList& ownedIds) {
    if (item.lock() == kLocked) return false;
    const int id = item.id();
    for (const engine::Value& owned : ownedIds) {
        if (owned.asInt() == id) return false;
    }
    return true;
}

// This test and isSoldForMoney overlap: an unowned item with lock 2 passes both, one with lock 1
// only this one.
bool isOfferedForGems(const catalogue::ItemRecord& item) {
    return item.lock() != 0;
}

long long gemCharge(const catalogue::ItemRecord& item) {
    const long long charge = item.gem();
    return charge < 0 ? 0 : charge;
}

bool buy(engine::Value& slot, const catalogue::ItemRecord& item, catalogue::Category category,
         int price) {
    const long long money = slot[keys::kMoney].asInt64();
    if (money < price) return false;
    setKey(slot, keys::kMoney, engine::Value(std::to_string(engine::saturatingSub(money, price))));
    if (engine::Value* owned = ownedList(slot, catalogue::keysOf(category).owned)) {
        owned->list()->emplace_back(item.idText());
    }
    addBonuses(slot, item);
    return true;
}

void addBonuses(engine::Value& slot, const catalogue::ItemRecord& item) {
    engine::ValueList* levels = nullptr;
    if (engine::Value* found = slot.find(keys::kAttribute)) levels = found->list();
    const std::size_t present = levels != nullptr ? levels->size() : 0;
    const std::size_t bonuses = item.entry()[item.keys().attribute].size();
    if (present < catalogue::kBonusCount || bonuses < catalogue::kBonusCount) {
        engine::log("bonuses for %zu of 6 levels (%zu bonuses); the rest left as they are", present,
                    bonuses);
    }
    // The loop stops at the levels present, not at the bonuses: with four levels, only k 0 to 3
    // are written.
    for (int k = 0; k < catalogue::kBonusCount && static_cast<std::size_t>(k) < present; ++k) {
        engine::Value& level = (*levels)[static_cast<std::size_t>(k)];
        level = engine::Value(engine::saturatingAdd(level.asInt64(), item.bonus(k)));
    }
}

bool unlock(engine::Value& root, const engine::Value& slot, catalogue::Category category,
            std::size_t position) {
    engine::Value* list = catalogueList(root, slot, category);
    engine::Value* entry = list != nullptr ? list->findAt(position) : nullptr;
    if (entry == nullptr ||
        !setKey(*entry, catalogue::keysOf(category).record->lock, engine::Value(0))) {
        engine::log("no catalogue entry %zu to unlock", position);
        return false;
    }
    return true;
}

bool saveOrUndo(SaveStore& store, engine::Value before) {
    if (store.write()) return true;
    engine::log("save not written; change undone");
    // This replaces the whole tree, so slot or entry pointers taken from it earlier must be looked
    // up again.
    store.root() = std::move(before);
    return false;
}

bool setAndSaveOrUndo(SaveStore& store, std::string_view key, engine::Value value) {
    engine::ValueDict* root = store.root().dict();
    if (root == nullptr) {
        // Logged: the copy holds no dictionary to set it in, and a write would be refused.
        store.set(key, std::move(value));
        return false;
    }
    // Stays empty when the key is absent, which the undo below must tell apart from a key holding
    // an empty value.
    std::optional<engine::Value> before;
    if (const auto held = root->find(key); held != root->end()) before = held->second;
    store.set(key, std::move(value));
    if (store.write()) return true;
    engine::log("save not written; change undone");
    if (before) {
        store.set(key, std::move(*before));
    } else {
        root->erase(root->find(key));
    }
    return false;
}

}  // namespace shop
