/*
 * Checks the character rules on plain values, without starting a scene. spend changes points,
 * level and experience through its arguments and returns whether a point was used. The fan board
 * functions take a save slot as a Value, in which numbers may be stored as text. Several cases sit
 * at the ends of the 64-bit range, where simple addition would overflow.
 */
#include <gtest/gtest.h>

#include <limits>

#include "save/Keys.h"
#include "scenes/character/AttributePoints.h"
#include "scenes/character/FanBoard.h"

using engine::Value;
using engine::ValueDict;
using engine::ValueList;

namespace {

constexpr long long kTop = std::numeric_limits<long long>::max();

TEST(AttributePointsTest, OnePointIsOneExperienceAndAHundredTakesALevel) {
    struct Case {
        long long points, level, experience;
        bool spent;
        long long pointsAfter, levelAfter, experienceAfter;
    };
    // One point on 99 experience makes 100, which turns into a level with 0 left. 150 becomes 151
    // and leaves 51, one level up. With experience at kTop the result is kTop + 1 - 100 = kTop -
    // 99, which has to be reached without forming the overflowing sum. At the highest level a
    // point is refused at 99 experience, where a level would be due, but accepted at 50.
    const Case cases[] = {
        {1, 5, 0, true, 0, 5, 1},
        {2, 5, 98, true, 1, 5, 99},
        {1, 5, 99, true, 0, 6, 0},
        {1, 5, 100, true, 0, 6, 1},
        {1, 5, 150, true, 0, 6, 51},
        {0, 5, 99, false, 0, 5, 99},
        {-3, 5, 10, false, -3, 5, 10},
        {1, kTop, 99, false, 1, kTop, 99},
        {1, kTop, 50, true, 0, kTop, 51},
        {1, 0, kTop, true, 0, 1, kTop - 99},
        {1, 2147483647, 99, true, 0, 2147483648, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " " << c.level << " " << c.experience);
        // spend writes to its arguments, so each constant case is copied first.
        long long points = c.points, level = c.level, experience = c.experience;
        EXPECT_EQ(attribute_points::spend(points, level, experience), c.spent);
        EXPECT_EQ(points, c.pointsAfter);
        EXPECT_EQ(level, c.levelAfter);
        EXPECT_EQ(experience, c.experienceAfter);
    }
}

TEST(AttributePointsTest, AHundredPointsFromNothingRaiseOneLevel) {
    long long points = 100, level = 3, experience = 0;
    // Ends when spend returns false, which it does once no points are left.
    while (attribute_points::spend(points, level, experience)) {
    }
    EXPECT_EQ(points, 0);
    EXPECT_EQ(level, 4);
    EXPECT_EQ(experience, 0);
}

Value fan(const char* name, Value gifts) {
    return ValueDict{{keys::kFansName, name}, {keys::kGiftNum, std::move(gifts)}};
}

TEST(FanBoardTest, RankingGathersTheAudiencePoolsAndKeepsTiesInGatheringOrder) {
    const Value slot =
        ValueDict{{keys::kFans,
                   ValueList{ValueList{fan("a", 5), fan("b", "9")}, ValueList{},
                             ValueList{fan("c", 9), fan("d", 5), fan("e", 5)},
                             ValueList{fan("f", "8000000000")}, ValueList{fan("hater", 100000)}}}};
    // The gathering order is a, b, c, d, e, f. f leads with 8000000000, b and c tie at 9, and a, d
    // and e tie at 5. The fifth pool's fan is not gathered.
    std::vector<std::string> order;
    for (const auto& entry : fan_board::ranking(slot)) order.push_back(entry.name);
    EXPECT_EQ(order, (std::vector<std::string>{"f", "b", "c", "a", "d", "e"}));
    EXPECT_EQ(fan_board::ranking(slot).front().gifts, 8000000000LL);
}

TEST(FanBoardTest, MissingPoolsAndListsReadAsNobodyAndZero) {
    // The text "odd" stands where a pool should be and adds nobody. Two stored gift counts are
    // filled up with zeros to six.
    const Value few = ValueDict{{keys::kFans, ValueList{ValueList{fan("a", 1)}, "odd"}},
                                {keys::kGiftList, ValueList{"4", 2}}};
    EXPECT_EQ(fan_board::ranking(few).size(), 1u);
    EXPECT_TRUE(fan_board::ranking(Value(ValueDict{})).empty());
    EXPECT_EQ(fan_board::giftCounts(few), (std::vector<long long>{4, 2, 0, 0, 0, 0}));
    EXPECT_EQ(fan_board::giftTotal(few), 6);
}

TEST(FanBoardTest, TotalsAddInSixtyFourBitsWithoutTheFourthCount) {
    const Value slot =
        ValueDict{{keys::kFansNum1, "2000000000"},
                  {keys::kFansNum2, 2000000000},
                  {keys::kFansNum3, "7"},
                  {keys::kFansNum4, 1000},
                  {keys::kGiftList, ValueList{"3000000000", "3000000000", 1, 0, 0, 0}}};
    EXPECT_EQ(fan_board::fanTotal(slot), 4000000007LL);
    EXPECT_EQ(fan_board::giftTotal(slot), 6000000001LL);
    const long long top = std::numeric_limits<long long>::max();
    // Sums stop at the limits instead of wrapping. top + 5 stays at top. For the gifts, -top - 5
    // stops at the minimum, and the following 1 lifts it to minimum + 1, so the limit applies at
    // each addition and not just to the final sum.
    const Value atTheTop = ValueDict{
        {keys::kFansNum1, top}, {keys::kFansNum2, 5}, {keys::kGiftList, ValueList{-top, -5, 1}}};
    EXPECT_EQ(fan_board::fanTotal(atTheTop), top);
    EXPECT_EQ(fan_board::giftTotal(atTheTop), std::numeric_limits<long long>::min() + 1);
}

}  // namespace
