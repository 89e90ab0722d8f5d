/*
 * Checks the typed reading and writing of a save slot, whose fields may hold text, numbers, lists
 * or nothing. Each test starts from a sample slot, replaces or removes a few keys, and reads the
 * result through SlotView, which must cope with odd data by falling back to 0 or stopping at the
 * 64-bit limits. SlotEditor is tested in the other direction: its setters change the slot it
 * points to, store decimal text, and report false when there is nowhere to write or the value is
 * not allowed.
 */
#include <gtest/gtest.h>

#include <limits>

#include "save/Keys.h"
#include "save/Slot.h"
#include "save/SlotView.h"
#include "tests/support/SampleSave.h"
#include "tests/support/ValuePrinter.h"

using engine::Value;
using engine::ValueDict;
using engine::ValueList;

namespace {

constexpr long long kMost = std::numeric_limits<long long>::max();

// Changes one key of an otherwise normal slot, so a failing case points at that key alone.
Value slotWith(const char* key, Value stored) {
    Value slot = sample::playedSlot(0, 30);
    (*slot.dict())[key] = std::move(stored);
    return slot;
}

// Erases the key itself, which is a different input from a key that holds an empty value.
Value slotWithout(const char* key) {
    Value slot = sample::playedSlot(0, 30);
    slot.dict()->erase(key);
    return slot;
}

}  // namespace

TEST(SlotViewTest, OddStoredNumbersReadAsTheirLeadingNumberOrZero) {
    struct Case {
        const char* what;
        Value slot;
        long long money;
        std::string moneyText;
    };
    // The number and its text follow separate rules. "12abc" counts as 12 but is shown unchanged,
    // and the 24-digit text reads as kMost while its shown form is cut to the first 20 characters.
    const Case cases[] = {
        {"text", slotWith(keys::kMoney, "1500"), 1500, "1500"},
        {"trailing letters", slotWith(keys::kMoney, "12abc"), 12, "12abc"},
        {"decimal", slotWith(keys::kMoney, 3.9), 3, ""},
        {"list", slotWith(keys::kMoney, ValueList{1, 2}), 0, ""},
        {"missing", slotWithout(keys::kMoney), 0, ""},
        {"beyond 64 bits", slotWith(keys::kMoney, "123456789012345678901234"), kMost,
         "12345678901234567890"},
        {"beyond 32 bits", slotWith(keys::kMoney, "8589934592"), 8589934592LL, "8589934592"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SlotView view(c.slot);
        EXPECT_EQ(view.money(), c.money);
        // The text of a stored decimal is not compared, so the empty moneyText in that row states
        // no expectation.
        if (c.slot[keys::kMoney].kind() != Value::Kind::Double) {
            EXPECT_EQ(view.moneyText(), c.moneyText);
        }
    }
}

TEST(SlotViewTest, KindCharacterClockAndLevels) {
    struct Case {
        Value stored;
        SlotKind kind;
    };
    // The stored value is read as an integer first, so "x" becomes 0 and Empty, and 1.9 becomes 1
    // and InProgress. The 7 shows a number outside 0 to 2 reading as Locked.
    const Case kinds[] = {{0, SlotKind::Empty},       {"1", SlotKind::InProgress},
                          {2, SlotKind::Finished},    {"2", SlotKind::Finished},
                          {7, SlotKind::Locked},      {"x", SlotKind::Empty},
                          {1.9, SlotKind::InProgress}};
    for (const Case& c : kinds) {
        SCOPED_TRACE(c.stored.asString());
        // The temporary slot lives until the end of the full expression, so the view over it is
        // used right here and not kept in a variable.
        EXPECT_EQ(SlotView(slotWith(keys::kIsType, c.stored)).kind(), c.kind);
    }

    // Nine full days and seven hours: 223 / 24 is 9, shown as day 10, with 7 left over.
    const Value slot = sample::playedSlot(1, 24 * 9 + 7);
    const SlotView view(slot);
    EXPECT_EQ(view.character(), 1);
    EXPECT_EQ(view.day(), 10);
    EXPECT_EQ(view.hour(), 7);
    EXPECT_EQ(view.level(Attribute::Healthy), 40);
    EXPECT_EQ(view.level(Attribute::Charm), 16);
    // A list shorter than six, or no list at all, reads 0.
    EXPECT_EQ(SlotView(slotWith(keys::kAttribute, ValueList{"5"})).level(Attribute::IQ), 0);
    EXPECT_EQ(SlotView(slotWithout(keys::kAttribute)).level(Attribute::Healthy), 0);
}

TEST(SlotViewTest, LevelsExperienceAndTimeReadInTheFull64Bits) {
    constexpr long long kLeast = std::numeric_limits<long long>::min();
    Value slot = sample::playedSlot(0, 0);
    // Position 3 in the lists belongs to Talent. Its experience, 4294967296, is 2 to the power 32
    // and would read as 0 if cut to 32 bits.
    slot.findPath(keys::kAttribute)->setAt(3, "9223372036854775807");
    (*slot.dict())[keys::kAttributeExp] = ValueList{0, 0, 0, 4294967296LL, 0, 0};
    (*slot.dict())[keys::kAttributePoint] = "-9223372036854775808";
    (*slot.dict())[keys::kTime] = kMost;
    const SlotView view(slot);
    EXPECT_EQ(view.level(Attribute::Talent), kMost);
    EXPECT_EQ(view.experience(Attribute::Talent), 4294967296LL);
    EXPECT_EQ(view.freePoints(), kLeast);
    EXPECT_EQ(view.time(), kMost);
    // The division comes before the 1 is added, so even the largest time cannot overflow. 24 times
    // 384307168202282325 leaves 7, which is the expected hour.
    EXPECT_EQ(view.day(), kMost / 24 + 1);
    EXPECT_EQ(view.hour(), 7);
    EXPECT_EQ(slot::dayText(view.time()), "第384307168202282326天");
    EXPECT_EQ(slot::hourText(view.time()), "7:00");
}

TEST(SlotViewTest, StaminaTextShowsTheStoredPowerOverTwiceTheHealthyLevel) {
    struct Case {
        Value power;
        Value healthy;
        const char* text;
        long long most;
    };
    // The left half is the stored power as text and the right half is twice the level as a number.
    // A level of "12abc" therefore gives 24, while a missing power leaves nothing before the
    // slash.
    const Case cases[] = {
        {"12", 40, "12/80", 80},
        {33, "45", "33/90", 90},
        {"9", "12abc", "9/24", 24},
        {Value(), Value(), "/0", 0},
        // The level is read in all 64 bits; twice the largest stops at the end of the range.
        {"1", "99999999999", "1/199999999998", 199999999998LL},
        {"1", "9223372036854775807", "1/9223372036854775807", kMost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Value slot = slotWith(keys::kPower, c.power);
        // slotWith() has stored an empty value under the key; erasing it turns the row into a
        // truly missing power.
        if (c.power.isNone()) slot.dict()->erase(keys::kPower);
        // Position 0 is the Healthy level, the one that sets the maximum.
        slot.findPath(keys::kAttribute)->setAt(0, c.healthy);
        const SlotView view(slot);
        EXPECT_EQ(view.staminaText(), c.text);
        EXPECT_EQ(view.staminaMax(), c.most);
    }
    EXPECT_EQ(staminaMaxFor(kMost), kMost);
}

TEST(SlotViewTest, FanTotalAddsTheFourCountsAndStopsAtTheEnd) {
    EXPECT_EQ(SlotView(sample::playedSlot(0, 0)).fansTotal(), 127);
    // The first count already sits at the limit, so the 5 added next would wrap to a negative
    // total without saturation.
    Value huge = slotWith(keys::kFansNum1, "9223372036854775807");
    (*huge.dict())[keys::kFansNum2] = "5";
    EXPECT_EQ(SlotView(huge).fansTotal(), kMost);
}

TEST(SlotViewTest, SettersWriteDecimalTextAndRefuseWhatTheyCannotWrite) {
    Value slot = sample::playedSlot(0, 0);
    SlotEditor editor(&slot);
    EXPECT_TRUE(editor.setKind(SlotKind::Finished));
    EXPECT_TRUE(editor.setCharacter(1));
    // 2 to the power 40 does not fit in 32 bits, so a narrower step on the way to text would show
    // in the stored 1099511627776.
    EXPECT_TRUE(editor.setMoney(1LL << 40));
    EXPECT_TRUE(editor.setStamina(80));
    EXPECT_TRUE(editor.setTime(54));
    EXPECT_TRUE(editor.setLevel(Attribute::Charm, 21));
    EXPECT_EQ(slot[keys::kIsType], Value("2"));
    EXPECT_EQ(slot[keys::kId], Value("1"));
    EXPECT_EQ(slot[keys::kMoney], Value("1099511627776"));
    EXPECT_EQ(slot[keys::kPower], Value("80"));
    EXPECT_EQ(slot[keys::kTime], Value("54"));
    EXPECT_EQ(slot[keys::kAttribute].at(5), Value("21"));
    EXPECT_EQ(editor.money(), 1LL << 40);

    // Locked can be read from a slot but not written; the refusal leaves the earlier "2" in place.
    EXPECT_FALSE(editor.setKind(SlotKind::Locked));
    EXPECT_EQ(slot[keys::kIsType], Value("2"));
    // No experience list to write into: nothing is grown.
    EXPECT_FALSE(editor.setExperience(Attribute::IQ, 5));
    EXPECT_TRUE(slot[keys::kAttributeExp].isNone());

    // A list has no keys to set, so the setter must refuse and leave it as it was. A null slot is
    // refused too, and reads as 0.
    Value notASlot(ValueList{1, 2});
    EXPECT_FALSE(SlotEditor(&notASlot).setMoney(5));
    EXPECT_EQ(notASlot, Value(ValueList{1, 2}));
    EXPECT_FALSE(SlotEditor(nullptr).setMoney(5));
    EXPECT_EQ(SlotEditor(nullptr).money(), 0);
}
