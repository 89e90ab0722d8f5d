/*
 * Pins down how a Value converts to integers, decimals, text and flags, when two Values are equal,
 * how assignReusing rewrites one in place and how paths reach nested parts. The conversions are
 * table driven and expect a plain result such as 0 for input that does not fit, not an error. The
 * access tests share a small tree that SetUp rebuilds for each of them, and they read the log to
 * learn why a change was refused.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/data/Value.h"
#include "tests/support/ValuePrinter.h"

namespace engine {
namespace {

struct IntCase {
    Value value;
    long long expected;
};

TEST(ValueConversion, ReadsAsInteger) {
    // Text is read like a number at its start: blanks are skipped, one sign is taken, then digits
    // up to the first other character. So "\t-7x" gives -7, "3.9" gives 3, and "- 5" gives 0
    // because a blank follows the sign. Numbers too large stop at the end of the range.
    const IntCase cases[] = {
        {Value(120), 120},
        {Value("120"), 120},
        {Value("12abc"), 12},
        {Value("abc"), 0},
        {Value(""), 0},
        {Value("   42"), 42},
        {Value("\t-7x"), -7},
        {Value("+9"), 9},
        {Value("- 5"), 0},
        {Value("3.9"), 3},
        {Value(2.7), 2},
        {Value(-2.7), -2},
        {Value(2.7f), 2},
        {Value(true), 1},
        {Value(false), 0},
        {Value(), 0},
        {Value(ValueList{Value(5)}), 0},
        {Value(ValueDict{{"a", Value(5)}}), 0},
        {Value("99999999999999999999999"), std::numeric_limits<long long>::max()},
        {Value("-9223372036854775808"), std::numeric_limits<long long>::min()},
        {Value(1e300), std::numeric_limits<long long>::max()},
        {Value(std::numeric_limits<double>::quiet_NaN()), 0},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(c.value.asInt64(), c.expected)
            << "from " << kindName(c.value.kind()) << " '" << c.value.asString() << "'";
    }
}

TEST(ValueConversion, AsIntSaturatesToIntRange) {
    // 5000000000 fits 64 bits but not 32, so the stop has to come from the narrowing and not from
    // reading the number.
    EXPECT_EQ(Value(5000000000LL).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value("-5000000000").asInt(), std::numeric_limits<int>::min());
    EXPECT_EQ(Value("-12").asInt(), -12);
}

struct DecimalCase {
    Value value;
    double expected;
};

TEST(ValueConversion, ReadsAsDecimal) {
    // "0x10" gives 0 because reading ends at the x, and the words "inf" and "nan" do not count as
    // numbers. "1e999" gives 0 and not the largest double, unlike integer text, which stops at the
    // end of its range.
    const DecimalCase cases[] = {
        {Value(3), 3.0},          {Value(0.25), 0.25},   {Value(0.5f), 0.5},
        {Value("1.5kg"), 1.5},    {Value(" -.5"), -0.5}, {Value("2e3"), 2000.0},
        {Value("abc"), 0.0},      {Value("inf"), 0.0},   {Value("nan"), 0.0},
        {Value("0x10"), 0.0},     {Value("1e999"), 0.0}, {Value(true), 1.0},
        {Value(ValueList{}), 0.0}};
    for (const DecimalCase& c : cases) {
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.expected) << "from '" << c.value.asString() << "'";
    }
    EXPECT_FLOAT_EQ(Value("0.75").asFloat(), 0.75f);
    // A double beyond the float range stops at the largest float instead of becoming infinity.
    EXPECT_EQ(Value(1e300).asFloat(), std::numeric_limits<float>::max());
}

struct TextCase {
    Value value;
    const char* expected;
};

TEST(ValueConversion, ReadsAsText) {
    // The kind decides the number of places: seven after the point for a float, sixteen for a
    // double, with trailing zeros kept. Saved positions elsewhere rely on the same form, for
    // example "495.0000000".
    const TextCase cases[] = {
        {Value(120), "120"},
        {Value(-3LL), "-3"},
        {Value(0.5f), "0.5000000"},
        {Value(0.1f), "0.1000000"},
        {Value(-2.25f), "-2.2500000"},
        {Value(0.5), "0.5000000000000000"},
        {Value(1.0 / 3.0), "0.3333333333333333"},
        {Value(true), "true"},
        {Value(false), "false"},
        {Value("中文"), "中文"},
        {Value(), ""},
        {Value(ValueList{Value(1)}), ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(c.value.asString(), c.expected);
    // 1e300 is written out without an exponent: 301 digits, the point and 16 places make 318
    // characters, far more than a usual number needs.
    EXPECT_EQ(Value(1e300).asString().size(), 301u + 1 + 16);
}

TEST(ValueConversion, ReadsAsFlag) {
    EXPECT_TRUE(Value("true").asBool());
    EXPECT_TRUE(Value("1").asBool());
    // 0.1 counts as true although cutting it to an integer would leave 0, so the flag must be
    // taken from the decimal itself.
    EXPECT_TRUE(Value(0.1).asBool());
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_FALSE(Value("0").asBool());
    EXPECT_FALSE(Value("").asBool());
    EXPECT_FALSE(Value(0).asBool());
    EXPECT_FALSE(Value().asBool());
}

// Equality does not convert: float and double are different kinds, while int and long long share
// one. Tests that compare a saved field with Value("78") therefore check that it was stored as
// text too.
TEST(ValueEquality, KindsMustMatch) {
    EXPECT_NE(Value(3), Value("3"));
    EXPECT_NE(Value(3), Value(3.0));
    EXPECT_NE(Value(0.5f), Value(0.5));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value(), Value(""));
    EXPECT_EQ(Value(3), Value(3LL));
    EXPECT_EQ(Value("3"), Value(std::string("3")));
    EXPECT_EQ(Value(), Value());
}

TEST(ValueEquality, ComparesContainersDeeply) {
    const Value a(ValueDict{{"ids", Value(ValueList{Value("1"), Value(2)})}});
    Value b = a;
    EXPECT_EQ(a, b);
    // Changing the copy must leave the first tree alone. If both shared one list, they would still
    // be equal after this and the next check would fail. The new text "2" differs from the integer
    // 2 by kind only.
    ASSERT_TRUE(b.findPath("ids")->setAt(1, Value("2")));
    EXPECT_NE(a, b);
}

struct ReuseCase {
    const char* name;
    Value before;
    Value after;
};

// The spelled-out pair type is what lets the tables pass nested braces; a template parameter could
// not be deduced from them.
Value dict(std::initializer_list<std::pair<const std::string, Value>> entries) {
    return Value(ValueDict(entries));
}

TEST(ValueAssignReusing, EndsEqualToTheSourceWhateverTheShapes) {
    const Value list12(ValueList{Value(1), Value("two")});
    // Keys are added and removed at the front, in the middle and at the end, and kinds change at
    // the top as well as deep down, so that reuse of old parts cannot leave any of them behind.
    const ReuseCase cases[] = {
        {"same", dict({{"a", Value(1)}, {"b", list12}}), dict({{"a", Value(1)}, {"b", list12}})},
        {"keys added first, between, last", dict({{"b", Value(1)}, {"d", Value(2)}}),
         dict({{"a", Value(0)},
               {"b", Value(1)},
               {"c", Value(9)},
               {"d", Value(2)},
               {"e", Value(3)}})},
        {"keys taken out first, between, last",
         dict(
             {{"a", Value(0)}, {"b", Value(1)}, {"c", Value(9)}, {"d", Value(2)}, {"e", Value(3)}}),
         dict({{"b", Value(1)}, {"d", Value(2)}})},
        {"no key in common", dict({{"a", Value(1)}, {"c", Value(2)}}),
         dict({{"b", Value(1)}, {"d", Value(2)}})},
        {"emptied", dict({{"a", list12}}), dict({})},
        {"list grows", Value(ValueList{Value(1)}), list12},
        {"list shrinks", Value(ValueList{Value(1), Value("two"), Value(3.5)}),
         Value(ValueList{Value(7)})},
        {"kinds change deep down",
         dict({{"a", Value(ValueList{Value("x"), dict({{"k", Value(1)}})})}}),
         dict({{"a", Value(ValueList{Value(2.5f), Value(ValueList{Value(true)})})}})},
        {"dictionary to text", dict({{"a", Value(1)}}), Value("text")},
        {"none to dictionary", Value(), dict({{"a", list12}})},
    };
    for (const ReuseCase& c : cases) {
        Value target = c.before;
        target.assignReusing(c.after);
        EXPECT_EQ(target, c.after) << c.name;
    }
}

TEST(ValueAssignReusing, KeepsTheTextsItAlreadyHolds) {
    // A hundred characters exceed the room a string keeps inside itself, so the text lies in its
    // own heap block and data() tells whether that block was kept. The replacement has the same
    // length and so needs no larger block.
    const std::string longText(100, 'x');
    Value target = dict({{"slots", Value(ValueList{dict({{"name", Value(longText)}})})}});
    const char* heldAt = target.atPath("slots/0/name").text().data();
    const Value source =
        dict({{"slots", Value(ValueList{dict({{"name", Value(std::string(100, 'y'))}})})}});
    target.assignReusing(source);
    EXPECT_EQ(target, source);
    EXPECT_EQ(target.atPath("slots/0/name").text().data(), heldAt);
}

class ValueAccess : public ::testing::Test {
  protected:
    void SetUp() override {
        // These tests cause failures on purpose, so the echo is off. The log is cleared as well,
        // or a message from an earlier test could satisfy Log::contains.
        Log::setEchoToStderr(false);
        Log::clear();
        ValueDict slot{{"money", Value("300")},
                       {"attribute", Value(ValueList{Value(1), Value(2)})}};
        save = Value(ValueDict{{"allSave", Value(ValueList{Value(slot)})}, {"gem", Value(7)}});
    }
    // The echo setting is static and outlives the fixture, so it is switched on again for the
    // tests that follow.
    void TearDown() override { Log::setEchoToStderr(true); }

    Value save;
};

TEST_F(ValueAccess, PathsReachKeysAndPositions) {
    EXPECT_EQ(save.atPath("allSave/0/money"), Value("300"));
    EXPECT_EQ(save.atPath("allSave/0/attribute/1").asInt(), 2);
    EXPECT_EQ(&save.atPath(""), &save);
}

TEST_F(ValueAccess, MissingOrWrongKindGivesSharedNone) {
    // Positions in a path take no sign, although "+9" and "-7" convert as numbers. "gem/0" tries
    // to step into an integer and "allSave/0/money/0" into a text.
    const char* misses[] = {"allSave/1/money", "allSave/x",      "allSave/-1", "allSave/+0",
                            "gem/0",           "allSave/0/none", "nothing",    "allSave/0/money/0"};
    for (const char* path : misses) {
        // The addresses are compared: each miss gives the one shared none, so reads can be chained
        // without a check. findPath gives null instead, and a caller that writes through it has to
        // test for that.
        EXPECT_EQ(&save.atPath(path), &Value::none()) << path;
        EXPECT_EQ(save.findPath(path), nullptr) << path;
    }
    EXPECT_TRUE(save["gem"].at(0).isNone());
    EXPECT_TRUE(save.at(0).isNone());
    EXPECT_TRUE(Value(5)["key"].isNone());
    EXPECT_EQ(save["missing"].asInt(), 0);
    EXPECT_EQ(save["missing"].asString(), "");
}

TEST_F(ValueAccess, SetAtNeverGrowsAList) {
    Value* attributes = save.findPath("allSave/0/attribute");
    ASSERT_NE(attributes, nullptr);
    EXPECT_TRUE(attributes->setAt(0, Value(9)));
    EXPECT_EQ(save.atPath("allSave/0/attribute/0"), Value(9));

    // Position 2 is the first one past a list of two. It is refused and logged, and the size stays
    // the same.
    EXPECT_FALSE(attributes->setAt(2, Value(1)));
    EXPECT_EQ(attributes->size(), 2u);
    EXPECT_TRUE(Log::contains("position 2 is outside a list of 2"));

    EXPECT_FALSE(save.findPath("gem")->setAt(0, Value(1)));
    EXPECT_TRUE(Log::contains("not a list but integer"));
}

// Writing through findPath changes the tree itself. Indexing the dictionary from dict() adds a
// missing key, whereas indexing a Value only reads and gives none.
TEST_F(ValueAccess, MutablePathChangesTheCopyInPlace) {
    *save.findPath("allSave/0/money") = Value("250");
    EXPECT_EQ(save.atPath("allSave/0/money").asInt(), 250);
    (*save.dict())["tutorial"] = Value(1);
    EXPECT_EQ(save["tutorial"], Value(1));
}

}  // namespace
}  // namespace engine
