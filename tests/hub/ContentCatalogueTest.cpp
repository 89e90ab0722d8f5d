/*
 * Checks the rules of the content shop: progress bars, locks, the two ways of buying, and lookup
 * by position. `item` and `slotWith` build the two values a purchase works on, the thing bought
 * and the save slot that pays. The purchase tests compare both afterwards, because a refusal must
 * leave them as they were and a success must change them together.
 */
#include <gtest/gtest.h>

#include "engine/data/Value.h"
#include "save/Keys.h"
#include "scenes/hub/ContentCatalogue.h"

using content::Purchase;
using engine::Value;
using engine::ValueDict;

namespace {

Value item(Value lock, Value exp, Value maxExp, Value price = 500) {
    return Value(ValueDict{{keys::kCasterLock, std::move(lock)},
                           {keys::kCasterExp, std::move(exp)},
                           {keys::kMaxExp, std::move(maxExp)},
                           {keys::kGamePrice, std::move(price)}});
}

// Money is kept as text, so the comparisons below also check that a purchase writes it back as
// text.
Value slotWith(long long money) {
    return Value(ValueDict{{keys::kMoney, std::to_string(money)}});
}

TEST(ContentCatalogueTest, BarsCountWholeHundredsUpToTwenty) {
    struct Case {
        Value exp;
        Value maxExp;
        long long segments;
        long long filled;
    };
    // One segment stands for 100 points, rounded down: 250 of 500 fills 2 of 5. Negative numbers
    // give empty bars, and 500000 of 900000 stops at 20 on both counts.
    const Case cases[] = {{250, 500, 5, 2},
                          {"99", 99, 0, 0},
                          {-300, -100, 0, 0},
                          {1099, 1000, 10, 10},
                          {500000, 900000, 20, 20}};
    for (const Case& c : cases) {
        const Value shown = item(1, c.exp, c.maxExp);
        EXPECT_EQ(content::barSegments(shown), c.segments) << c.maxExp.asString();
        EXPECT_EQ(content::filledSegments(shown), c.filled) << c.exp.asString();
    }
}

TEST(ContentCatalogueTest, LockReadsAsAnInteger) {
    EXPECT_TRUE(content::isLocked(item(0, 0, 0)));
    // A missing lock reads as 0 and so counts as locked; a number other than 0, such as 7, counts
    // as open.
    EXPECT_TRUE(content::isLocked(Value(ValueDict{})));
    EXPECT_FALSE(content::isLocked(item("1", 0, 0)));
    EXPECT_FALSE(content::isLocked(item(7, 0, 0)));
}

TEST(ContentCatalogueTest, ASinglePlayerGameIsBoughtAtExactlyItsPrice) {
    // One short of the default price of 500. The refusal must change neither the money nor the
    // lock.
    Value slot = slotWith(499);
    Value game = item(0, 0, 600);
    EXPECT_EQ(content::buySingleGame(slot, game), Purchase::TooPoor);
    EXPECT_EQ(slot, slotWith(499));
    EXPECT_TRUE(content::isLocked(game));

    slot = slotWith(500);
    EXPECT_EQ(content::buySingleGame(slot, game), Purchase::Bought);
    EXPECT_EQ(slot[keys::kMoney], Value("0"));
    // The lock began as integer 0 and is written as text "1".
    EXPECT_EQ(game[keys::kCasterLock], Value("1"));
}

TEST(ContentCatalogueTest, ANegativePriceIsChargedAsNothing) {
    // Plain subtraction would pay the buyer, 2000 - (-1000) = 3000. The second price lies below
    // the range of `long long`, so it reads as the least number, whose subtraction would overflow.
    for (const Value& price : {Value(-1000), Value("-99999999999999999999")}) {
        Value slot = slotWith(2000);
        Value game = item(0, 0, 600, price);
        EXPECT_EQ(content::buySingleGame(slot, game), Purchase::Bought) << price.asString();
        EXPECT_EQ(slot[keys::kMoney], Value("2000")) << price.asString();
        Value online = item(1, 0, 600, price);
        EXPECT_EQ(content::buyOnlineLevel(slot, online), Purchase::Bought) << price.asString();
        EXPECT_EQ(slot[keys::kMoney], Value("2000")) << price.asString();
    }
}

TEST(ContentCatalogueTest, OnlineLevelsAreBoughtUpToTheCap) {
    Value slot = slotWith(1000);
    // One point under the cap is enough to buy. The full 100 points are added, so 499 becomes 599
    // and goes past the cap of 500 without being trimmed.
    Value game = item(0, 499, 500);
    EXPECT_EQ(content::buyOnlineLevel(slot, game), Purchase::Bought);
    EXPECT_EQ(game[keys::kCasterExp], Value("599"));
    EXPECT_EQ(game[keys::kCasterLock], Value("1"));
    EXPECT_EQ(slot[keys::kMoney], Value("500"));
    // 599 is now at or over 500, so the purchase is refused and nothing is charged.
    EXPECT_EQ(content::buyOnlineLevel(slot, game), Purchase::Full);
    EXPECT_EQ(slot[keys::kMoney], Value("500"));
    // Money is tested first: a full account with too little money is refused for the money.
    slot = slotWith(499);
    EXPECT_EQ(content::buyOnlineLevel(slot, game), Purchase::TooPoor);
}

TEST(ContentCatalogueTest, PositionsOutsideTheCatalogueReadAsNone) {
    // The catalogue nests type, group and item, and the three positions are given in that order.
    // This slot has one of each, so any position but 0 misses.
    const Value group(ValueDict{{keys::kGroupItems, engine::ValueList{item(1, 0, 0)}}});
    Value slot(ValueDict{{keys::kCasterList, engine::ValueList{engine::ValueList{group}}}});
    EXPECT_TRUE(content::itemOf(slot, 0, 0, 0).isDict());
    EXPECT_TRUE(content::itemOf(slot, 0, 0, 1).isNone());
    EXPECT_TRUE(content::itemOf(slot, 0, -1, 0).isNone());
    EXPECT_TRUE(content::itemOf(slot, 4, 0, 0).isNone());
    // Where `itemOf` gives none, `editItem` gives null, because there is nothing to write to.
    EXPECT_EQ(content::editItem(slot, 0, 1, 0), nullptr);
    EXPECT_NE(content::editItem(slot, 0, 0, 0), nullptr);
}

}  // namespace
