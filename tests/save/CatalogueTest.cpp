/*
 * Verifies how the catalogue and talents helpers join the item lists in the root data with the
 * owned and equipped ids in a slot. An id is a position in its list and may be stored as text or
 * as a number; the tests follow ids from the slot through Catalogue::find to a record. Clothes
 * differ from the other categories, because their list belongs to the character the slot's id
 * names. Other tests cover missing keys, ids out of range and the storing of a newly equipped id.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "save/Catalogue.h"
#include "save/Keys.h"
#include "save/Talents.h"
#include "tests/support/ValuePrinter.h"

using engine::Value;
using engine::ValueDict;
using engine::ValueList;
using namespace catalogue;

namespace {

// Icon and room picture are derived from the name, so a check of either shows both which entry and
// which field was read.
Value equipment(const std::string& name, ValueList bonuses) {
    return ValueDict{{keys::kEquipName, name},
                     {keys::kEquipIcon, name + ".png"},
                     {keys::kEquipImg, name + "_room.png"},
                     {keys::kEquipPrice, "600"},
                     {keys::kEquipLock, 1},
                     {keys::kEquipAttribute, std::move(bonuses)}};
}

Value outfit(const std::string& name) {
    return ValueDict{{keys::kClothesName, name},
                     {keys::kClothesAction, name + "_action"},
                     {keys::kClothesAttribute, ValueList{1, 2, 3, 4, 5, 6}}};
}

// Each catalogue names its entries after itself, so a lookup in the wrong list shows.
Value catalogueOf(const std::string& prefix, int count) {
    ValueList list;
    for (int i = 0; i < count; ++i) list.push_back(equipment(prefix + std::to_string(i), {}));
    return list;
}

// Character 0 has one outfit and character 1 has two, with different names, so reading the wrong
// character's clothes is noticed. Each equipment list has four entries, positions 0 to 3.
Value root() {
    Value character1 = ValueDict{{keys::kPersonClothes, ValueList{outfit("裙0"), outfit("裙1")}}};
    Value character0 = ValueDict{{keys::kPersonClothes, ValueList{outfit("衣0")}}};
    return ValueDict{
        {keys::kPersonData, ValueList{character0, character1}},
        {keys::kKeyboardList, catalogueOf("键", 4)},
        {keys::kCameraList, catalogueOf("灯", 4)},
        {keys::kMikeList, catalogueOf("麦", 4)},
        {keys::kComputerList, catalogueOf("脑", 4)},
        {keys::kPersonTalent,
         ValueList{ValueDict{{keys::kTalenName, "甲"}, {keys::kTalenlType, "1"}},
                   ValueDict{{keys::kTalenName, "乙"}, {keys::kTalenText, "说明"}}}},
    };
}

// Ids are mixed between text and numbers to cover both kinds. No owned list is stored for
// computers, which must read as empty, while the equipped computer 0 is still found.
Value slotOf(Value id) {
    return ValueDict{{keys::kId, std::move(id)},
                     {keys::kHaveCloth, ValueList{"1", 0}},
                     {keys::kHaveKeyboard, ValueList{"3"}},
                     {keys::kHaveCamera, ValueList{2}},
                     {keys::kHaveMike, ValueList{"0", "1"}},
                     {keys::kSetCloth, 1},
                     {keys::kSetKeyboard, "3"},
                     {keys::kSetCamera, "2"},
                     {keys::kSetMike, "1"},
                     {keys::kSetComputer, 0}};
}

// GoogleTest builds a new fixture object for each test, so one that changes the slot leaves the
// others untouched. The log is shared state and has to be cleared by hand.
class CatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::clear(); }
    Value data = root();
    Value slot = slotOf("1");
};

TEST_F(CatalogueTest, EachCategoryReadsItsOwnCatalogueOwnedListAndEquippedId) {
    struct Case {
        Category category;
        const char* equippedName;
        ValueList owned;
    };
    const Case cases[] = {
        {Category::Clothes, "裙1", {"1", 0}}, {Category::Keyboard, "键3", {"3"}},
        {Category::Camera, "灯2", {2}},       {Category::Mike, "麦1", {"0", "1"}},
        {Category::Computer, "脑0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(keysOf(c.category).list);
        const Catalogue list = Catalogue::of(data, slot, c.category);
        const auto equipped = list.find(equippedId(slot, c.category));
        ASSERT_TRUE(equipped.has_value());
        EXPECT_EQ(equipped->name(), c.equippedName);
        EXPECT_EQ(ownedIds(slot, c.category), c.owned);
    }
    EXPECT_EQ(equippedClothes(data, slot)->action(), "裙1_action");
    EXPECT_EQ(equippedEquipment(data, slot, Category::Keyboard)->img(), "键3_room.png");
    // An outfit is worn, but clothes are not equipment records, so this lookup gives nothing for
    // them.
    EXPECT_FALSE(equippedEquipment(data, slot, Category::Clothes).has_value());
}

TEST_F(CatalogueTest, IdsStoredAsTextOrNumberNameTheSamePosition) {
    const Catalogue keyboards = Catalogue::of(data, slot, Category::Keyboard);
    EXPECT_EQ(keyboards.find(Value("3"))->name(), "键3");
    EXPECT_EQ(keyboards.find(Value(3))->name(), "键3");
    // A fraction is cut off, not rounded: 3.9 names position 3.
    EXPECT_EQ(keyboards.find(Value(3.9))->name(), "键3");
    EXPECT_TRUE(sameId(Value("3"), Value(3)));
    EXPECT_FALSE(sameId(Value("3"), Value(2)));
    // Not a number at all reads as 0, the first entry.
    EXPECT_EQ(keyboards.find(Value("abc"))->name(), "键0");
}

TEST_F(CatalogueTest, IdsOutsideTheListFindNothingAndAreLogged) {
    const Catalogue keyboards = Catalogue::of(data, slot, Category::Keyboard);
    // Four entries end at position 3, which makes 4 the first id outside, tried as number and as
    // text. The long text is beyond a 32-bit integer.
    for (const Value& id : {Value(-1), Value(4), Value("4"), Value("99999999999"), Value(-7.5)}) {
        SCOPED_TRACE(id.asString());
        // Cleared for each id, so a message logged for an earlier one cannot satisfy the check.
        engine::Log::clear();
        EXPECT_FALSE(keyboards.find(id).has_value());
        EXPECT_TRUE(engine::Log::contains("outside keyboardList"));
    }
    EXPECT_TRUE(keyboards.contains(0));
    EXPECT_TRUE(keyboards.contains(3));
}

TEST_F(CatalogueTest, ASlotIdNamingNoCharacterHasNoOutfits) {
    // The root has characters 0 and 1, so 2 is the first id without one.
    for (const Value& id : {Value(2), Value("-1"), Value("9")}) {
        SCOPED_TRACE(id.asString());
        engine::Log::clear();
        const Value odd = slotOf(id);
        EXPECT_EQ(Catalogue::of(data, odd, Category::Clothes).size(), 0u);
        // The slot still stores an equipped outfit, 1, but without a character there is no list to
        // find it in.
        EXPECT_FALSE(equippedClothes(data, odd).has_value());
        EXPECT_TRUE(engine::Log::contains("names no character"));
    }
    EXPECT_EQ(Catalogue::of(data, slotOf(0), Category::Clothes).first()->name(), "衣0");
}

TEST_F(CatalogueTest, MissingKeysAndShortBonusListsReadAsZeroOrEmpty) {
    const Value sparse = ValueDict{{keys::kEquipAttribute, ValueList{"7", 2.5}}};
    const EquipRecord item(sparse);
    EXPECT_EQ(item.name(), "");
    EXPECT_EQ(item.icon(), "");
    EXPECT_EQ(item.price(), 0);
    EXPECT_EQ(item.lock(), 0);
    // Text "7" reads as 7, 2.5 is cut to 2, and the four bonuses the short list lacks are filled
    // with 0.
    EXPECT_EQ(item.bonuses(), (std::array<int, kBonusCount>{7, 2, 0, 0, 0, 0}));
    // A negative index reads as 0, as a missing bonus does, and does not reach outside the array.
    EXPECT_EQ(item.bonus(-1), 0);

    const Value entry = equipment("键", {1, 2, 3, 4, 5, 6});
    const EquipRecord full(entry);
    EXPECT_EQ(full.price(), 600);
    EXPECT_EQ(full.priceText(), "600");
    EXPECT_EQ(full.lock(), 1);
    EXPECT_EQ(full.bonus(5), 6);
    // A value of no kind behaves as a list without entries, so even the first one is absent.
    const Value nothing;
    EXPECT_FALSE(Catalogue(nothing, kEquipKeys, "none").first().has_value());
}

TEST_F(CatalogueTest, EquippingStoresTheOwnedIdAsText) {
    // Whichever kind the owned id has, the slot receives text, so later readers find one form.
    for (const Value& owned : {Value(2), Value("2")}) {
        ASSERT_TRUE(setEquipped(slot, Category::Camera, owned));
        EXPECT_EQ(slot[keys::kSetCamera], Value("2"));
    }
    // A list has no keys to store under, and the caller learns of that from the result.
    Value notADictionary = ValueList{};
    EXPECT_FALSE(setEquipped(notADictionary, Category::Camera, Value(2)));
}

TEST_F(CatalogueTest, TalentsAreFoundByPositionAndOwnedIdsKeepRepeats) {
    EXPECT_EQ(talents::find(data, 1)->name(), "乙");
    EXPECT_EQ(talents::find(data, 1)->text(), "说明");
    // Only the first talent stores kTalenlType, as "1"; the second lacks the key and counts as not
    // listed.
    EXPECT_TRUE(talents::find(data, 0)->listedOnStream());
    EXPECT_FALSE(talents::find(data, 1)->listedOnStream());
    // The low 32 bits of 1 << 40 are all zero, so cutting the position down to an int would
    // wrongly find talent 0.
    for (long long outside : {-1LL, 2LL, 1LL << 40}) {
        engine::Log::clear();
        EXPECT_FALSE(talents::find(data, outside).has_value()) << outside;
        EXPECT_TRUE(engine::Log::contains("outside personTalent"));
    }

    // Text, integer and floating forms come out as plain numbers, in stored order: 1, 0, 1, 1.
    // Talent 1 is therefore counted three times.
    Value owner = ValueDict{{keys::kHaveTalent, ValueList{"1", 0, 1, 1.0}}};
    EXPECT_EQ(talents::ownedIds(owner), (std::vector<long long>{1, 0, 1, 1}));
    EXPECT_EQ(talents::ownedCount(owner, 1), 3);
    EXPECT_TRUE(talents::ownedIds(Value(ValueDict{})).empty());
}

}  // namespace
