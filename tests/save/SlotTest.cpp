/*
 * Checks the slot functions that turn a running hour count into day and hour texts, sort hours
 * into phases of the day, and add up four fan counts. The clock tests are pure input and output
 * tables. The fan tests edit sample slots to show that mixed stored types are read as integers and
 * that the sum is limited only once, at the end.
 */
#include <gtest/gtest.h>

#include <limits>

#include "save/Keys.h"
#include "save/Slot.h"
#include "tests/support/SampleSave.h"

using engine::Value;

TEST(SlotTest, DayAndHourOfTheGameClock) {
    struct Case {
        int time;
        const char* day;
        const char* hour;
    };
    // Time counts hours from 0 while days are numbered from 1: 47 / 24 is 1, giving day 2, and the
    // remainder 23 is the hour. The rows sit on both sides of each midnight.
    const Case cases[] = {
        {0, "第1天", "0:00"},  {6, "第1天", "6:00"},   {23, "第1天", "23:00"},
        {24, "第2天", "0:00"}, {47, "第2天", "23:00"}, {48, "第3天", "0:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slot::dayText(c.time), c.day) << c.time;
        EXPECT_EQ(slot::hourText(c.time), c.hour) << c.time;
    }
}

TEST(SlotTest, DayPhaseChangesAtSixNineteenAndTwentyTwo) {
    using slot::DayPhase;
    // The index is the hour. Morning covers 6 to 18, Afternoon 19 to 21, and Night wraps around
    // midnight from 22 to 5.
    const DayPhase byHour[24] = {
        DayPhase::Night,     DayPhase::Night,     DayPhase::Night,   DayPhase::Night,
        DayPhase::Night,     DayPhase::Night,     DayPhase::Morning, DayPhase::Morning,
        DayPhase::Morning,   DayPhase::Morning,   DayPhase::Morning, DayPhase::Morning,
        DayPhase::Morning,   DayPhase::Morning,   DayPhase::Morning, DayPhase::Morning,
        DayPhase::Morning,   DayPhase::Morning,   DayPhase::Morning, DayPhase::Afternoon,
        DayPhase::Afternoon, DayPhase::Afternoon, DayPhase::Night,   DayPhase::Night,
    };
    for (int hour = 0; hour < 24; ++hour) EXPECT_EQ(slot::dayPhaseAt(hour), byHour[hour]) << hour;
}

TEST(SlotTest, FansTotalReadsEveryCountAsAnInteger) {
    Value played = sample::playedSlot(0, 0);
    EXPECT_EQ(slot::fansTotal(played), 100 + 20 + 3 + 4);

    // The counts read as 12 from leading digits, 2 from a truncated decimal, 0 from text without a
    // number and 0 from a missing key.
    Value odd = sample::emptySlot();
    auto& fields = *odd.dict();
    fields[keys::kFansNum1] = "12abc";
    fields[keys::kFansNum2] = 2.7;
    fields[keys::kFansNum3] = "abc";
    fields.erase(keys::kFansNum4);
    EXPECT_EQ(slot::fansTotal(odd), 12 + 2);
}

TEST(SlotTest, FansTotalSaturatesAsAWhole) {
    constexpr long long kMost = std::numeric_limits<long long>::max();
    constexpr long long kLeast = std::numeric_limits<long long>::min();
    // Limiting after each addition would give wrong totals. For kMost, kMost, kLeast, kLeast the
    // exact sum is -2, but a running limit would hold at kMost, drop to -1 and end at kLeast. The
    // text row also shows a single count beyond 64 bits, and the last row reaches kMost exactly
    // with an empty fourth count.
    const struct {
        Value counts[4];
        long long total;
    } cases[] = {
        {{kMost, kMost, kMost, kLeast}, kMost},         {{kLeast, kMost, kMost, kMost}, kMost},
        {{kLeast, kLeast, kLeast, kMost}, kLeast},      {{kMost, kMost, kLeast, kLeast}, -2},
        {{"99999999999999999999", kMost, 1, 0}, kMost}, {{kMost, -1, 1, Value()}, kMost},
    };
    // Must stay in the same order as the counts in each row, since both are walked with one index.
    const char* keys[] = {keys::kFansNum1, keys::kFansNum2, keys::kFansNum3, keys::kFansNum4};
    for (const auto& c : cases) {
        Value slot = sample::emptySlot();
        for (int i = 0; i < 4; ++i) (*slot.dict())[keys[i]] = c.counts[i];
        EXPECT_EQ(slot::fansTotal(slot), c.total)
            << c.counts[0].asString() << " " << c.counts[3].asString();
    }
}
