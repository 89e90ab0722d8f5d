/*
 * Turns the raw save tree into typed reads of outfits and equipment. A category picks a row of key
 * names, that row and the slot pick a list inside the root, and an id picks an entry, which is
 * then read through the record's keys. Catalogues and records hold pointers into the root instead
 * of copies, so the root must outlive them and keep those lists in place. Changing what is
 * equipped touches only the slot in memory; writing the save is left to the caller.
 */
#include "save/Catalogue.h"

#include "engine/base/Log.h"
#include "save/Keys.h"
#include "save/SlotView.h"

namespace catalogue {

// Values fill the fields of RecordKeys by position, so the order here must follow the struct. The
// fifth, `picture`, is where the two kinds differ in meaning.
const RecordKeys kClothesKeys{keys::kClothesId,   keys::kClothesName,   keys::kClothesText,
                              keys::kClothesIcon, keys::kClothesAction, keys::kClothesPrice,
                              keys::kClothesGem,  keys::kClothesLock,   keys::kClothesAttribute};
const RecordKeys kEquipKeys{keys::kEquipId,   keys::kEquipName, keys::kEquipText,
                            keys::kEquipIcon, keys::kEquipImg,  keys::kEquipPrice,
                            keys::kEquipGem,  keys::kEquipLock, keys::kEquipAttribute};

// Rows must stand in the order of the Category enumerators, because keysOf indexes by the
// enumerator's number and never looks at the `category` field.
const std::array<CategoryKeys, kCategoryCount> kCategories{{
    {Category::Clothes, keys::kPersonClothes, keys::kHaveCloth, keys::kSetCloth, &kClothesKeys},
    {Category::Keyboard, keys::kKeyboardList, keys::kHaveKeyboard, keys::kSetKeyboard, &kEquipKeys},
    {Category::Camera, keys::kCameraList, keys::kHaveCamera, keys::kSetCamera, &kEquipKeys},
    {Category::Mike, keys::kMikeList, keys::kHaveMike, keys::kSetMike, &kEquipKeys},
    {Category::Computer, keys::kComputerList, keys::kHaveComputer, keys::kSetComputer, &kEquipKeys},
}};

int ItemRecord::id() const {
    return (*entry_)[keys_->id].asInt();
}

std::string ItemRecord::idText() const {
    return (*entry_)[keys_->id].asString();
}

std::string ItemRecord::name() const {
    return (*entry_)[keys_->name].asString();
}

std::string ItemRecord::text() const {
    return (*entry_)[keys_->text].asString();
}

std::string ItemRecord::icon() const {
    return (*entry_)[keys_->icon].asString();
}

std::string ItemRecord::picture() const {
    return (*entry_)[keys_->picture].asString();
}

int ItemRecord::price() const {
    return (*entry_)[keys_->price].asInt();
}

std::string ItemRecord::priceText() const {
    return shownFigure((*entry_)[keys_->price]);
}

long long ItemRecord::gem() const {
    return (*entry_)[keys_->gem].asInt64();
}

std::string ItemRecord::gemText() const {
    return shownFigure((*entry_)[keys_->gem]);
}

int ItemRecord::lock() const {
    return (*entry_)[keys_->lock].asInt();
}

int ItemRecord::bonus(int k) const {
    // Tested before the cast, which would turn -1 into a huge unsigned position.
    if (k < 0) return 0;
    return (*entry_)[keys_->attribute].at(static_cast<std::size_t>(k)).asInt();
}

// The result has six values whatever the list's length: a stored list of four leaves the last two
// at 0.
std::array<int, kBonusCount> ItemRecord::bonuses() const {
    std::array<int, kBonusCount> all{};
    for (int k = 0; k < kBonusCount; ++k) all[static_cast<std::size_t>(k)] = bonus(k);
    return all;
}

// There is no range check, so a number from outside has to pass through categoryAt first.
const CategoryKeys& keysOf(Category category) {
    return kCategories[static_cast<std::size_t>(category)];
}

Category categoryAt(int index) {
    if (index < 0 || index >= kCategoryCount) return Category::Computer;
    return static_cast<Category>(index);
}

const engine::Value& characterOf(const engine::Value& root, const engine::Value& slot) {
    const engine::Value& people = root[keys::kPersonData];
    const long long id = slot[keys::kId].asInt64();
    // With three characters, ids 0 to 2 pass and 3 or -1 is refused.
    if (id < 0 || static_cast<unsigned long long>(id) >= people.size()) {
        engine::log("slot id %lld names no character of %s (%zu)", id, keys::kPersonData,
                    people.size());
        return engine::Value::none();
    }
    return people.at(static_cast<std::size_t>(id));
}

Catalogue Catalogue::of(const engine::Value& root, const engine::Value& slot, Category category) {
    const CategoryKeys& where = keysOf(category);
    // Both branches give a reference into the tree, so no list is copied. An unknown character
    // yields none, whose list has no entries to find.
    const engine::Value& list =
        category == Category::Clothes ? characterOf(root, slot)[where.list] : root[where.list];
    return Catalogue(list, *where.record, where.list);
}

bool Catalogue::contains(long long id) const {
    return id >= 0 && static_cast<unsigned long long>(id) < size();
}

std::optional<ItemRecord> Catalogue::find(long long id) const {
    if (!contains(id)) {
        // The name is a string_view, which need not end in a null, hence the printed length.
        engine::log("id %lld lies outside %.*s (%zu entries); skipped", id,
                    static_cast<int>(name_.size()), name_.data(), size());
        return std::nullopt;
    }
    // The id serves directly as the position; the id stored in the entry is not compared.
    return ItemRecord(list_->at(static_cast<std::size_t>(id)), *keys_);
}

std::optional<ItemRecord> Catalogue::find(const engine::Value& id) const {
    return find(id.asInt64());
}

std::optional<ItemRecord> Catalogue::first() const {
    // An empty list is an ordinary answer here and is not logged, unlike a failed find.
    if (size() == 0) return std::nullopt;
    return ItemRecord(list_->at(0), *keys_);
}

engine::ValueList ownedIds(const engine::Value& slot, Category category) {
    const engine::ValueList* owned = slot[keysOf(category).owned].list();
    // The caller gets a copy, so changing it leaves the slot as it was.
    return owned != nullptr ? *owned : engine::ValueList{};
}

long long equippedId(const engine::Value& slot, Category category) {
    // A slot without this key reads as 0, which selects the catalogue's first entry.
    return slot[keysOf(category).equipped].asInt64();
}

bool sameId(const engine::Value& a, const engine::Value& b) {
    // Comparing numbers lets a stored 3 match the text "3", the form setEquipped writes.
    return a.asInt64() == b.asInt64();
}

bool setEquipped(engine::Value& slot, Category category, const engine::Value& ownedId) {
    engine::ValueDict* fields = slot.dict();
    if (fields == nullptr) {
        engine::log("cannot equip: the slot is not a dictionary");
        return false;
    }
    (*fields)[keysOf(category).equipped] = ownedId.asString();
    return true;
}

std::optional<EquipRecord> equippedEquipment(const engine::Value& root, const engine::Value& slot,
                                             Category category) {
    // Outfits have other keys than equipment, so an EquipRecord over one would read the wrong
    // fields.
    if (category == Category::Clothes) return std::nullopt;
    const auto found = Catalogue::of(root, slot, category).find(equippedId(slot, category));
    if (!found) return std::nullopt;
    return EquipRecord(found->entry());
}

std::optional<ClothesRecord> equippedClothes(const engine::Value& root, const engine::Value& slot) {
    const auto found =
        Catalogue::of(root, slot, Category::Clothes).find(equippedId(slot, Category::Clothes));
    if (!found) return std::nullopt;
    // The new record points at the entry in the root, not at `found`, so it stays valid after this
    // returns.
    return ClothesRecord(found->entry());
}

}  // namespace catalogue
