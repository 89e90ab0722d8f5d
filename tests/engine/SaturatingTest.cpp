/*
 * Checks the saturating arithmetic on long long, where a result beyond the range becomes the
 * nearest end of it instead of overflowing. Each row of a table holds two operands and the
 * expected results.
 */
#include <gtest/gtest.h>

#include "engine/base/Saturating.h"

namespace {

constexpr long long kMost = engine::kMostInteger;
constexpr long long kLeast = engine::kLeastInteger;

TEST(SaturatingTest, SumsDifferencesAndProductsStopAtTheEndsOfTheRange) {
    struct Case {
        long long a, b;
        long long sum, difference, product;
    };
    // The range reaches one further below zero than above. So kMost times -1 fits as -kMost, while
    // kLeast times -1 would be kMost + 1 and stops at kMost. 4294967296 is 2 to the power 32, and
    // its square no longer fits.
    const Case cases[] = {
        {2, 3, 5, -1, 6},
        {-7, 4, -3, -11, -28},
        {kMost, 1, kMost, kMost - 1, kMost},
        {kMost, kMost, kMost, 0, kMost},
        {kMost, -1, kMost - 1, kMost, -kMost},
        {kLeast, 1, kLeast + 1, kLeast, kLeast},
        {kLeast, -1, kLeast, kLeast + 1, kMost},
        {kLeast, kLeast, kLeast, 0, kMost},
        {kLeast, kMost, -1, kLeast, kLeast},
        {kMost, kLeast, -1, kMost, kLeast},
        {0, kLeast, kLeast, kMost, 0},
        {2147483647, 24, 2147483671, 2147483623, 51539607528},
        {4294967296, 4294967296, 8589934592, 0, kMost},
        {-4294967296, 4294967296, 0, -8589934592, kLeast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
        EXPECT_EQ(engine::saturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(engine::saturatingAdd(c.b, c.a), c.sum);
        // Subtraction is tried in one order only, since swapping the operands changes the result.
        EXPECT_EQ(engine::saturatingSub(c.a, c.b), c.difference);
        EXPECT_EQ(engine::saturatingMul(c.a, c.b), c.product);
        EXPECT_EQ(engine::saturatingMul(c.b, c.a), c.product);
    }
}

TEST(SaturatingTest, NegationOfTheLeastNumberStopsAtTheMost) {
    // kLeast and kLeast + 1 both give kMost, the first by saturating and the second exactly.
    const long long cases[][2] = {{0, 0},          {5, -5},         {-5, 5},
                                  {kMost, -kMost}, {kLeast, kMost}, {kLeast + 1, kMost}};
    for (const auto& c : cases) EXPECT_EQ(engine::saturatingNegate(c[0]), c[1]) << c[0];
}

}  // namespace
