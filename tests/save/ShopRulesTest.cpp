#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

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
    const Case cases[] = {
        {600, 21, 538},  // single precision: not 537
        {1000, 10, 950},
        {150, 1, 150},
        {999, 100, 500},
        {1999, 10, 1900},
        {500, 0, 500},
        {1000, 200, 0},
        {1000, 300, 0},  // would be -500: no purchase pays the player
        {500, 300, 0},
        {1000, -100, 1500},  // negative charm raises the price
        {-50, 0, 0},
        {kMax, -1e30f, kMax},  // saturates instead of wrapping
        {kMax, 1e30f, 0},
        {1000, std::numeric_limits<float>::max(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shop::priceNow(c.price, c.charm), c.now) << c.price << " at charm " << c.charm;
    }
}

TEST(ShopRulesTest, ListingTestsReadLocksAndIdsAsIntegers) {
    const Value owned(ValueList{Value("0"), Value("3")});
    EXPECT_FALSE(shop::isSoldForMoney(Value(0), Value(3), owned)) << "text 3 owns number 3";
    EXPECT_TRUE(shop::isSoldForMoney(Value(0), Value(4), owned));
    EXPECT_FALSE(shop::isSoldForMoney(Value(1), Value(4), owned));
    EXPECT_FALSE(shop::isSoldForMoney(Value("1"), Value(4), owned));
    EXPECT_TRUE(shop::isSoldForMoney(Value(2), Value(4), owned)) << "only exactly 1 locks";
    EXPECT_TRUE(shop::isSoldForMoney(Value(), Value(4), owned));
    EXPECT_FALSE(shop::isSoldForMoney(Value(), Value(), owned)) << "a missing id matches 0";

    for (const Value& offered : {Value(1), Value(2), Value(-1), Value("1")}) {
        EXPECT_TRUE(shop::isOfferedForGems(offered)) << offered.asString();
    }
    for (const Value& open : {Value(0), Value("0"), Value()}) {
        EXPECT_FALSE(shop::isOfferedForGems(open)) << open.asString();
    }
    EXPECT_EQ(shop::gemCharge(Value("30")), 30);
    EXPECT_EQ(shop::gemCharge(Value(-30)), 0);
    EXPECT_EQ(shop::gemCharge(Value()), 0);
}

Value item(Value id, ValueList bonuses) {
    return Value(ValueDict{{"equip_id", std::move(id)}, {"equip_attribute", std::move(bonuses)}});
}

Value slotWith(const char* money, ValueList levels) {
    Value slot = sample::playedSlot(0, 10);
    setKey(slot, keys::kMoney, Value(money));
    setKey(slot, keys::kAttribute, Value(std::move(levels)));
    setKey(slot, keys::kHaveMike, Value(ValueList{Value("0")}));
    return slot;
}

shop::MoneyPurchase purchaseOf(const Value& entry, int price) {
    return {entry, "equip_id", "equip_attribute", keys::kHaveMike, price};
}

TEST(ShopRulesTest, BuyingStoresMoneyAndIdAsTextAndLevelsAsIntegers) {
    const Value entry = item(Value(3), {1, 0, 0, 0, 0, 5});
    Value slot = slotWith("538", {Value("40"), Value("12"), Value("13"), 14, 15, Value("16")});
    ASSERT_TRUE(shop::buy(slot, purchaseOf(entry, 538)));
    EXPECT_EQ(slot[keys::kMoney], Value("0")) << "equal money is enough";
    EXPECT_EQ(slot[keys::kHaveMike], Value(ValueList{Value("0"), Value("3")}));
    EXPECT_EQ(slot[keys::kAttribute], Value(ValueList{41, 12, 13, 14, 15, 21}));
}

TEST(ShopRulesTest, ShortMoneyChangesNothing) {
    const Value entry = item(Value(3), {1, 1, 1, 1, 1, 1});
    Value slot = slotWith("537", {1, 2, 3, 4, 5, 6});
    const Value before = slot;
    EXPECT_FALSE(shop::buy(slot, purchaseOf(entry, 538)));
    EXPECT_EQ(slot, before);
}

TEST(ShopRulesTest, BonusesSaturateAndShortListsWriteNothingPastTheLevels) {
    Value slot = slotWith("10", {kMax, 1, 2});
    shop::addBonuses(slot, Value(ValueList{5, 1}));
    EXPECT_EQ(slot[keys::kAttribute], Value(ValueList{kMax, 2, 2}))
        << "a missing bonus reads 0 and the slot's list does not grow";

    Value noLevels = sample::playedSlot(0, 0);
    noLevels.dict()->erase(keys::kAttribute);
    shop::addBonuses(noLevels, Value(ValueList{1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(noLevels[keys::kAttribute].isNone());
}

class ShopSaveTest : public SaveFolderFixture {};

TEST_F(ShopSaveTest, AFailedWriteSetsTheCopyBack) {
    writeSave(sample::save());
    SaveStore store;
    ASSERT_TRUE(store.read());
    const Value before = store.root();
    store.set(keys::kGem, Value("90"));
    // A folder where the file should be: the write cannot replace it.
    std::filesystem::remove(savePath());
    std::filesystem::create_directories(savePath() / "blocked");
    EXPECT_FALSE(shop::saveOrUndo(store, before));
    EXPECT_EQ(store.root(), before);
    std::filesystem::remove_all(savePath());

    writeSave(sample::save());
    ASSERT_TRUE(store.read());
    store.set(keys::kGem, Value("90"));
    EXPECT_TRUE(shop::saveOrUndo(store, Value()));
    EXPECT_EQ(readSave()[keys::kGem], Value("90"));
}

}  // namespace
