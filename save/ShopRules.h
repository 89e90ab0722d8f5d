#pragma once

#include <cstddef>
#include <string_view>

#include "engine/data/Value.h"
#include "save/Catalogue.h"

class SaveStore;

// What the shops do to the save: who sells what, the charm discount, the money purchase and the
// gem unlock. The screens add their own listings, labels and toasts.
namespace shop {

inline constexpr int kCharmLevel = 5;
inline constexpr int kLocked = 1;

// The price after the charm discount: price - trunc(charm / 200 x price), each step in single
// precision (charm 21 on 600 gives 538). A negative charm raises the price; the result never drops
// below 0 and saturates instead of wrapping.
int priceNow(int price, float charm);
// The item's price for the slot's `charm`.
int priceNow(const catalogue::ItemRecord& item, const engine::Value& slot);

// The money shops sell an item unless its lock is exactly 1 or its id is among the owned ids.
bool isSoldForMoney(const catalogue::ItemRecord& item, const engine::ValueList& ownedIds);
// The gem shop offers every item whose lock is not 0, owned or not.
bool isOfferedForGems(const catalogue::ItemRecord& item);
// What an unlock costs: the stored gem price, never below 0.
long long gemCharge(const catalogue::ItemRecord& item);

// False, changing nothing, when the slot's money is below `price`. Otherwise takes the money
// (stored as text), appends the item's id as text to the category's owned list and adds its six
// bonuses to the levels (stored as integers).
bool buy(engine::Value& slot, const catalogue::ItemRecord& item, catalogue::Category category,
         int price);
// Adds bonus k to level k for the six levels, stored as integers. A missing bonus counts 0; levels
// the slot's list lacks are not written (and logged).
void addBonuses(engine::Value& slot, const catalogue::ItemRecord& item);

// Writes the integer lock 0 into the catalogue entry at `position` (the slot's character's outfits
// or a root equipment list), so it is sold for money in every slot using that catalogue. False,
// logged, when there is no such entry.
bool unlock(engine::Value& root, const engine::Value& slot, catalogue::Category category,
            std::size_t position);

// Writes the save; when the write fails or is refused the copy is set back to `before`, so that
// the scene shows what the file holds. True when written.
bool saveOrUndo(SaveStore& store, engine::Value before);
// Sets the top-level `key` and writes the save; when the write fails or is refused the key is set
// back to what it held (or taken out, when the copy had none), as above, without copying the rest
// of the copy beforehand. True when written.
bool setAndSaveOrUndo(SaveStore& store, std::string_view key, engine::Value value);

}  // namespace shop
