#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Value.h"

// The outfits and the streaming equipment: the records of their catalogues, the five categories
// with the slot's owned and equipped keys, and lookups by id that stay inside the lists. Ids equal
// positions; an id from the save is any stored number or its decimal text.
namespace catalogue {

// Bonus lists hold one value per attribute, in the order healthy, IQ, EQ, talent, skill, charm.
inline constexpr int kBonusCount = 6;

// The keys of one record kind: outfits use `clothes_`, equipment `equip_`. `picture` is the
// equipment's room picture (`equip_img`) or the outfit's animation stem (`clothes_action`).
struct RecordKeys {
    const char* id;
    const char* name;
    const char* text;
    const char* icon;
    const char* picture;
    const char* price;
    const char* gem;
    const char* lock;
    const char* attribute;
};

extern const RecordKeys kClothesKeys;
extern const RecordKeys kEquipKeys;

// One catalogue entry, read through the conversions of the save values: a missing key reads as 0
// or empty text, a bonus list as 0 past its end. A view: it lives no longer than the dictionary
// entry it reads, and sees later changes to it.
class ItemRecord {
  public:
    ItemRecord(const engine::Value& entry, const RecordKeys& keys) : entry_(&entry), keys_(&keys) {}
    // A view of a temporary would dangle.
    ItemRecord(const engine::Value&& entry, const RecordKeys& keys) = delete;

    int id() const;
    std::string idText() const;
    std::string name() const;
    std::string text() const;
    std::string icon() const;
    std::string picture() const;
    int price() const;
    // The price and the gem price as a label shows them: as stored, cut as shownFigure cuts.
    std::string priceText() const;
    long long gem() const;
    std::string gemText() const;
    int lock() const;
    // Bonus `k` (attribute order); 0 outside the list.
    int bonus(int k) const;
    std::array<int, kBonusCount> bonuses() const;

    const engine::Value& entry() const { return *entry_; }
    const RecordKeys& keys() const { return *keys_; }

  private:
    const engine::Value* entry_;
    const RecordKeys* keys_;
};

// A piece of equipment of `keyboardList`, `cameraList`, `mikeList` or `computerList`.
class EquipRecord : public ItemRecord {
  public:
    explicit EquipRecord(const engine::Value& entry) : ItemRecord(entry, kEquipKeys) {}
    explicit EquipRecord(const engine::Value&& entry) = delete;
    // The item's picture in the room while it is equipped.
    std::string img() const { return picture(); }
};

// An outfit of a character's `person_clothes`.
class ClothesRecord : public ItemRecord {
  public:
    explicit ClothesRecord(const engine::Value& entry) : ItemRecord(entry, kClothesKeys) {}
    explicit ClothesRecord(const engine::Value&& entry) = delete;
    // The stem of the character's skeleton in this outfit (".json" and ".atlas" follow).
    std::string action() const { return picture(); }
};

// The five categories, in the wardrobe's tab order.
enum class Category { Clothes, Keyboard, Camera, Mike, Computer };
inline constexpr int kCategoryCount = 5;

// Where a category lives: its catalogue (a root key; for outfits the key inside the slot's
// character), the slot's owned list and the slot's equipped id.
struct CategoryKeys {
    Category category;
    const char* list;
    const char* owned;
    const char* equipped;
    const RecordKeys* record;
};

extern const std::array<CategoryKeys, kCategoryCount> kCategories;
const CategoryKeys& keysOf(Category category);
// 0 clothes ... 4 computers; any other number reads as computers.
Category categoryAt(int index);

// `personData`[slot `id`]; none, with a log line, when the id names no character.
const engine::Value& characterOf(const engine::Value& root, const engine::Value& slot);

// A catalogue list and the kind of its records. Lookups by id check the id against the list: an
// id outside it (negative or past the end) finds nothing and is logged.
class Catalogue {
  public:
    Catalogue(const engine::Value& list, const RecordKeys& keys, std::string_view name)
        : list_(&list), keys_(&keys), name_(name) {}
    Catalogue(const engine::Value&& list, const RecordKeys& keys, std::string_view name) = delete;
    // The catalogue of `category` for `slot`: the character's outfits or a root equipment list.
    static Catalogue of(const engine::Value& root, const engine::Value& slot, Category category);

    std::size_t size() const { return list_->size(); }
    bool contains(long long id) const;
    std::optional<ItemRecord> find(long long id) const;
    // The id read as an integer.
    std::optional<ItemRecord> find(const engine::Value& id) const;
    // Entry 0, which every tab shows first; none when the list is empty.
    std::optional<ItemRecord> first() const;

  private:
    const engine::Value* list_;
    const RecordKeys* keys_;
    std::string_view name_;
};

// The slot's owned ids of a category, in the stored order and form; empty when missing.
engine::ValueList ownedIds(const engine::Value& slot, Category category);
// The slot's equipped id of a category, read as an integer.
long long equippedId(const engine::Value& slot, Category category);
// An owned id and an equipped id name the same item when they read as the same integer.
bool sameId(const engine::Value& a, const engine::Value& b);
// Stores `ownedId`'s text form as the category's equipped id; false when `slot` is no dictionary.
bool setEquipped(engine::Value& slot, Category category, const engine::Value& ownedId);

// The equipped item of a category; none, logged, when the equipped id lies outside the catalogue.
std::optional<EquipRecord> equippedEquipment(const engine::Value& root, const engine::Value& slot,
                                             Category category);
std::optional<ClothesRecord> equippedClothes(const engine::Value& root, const engine::Value& slot);

}  // namespace catalogue
