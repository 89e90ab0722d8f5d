/*
 * Checks the shop's rules for prices, listing, buying, bonuses and unlocking on values in memory,
 * then its saving and undoing through a real SaveStore. The first tests build a slot, a catalogue
 * entry or a whole tree, pass it to a shop function and compare the result, including whether a
 * value is stored as text or as a number. The ShopSaveTest cases need the fixture's folder,
 * because they make a write fail and check that the store's tree goes back to what it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/data/AtomicFile.h"
#include "save/Catalogue.h"
#include "save/Keys.h"
#include "save/SaveStore.h"
#include "save/ShopRules.h"
#include "tests/support/SampleSave.h"
#include "tests/support/SaveFolderFixture.h"

using engine::Value;
using engine::ValueDict;
using engine::ValueList;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

TEST(ShopRulesTest, PriceNowTakesTheCharmShareInSinglePrecisionAndNeverGoesBelowZero) {
    struct Case {
        int price;
        float charm;
        int now;
    };
    // A point of charm takes off half a percent, and the discount loses its fraction before it is
    // subtracted. For 999 at charm 100 it is 499.5, cut to 499, which leaves 500; for 150 at charm
    // 1 it is 0.75, cut to 0. For 600 at charm 21 the exact discount is 63, but single precision
    // ends just below that, so 62 comes off.
    const Case cases[] = {
        {600, 21, 538},  // single precision: not 537
        {1000, 10, 950},  {150, 1, 150},
        {999, 100, 500},  {1999, 10, 1900},
        {500, 0, 500},    {1000, 200, 0},
        {1000, 300, 0},                          // would be -500: no purchase pays the player
        {500, 300, 0},    {1000, -100, 1500},    // negative charm raises the price
        {-50, 0, 0},      {kMax, -1e30f, kMax},  // saturates instead of wrapping
        {kMax, 1e30f, 0}, {1000, std::numeric_limits<float>::max(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shop::priceNow(c.price, c.charm), c.now) << c.price << " at charm " << c.charm;
    }
}

// An omitted gem is stored as none under its key, which suits the entries whose gem price is not
// looked at.
Value entry(Value lock, Value id, Value gem = Value()) {
    return Value(ValueDict{{keys::kEquipLock, std::move(lock)},
                           {keys::kEquipId, std::move(id)},
                           {keys::kEquipGem, std::move(gem)}});
}

TEST(ShopRulesTest, ListingTestsReadLocksAndIdsAsIntegers) {
    const ValueList owned{Value("0"), Value("3")};
    struct Case {
        Value entry;
        bool forMoney;
        bool forGems;
    };
    // The money shop takes an item whose lock is not 1 and whose id is not owned; the gem shop
    // takes one whose lock is not 0. Lock 2 with id 4 therefore appears in both, and lock -1 with
    // the owned id 3 in the gem shop alone.
    const Case cases[] = {
        {entry(Value(0), Value(3)), false, false},  // the text 3 owns the number 3
        {entry(Value(0), Value(4)), true, false},
        {entry(Value(1), Value(4)), false, true},
        {entry(Value("1"), Value(4)), false, true},
        {entry(Value(2), Value(4)), true, true},    // only exactly 1 keeps it from the money shops
        {entry(Value(-1), Value(3)), false, true},  // the gem shop does not look at ownership
        {entry(Value(), Value(4)), true, false},
        {entry(Value("0"), Value()), false, false},  // a missing id matches an owned 0
    };
    for (const Case& c : cases) {
        const catalogue::EquipRecord item(c.entry);
        EXPECT_EQ(shop::isSoldForMoney(item, owned), c.forMoney) << item.lock() << " " << item.id();
        EXPECT_EQ(shop::isOfferedForGems(item), c.forGems) << item.lock() << " " << item.id();
    }
    const Value charged = entry(Value(1), Value(0), Value("30"));
    // A negative gem price would hand gems to the player, so it is charged as 0.
    const Value negative = entry(Value(1), Value(0), Value(-30));
    EXPECT_EQ(shop::gemCharge(catalogue::EquipRecord(charged)), 30);
    EXPECT_EQ(shop::gemCharge(catalogue::EquipRecord(negative)), 0);
}

// Carries neither lock nor price, so the tests hand the price to buy() themselves.
Value item(Value id, ValueList bonuses) {
    return Value(
        ValueDict{{keys::kEquipId, std::move(id)}, {keys::kEquipAttribute, std::move(bonuses)}});
}

// Money goes in as text and the levels as given. The owned list starts with the text "0" alone, so
// a bought id shows up as a second entry.
Value slotWith(const char* money, ValueList levels) {
    Value slot = sample::playedSlot(0, 10);
    setKey(slot, keys::kMoney, Value(money));
    setKey(slot, keys::kAttribute, Value(std::move(levels)));
    setKey(slot, keys::kHaveMike, Value(ValueList{Value("0")}));
    return slot;
}

constexpr auto kMike = catalogue::Category::Mike;

TEST(ShopRulesTest, BuyingStoresMoneyAndIdAsTextAndLevelsAsIntegers) {
    const Value bought = item(Value(3), {1, 0, 0, 0, 0, 5});
    // Four levels are text and two are numbers, yet all come out as integers: "40" plus 1 is 41
    // and "16" plus 5 is 21. Levels with a bonus of 0 are converted as well.
    Value slot = slotWith("538", {Value("40"), Value("12"), Value("13"), 14, 15, Value("16")});
    EXPECT_EQ(shop::priceNow(catalogue::EquipRecord(bought), slot), 0) << "no price key reads 0";
    ASSERT_TRUE(shop::buy(slot, catalogue::EquipRecord(bought), kMike, 538));
    EXPECT_EQ(slot[keys::kMoney], Value("0")) << "equal money is enough";
    EXPECT_EQ(slot[keys::kHaveMike], Value(ValueList{Value("0"), Value("3")}));
    EXPECT_EQ(slot[keys::kAttribute], Value(ValueList{41, 12, 13, 14, 15, 21}));
}

// The money is short by one, 537 against 538. The whole slot is compared, so buy() has to check
// the money before it touches money, owned ids or levels.
TEST(ShopRulesTest, ShortMoneyChangesNothing) {
    const Value wanted = item(Value(3), {1, 1, 1, 1, 1, 1});
    Value slot = slotWith("537", {1, 2, 3, 4, 5, 6});
    const Value before = slot;
    EXPECT_FALSE(shop::buy(slot, catalogue::EquipRecord(wanted), kMike, 538));
    EXPECT_EQ(slot, before);
}

TEST(ShopRulesTest, BonusesSaturateAndShortListsWriteNothingPastTheLevels) {
    const Value shortBonuses = item(Value(1), {5, 1});
    constexpr long long kMost = std::numeric_limits<long long>::max();
    // kMost - 1 plus 5 would overflow and stops at kMost, while 2147483647 plus 1 goes past 32
    // bits to 2147483648. The third level has no bonus and stays 2.
    Value slot = slotWith("10", {kMost - 1, kMax, 2});
    shop::addBonuses(slot, catalogue::EquipRecord(shortBonuses));
    EXPECT_EQ(slot[keys::kAttribute], Value(ValueList{kMost, 2147483648LL, 2}))
        << "levels are read in 64 bits, a missing bonus reads 0 and the list does not grow";

    Value noLevels = sample::playedSlot(0, 0);
    // Without a list of levels there is nothing to raise, and addBonuses() must not create one.
    noLevels.dict()->erase(keys::kAttribute);
    shop::addBonuses(noLevels, catalogue::EquipRecord(shortBonuses));
    EXPECT_TRUE(noLevels[keys::kAttribute].isNone());
}

// Locks live in the tree all slots share, so unlock() writes to `root`; the slot only tells whose
// clothes are meant. An item unlocked from one slot is thus open to the others.
TEST(ShopRulesTest, UnlockingWritesLockZeroIntoTheSharedCatalogue) {
    Value root = sample::save();
    ValueDict& second = *root.findPath("personData/1")->dict();
    // Both entries start locked, so opening position 1 can be told from opening position 0.
    second[keys::kPersonClothes] = Value(ValueList{Value(ValueDict{{keys::kClothesLock, 1}}),
                                                   Value(ValueDict{{keys::kClothesLock, 1}})});
    setKey(root, keys::kMikeList, Value(ValueList{entry(Value(1), Value(0))}));
    Value slot = sample::playedSlot(1, 0);

    EXPECT_TRUE(shop::unlock(root, slot, catalogue::Category::Clothes, 1));
    EXPECT_EQ(root.atPath("personData/1/person_clothes/1/clothes_lock"), Value(0));
    EXPECT_EQ(root.atPath("personData/1/person_clothes/0/clothes_lock"), Value(1));
    EXPECT_TRUE(shop::unlock(root, slot, kMike, 0));
    EXPECT_EQ(root.atPath("mikeList/0/equip_lock"), Value(0));

    // Position 1 is past the end of the one-entry list, and with id 7 no clothes are found. Both
    // calls must return false and leave the tree unchanged.
    const Value before = root;
    EXPECT_FALSE(shop::unlock(root, slot, kMike, 1));
    setKey(slot, keys::kId, Value("7"));
    EXPECT_FALSE(shop::unlock(root, slot, catalogue::Category::Clothes, 0));
    EXPECT_EQ(root, before);
}

class ShopSaveTest : public SaveFolderFixture {};

TEST_F(ShopSaveTest, AFailedWriteSetsTheCopyBack) {
    writeSave(sample::save());
    SaveStore store;
    ASSERT_TRUE(store.read());
    // A full copy taken before the change; saveOrUndo() gets it from the caller and puts it back
    // when the write fails.
    const Value before = store.root();
    store.set(keys::kGem, Value("90"));
    // A folder where the file should be: the write cannot replace it.
    std::filesystem::remove(savePath());
    // Makes savePath() itself a folder with another one inside, so it is not empty and a file
    // cannot be renamed over it.
    std::filesystem::create_directories(savePath() / "blocked");
    EXPECT_FALSE(shop::saveOrUndo(store, before));
    EXPECT_EQ(store.root(), before);
    std::filesystem::remove_all(savePath());

    writeSave(sample::save());
    // The same store is read again after the failure, which brings its tree in line with the new
    // file before the next change.
    ASSERT_TRUE(store.read());
    store.set(keys::kGem, Value("90"));
    EXPECT_TRUE(shop::saveOrUndo(store, Value()));
    EXPECT_EQ(readSave()[keys::kGem], Value("90"));
}

// One key set and written; a refused write puts back what the key held, or takes out a key the
// copy did not have.
TEST_F(ShopSaveTest, ASetKeyIsWrittenOrPutBack) {
    // The key is present in the first round and erased in the second, which covers both ways of
    // undoing.
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held);
        Value root = sample::save();
        if (!held) root.dict()->erase(keys::kTutorial);
        writeSave(root);
        SaveStore store;
        ASSERT_TRUE(store.read());
        {
            // Ends with the block, so the same call on the same store succeeds afterwards; a
            // refused write does not leave the store unwritable.
            const engine::AtomicWriteFault fault(engine::AtomicWriteStep::Rename);
            EXPECT_FALSE(shop::setAndSaveOrUndo(store, keys::kTutorial, Value(2)));
        }
        // The whole tree is compared, so a wrong old value or other changed keys would fail here
        // too.
        EXPECT_EQ(store.root(), root);
        EXPECT_EQ(readSave(), root);

        EXPECT_TRUE(shop::setAndSaveOrUndo(store, keys::kTutorial, Value(2)));
        EXPECT_EQ(readSave()[keys::kTutorial], Value(2));
        EXPECT_EQ(store.root(), readSave());
    }
}

}  // namespace
