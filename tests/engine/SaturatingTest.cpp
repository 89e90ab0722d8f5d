/*
 * Checks integer arithmetic and double-to-integer casts that stop at the ends of their range
 * instead of wrapping round. Each test walks a table of inputs with their expected results, and a
 * failure names the inputs. The arithmetic table serves addition, subtraction and multiplication
 * at once, so a row needs all three answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Saturating.h"
#include "engine/base/SaturatingCast.h"

namespace {

// The range holds one more negative number than positive ones: -kMost equals kLeast + 1. The
// tables may therefore write -kMost, while -kLeast would itself overflow.
constexpr long long kMost = engine::kMostInteger;
constexpr long long kLeast = engine::kLeastInteger;

TEST(SaturatingTest, SumsDifferencesAndProductsStopAtTheEndsOfTheRange) {
    struct Case {
        long long a, b;
        long long sum, difference, product;
    };
    // {kMost, -1} has the product -kMost, which still fits, but {kLeast, -1} would give 2^63, one
    // past the end, and stops at kMost. For the same reason 0 - kLeast stops at kMost.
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
        // Only the difference is tried in a single order, since swapping its operands changes the
        // answer.
        EXPECT_EQ(engine::saturatingSub(c.a, c.b), c.difference);
        EXPECT_EQ(engine::saturatingMul(c.a, c.b), c.product);
        EXPECT_EQ(engine::saturatingMul(c.b, c.a), c.product);
    }
}

TEST(SaturatingTest, NegationOfTheLeastNumberStopsAtTheMost) {
    const long long cases[][2] = {{0, 0},          {5, -5},         {-5, 5},
                                  {kMost, -kMost}, {kLeast, kMost}, {kLeast + 1, kMost}};
    for (const auto& c : cases) EXPECT_EQ(engine::saturatingNegate(c[0]), c[1]) << c[0];
}

TEST(SaturatingTest, DecimalsCutTowardZeroAndStopAtTheEndsOfTheIntegerRange) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr int kMost32 = std::numeric_limits<int>::max();
    constexpr int kLeast32 = std::numeric_limits<int>::min();
    struct Case {
        double number;
        long long wide;
        int narrow;
    };
    // A double cannot hold kMost exactly; the nearest one is 2^63, already out of range, so that
    // row must stop. In the narrow column -2147483648.5 loses its fraction and lands on the least
    // int.
    const Case cases[] = {
        {2.9, 2, 2},
        {-2.9, -2, -2},
        {std::nan(""), 0, 0},
        {kInfinity, kMost, kMost32},
        {-kInfinity, kLeast, kLeast32},
        {1.08e19, kMost, kMost32},  // 2 x 6e18 x 0.9, the rest's gain for a hostile healthy
        {-1e300, kLeast, kLeast32},
        {9223372036854775808.0, kMost, kMost32},
        {-9223372036854775808.0, kLeast, kLeast32},
        {9223372036854774784.0, 9223372036854774784LL, kMost32},  // the last double below 2^63
        {2147483647.5, 2147483647, kMost32},
        {-2147483648.5, -2147483648LL, kLeast32},
        {-2147483649.0, -2147483649LL, kLeast32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::saturatingCast(c.number), c.wide) << c.number;
        EXPECT_EQ(engine::saturatingCast<int>(c.number), c.narrow) << c.number;
    }
}

}  // namespace
