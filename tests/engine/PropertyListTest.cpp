/*
 * Checks that plist::serialize and plist::parse undo each other, that damaged or odd documents
 * give a reason or a defined value, and that files are replaced whole or not at all. Most tests
 * build a ValueDict or XML text, pass it through the two functions and compare values, exact bytes
 * or the error text. The later ones inject a failure into a step of the atomic write and look at
 * the target, the folder and the log. Log is shared by all tests, so the fixture clears it first,
 * and tests that count lines clear it again just before the call they measure.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/PropertyList.h"
#include "tests/support/ValuePrinter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The body goes in unescaped and unchecked, so a caller can pass broken markup and still have a
// sound document around it.
std::string wrapped(std::string_view body) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">") +
           std::string(body) + "</plist>";
}

// One save with the kinds and texts that are easy to lose: a float beside a double, empty and
// blank strings, a carriage return, markup characters, an empty list and dictionary, and keys
// outside ASCII. 0.5f is exact in binary, so it can be compared with 0.5 after it comes back as a
// double.
ValueDict sampleSave() {
    ValueDict fan{{"fansName", Value("小明")},
                  {"giftNum", Value(12)},
                  {"talkList", Value(ValueList{Value("主播好!"), Value("<b>&\"'</b>")})}};
    ValueDict slot{{"money", Value("300")},
                   {"power", Value(40)},
                   {"Music", Value(0.5f)},
                   {"ratio", Value(0.1)},
                   {"agent", Value(true)},
                   {"locked", Value(false)},
                   {"empty", Value("")},
                   {"blank", Value("  ")},
                   {"lines", Value("a\r\nb\n")},
                   {"fans", Value(ValueList{Value(ValueList{Value(fan)}), Value(ValueList{})})},
                   {"none", Value(ValueDict{})}};
    return {
        {"allSave", Value(ValueList{Value(slot)})}, {"gem", Value(-7)}, {"已找到", Value("键")}};
}

class PropertyListTest : public ::testing::Test {
  protected:
    // Many tests provoke errors on purpose, so the log is kept off stderr until TearDown. Clearing
    // it keeps lines of an earlier test from satisfying a Log::contains here.
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::clear();
        folder = fs::temp_directory_path() /
                 ("qv-plist-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by a run that was cut off is removed
        // before the new one is made.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        Log::setEchoToStderr(true);
    }

    static void writeText(const fs::path& path, std::string_view text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string readText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Counts the direct entries only, folders included. A result of 1 after a write means the
    // target stands alone, with no temporary beside it.
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
};

TEST_F(PropertyListTest, RoundTripKeepsKindsAndText) {
    const ValueDict original = sampleSave();
    std::string error;
    const std::optional<ValueDict> back = plist::parse(plist::serialize(original), &error);
    ASSERT_TRUE(back) << error;

    const Value root(*back);
    const Value& slot = root.atPath("allSave/0");
    EXPECT_EQ(slot["money"], Value("300"));
    EXPECT_EQ(slot["power"], Value(40));
    EXPECT_EQ(root["gem"], Value(-7));
    EXPECT_EQ(slot["Music"], Value(0.5));  // reals come back as double precision
    EXPECT_EQ(slot["ratio"], Value(0.1));
    EXPECT_EQ(slot["agent"], Value(true));
    EXPECT_EQ(slot["locked"], Value(false));
    EXPECT_EQ(slot["empty"], Value(""));
    EXPECT_EQ(slot["blank"], Value("  "));
    EXPECT_EQ(slot["lines"], Value("a\r\nb\n"));
    EXPECT_EQ(slot["none"], Value(ValueDict{}));
    EXPECT_EQ(slot.atPath("fans/1"), Value(ValueList{}));
    EXPECT_EQ(slot.atPath("fans/0/0/fansName"), Value("小明"));
    EXPECT_EQ(slot.atPath("fans/0/0/talkList/1"), Value("<b>&\"'</b>"));
    EXPECT_EQ(root["已找到"], Value("键"));

    // Everything but the float, which is read back as a double, survives unchanged.
    Value expected(original);
    *expected.findPath("allSave/0/Music") = Value(0.5);
    // The checks above name the value that went wrong; this one also catches keys that were lost
    // or added.
    EXPECT_EQ(Value(*back), expected);
}

TEST_F(PropertyListTest, LargeDocumentsRoundTrip) {
    ValueDict root;
    ValueList lines;
    for (int i = 0; i < 3000; ++i)
        lines.emplace_back(std::to_string(i) + " 弹幕 <&> " + std::string(40, 'x'));
    root["lines"] = Value(std::move(lines));
    // Each & is written as &amp;, so this one string takes a million bytes in the document and
    // forces the output to grow far beyond the size of the value.
    root["long"] = Value(std::string(200000, '&'));
    for (int round = 0; round < 2; ++round) {  // the second starts from the first one's size
        const std::optional<ValueDict> back = plist::parse(plist::serialize(root));
        ASSERT_TRUE(back);
        EXPECT_EQ(Value(*back), Value(root));
    }
    // After a large document, a small one must not come back holding a buffer of the large one's
    // size.
    EXPECT_LT(plist::serialize({{"a", Value(1)}}).capacity(), 4096u);
}

TEST_F(PropertyListTest, WritesTheStandardDocument) {
    // A null Value has no element of its own. In a list it becomes an empty string, so the items
    // after it keep their index, while in a dictionary its key is left out altogether, as with c
    // here.
    const std::string text = plist::serialize(
        {{"a", Value(1)}, {"b", Value(ValueList{Value(), Value("x<y&z>")})}, {"c", Value()}});
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n"
              "<dict>\n"
              "\t<key>a</key>\n"
              "\t<integer>1</integer>\n"
              "\t<key>b</key>\n"
              "\t<array>\n"
              "\t\t<string></string>\n"
              "\t\t<string>x&lt;y&amp;z></string>\n"
              "\t</array>\n"
              "</dict>\n"
              "</plist>\n");
    // An empty dictionary is written as one self-closing element, not as an open and close pair.
    EXPECT_NE(plist::serialize({}).find("<plist version=\"1.0\">\n<dict/>\n</plist>\n"),
              std::string::npos);
}

// XML forbids ]]> in plain character data, so a > is escaped only right after two closing
// brackets. In x]]>> the first > follows them and becomes &gt;, while the second follows a > and
// stays.
TEST_F(PropertyListTest, GreaterThanIsEscapedOnlyWhereItClosesCharacterData) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {">>>", ">>>"},
        {"]]>", "]]&gt;"},
        {"]>", "]>"},
        {"]] >", "]] >"},
        {"a]]>]]>b", "a]]&gt;]]&gt;b"},
        {"]]]>", "]]]&gt;"},
        {"x]]>>", "x]]&gt;>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The same text serves as key and as value, since both are escaped and both must read
        // back.
        const std::string text = plist::serialize({{c.text, Value(c.text)}});
        const std::string written = c.written;
        EXPECT_NE(text.find("<key>" + written + "</key>"), std::string::npos) << text;
        EXPECT_NE(text.find("<string>" + written + "</string>"), std::string::npos) << text;
        const std::optional<ValueDict> back = plist::parse(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(Value(*back)[c.text], Value(c.text));
    }
    // Files written before keep reading as they were.
    const std::optional<ValueDict> old =
        plist::parse(wrapped("<dict><key>a&gt;</key><string>&gt;b]]&gt;</string></dict>"));
    ASSERT_TRUE(old);
    EXPECT_EQ(Value(*old)["a>"], Value(">b]]>"));
}

TEST_F(PropertyListTest, SinglePrecisionDecimalIsWrittenAsItsOwnShortestText) {
    // 0.1f is 0.100000001490116... in double precision.
    const std::string text = plist::serialize({{"volume", Value(0.1f)}});
    // Widening to double before formatting would write the long digits instead, and an unchanged
    // setting would look edited in the file.
    EXPECT_NE(text.find("<real>0.1</real>"), std::string::npos) << text;
}

TEST_F(PropertyListTest, ReadsWhatOtherWritersProduce) {
    // Forms that serialize does not produce but parse accepts: a comment, spaces and a plus sign
    // around an integer, an exponent, CDATA joined with the text after it, a date kept as its
    // text, and an array holding only a line break, which is an empty list.
    const std::string text = wrapped(
        "<!-- note --><dict><key>n</key><integer> +5 </integer><key>r</key><real>-2.5e1</real>"
        "<key>s</key><string><![CDATA[a<b]]>&amp;c</string><key>d</key><date>2024-01-01T00:00:00Z"
        "</date><key>n</key><integer>9</integer><key>e</key><array>\n</array></dict>");
    std::string error;
    const std::optional<ValueDict> root = plist::parse(text, &error);
    ASSERT_TRUE(root) << error;
    const Value value(*root);
    EXPECT_EQ(value["n"], Value(5));  // a repeated key keeps its first value
    EXPECT_EQ(value["r"], Value(-25.0));
    EXPECT_EQ(value["s"], Value("a<b&c"));
    EXPECT_EQ(value["d"], Value("2024-01-01T00:00:00Z"));
    EXPECT_EQ(value["e"], Value(ValueList{}));
}

TEST_F(PropertyListTest, LeafTextIsReadAsXmlMeansIt) {
    // Line ends become \n, also inside CDATA, but references are decoded only outside it. A
    // reference that names no character stays as it was typed: 1114112 is 0x110000, one past the
    // last code point. Comments and processing instructions vanish and the text on both sides is
    // joined.
    const struct {
        const char* written;
        const char* read;
    } cases[] = {
        {"a\r\nb\rc", "a\nb\nc"},
        {"&#60;&#x3E;&quot;&apos;&#x4E2D;", "<>\"'中"},
        {"&unknown; & &#xZZ; &#1114112;", "&unknown; & &#xZZ; &#1114112;"},
        {"x<!-- c --> y<?pi?>z", "x yz"},
        {"<![CDATA[&amp;\r\n]]>", "&amp;\n"},
        {" ", " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        std::string error;
        const auto root = plist::parse(
            wrapped(std::string("<dict><key>k</key><string>") + c.written + "</string></dict>"),
            &error);
        ASSERT_TRUE(root) << error;
        EXPECT_EQ(Value(*root)["k"], Value(c.read));
    }
    // A byte order mark may come first and a comment last. The > inside the quoted entity and the
    // one inside the note attribute must not be taken for the end of their tags.
    const std::string document =
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE plist [<!ENTITY e \"<>\">]>\n"
        "<plist version='1.0' note=\"a>b\"><dict><key>k</key><true/></dict></plist>\n<!-- end -->";
    const auto root = plist::parse(document);
    ASSERT_TRUE(root);
    EXPECT_EQ(Value(*root)["k"], Value(true));
}

TEST_F(PropertyListTest, DamagedDocumentsAreReportedNotCrashed) {
    // The reason is a part of the message, not all of it. XML error stands for text that is not
    // well formed; the other reasons are for sound XML that does not make a property list.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "XML error"},
        {"<plist><dict><key>a</key><string>x</dict></plist>", "XML error"},
        {"<html/>", "not a property list"},
        {wrapped("<array/>"), "root is not a dictionary"},
        {wrapped(""), "root is not a dictionary"},
        {wrapped("<dict><key>a</key></dict>"), "has no value"},
        {wrapped("<dict><string>a</string></dict>"), "where a <key> was expected"},
        {wrapped("<dict><key>a</key><integer>12abc</integer></dict>"), "bad integer"},
        {wrapped("<dict><key>a</key><integer>1.5</integer></dict>"), "bad integer"},
        {wrapped("<dict><key>a</key><integer></integer></dict>"), "bad integer"},
        {wrapped("<dict><key>a</key><real>x</real></dict>"), "bad real"},
        {wrapped("<dict><key>a</key><thing/></dict>"), "unexpected <thing>"},
        {wrapped("<dict><key>a</key><array><array></dict>"), "XML error"},
        {wrapped("<dict><key>a</key>stray<string>x</string></dict>"), "unexpected text"},
        {wrapped("<dict><key>a</key><string>x</string><![CDATA[y]]></dict>"),
         "text where a <key> was expected"},
        {wrapped("<dict/>") + "<dict/>", "XML error"},
        {wrapped("<dict><key>a</key><string>x<b/></string></dict>"), "unexpected <b>"},
        {wrapped("<dict><key>a</key><string>x<!-- y</string></dict>"), "XML error"},
        {wrapped("<dict><key>a</key><string>x</stringy></dict>"), "XML error"},
        {wrapped("<dict><key>a</key><string><![CDATA[x</string></dict>"), "XML error"},
        {"<plist version=\"1.0><dict/></plist>", "XML error"},
        {"<!DOCTYPE plist [", "XML error"},
        {"plist", "XML error"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(plist::parse(c.text, &error)) << c.text.substr(0, 80);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// A number that is too large or too small is not an error: it takes the nearest value its type
// holds, so one absurd number does not cost the whole save. 9223372036854775808 is one above the
// greatest long long and reads as 9223372036854775807.
TEST_F(PropertyListTest, NumbersOutsideTheirRangeReadSaturated) {
    constexpr long long kMost = std::numeric_limits<long long>::max();
    constexpr long long kLeast = std::numeric_limits<long long>::min();
    constexpr double kLargest = std::numeric_limits<double>::max();
    // These put the size into the digits instead of the exponent. With an exponent of
    // -99999999999999999999, the 400 nines must still come out as zero, although the exponent
    // itself fits no integer type.
    const std::string manyDigits(400, '9');
    const std::string manyZeros = "0." + std::string(400, '0') + "1";
    const struct {
        std::string element;
        Value expected;
    } cases[] = {
        {"<integer>9223372036854775808</integer>", Value(kMost)},
        {"<integer> +99999999999999999999 </integer>", Value(kMost)},
        {"<integer>-9223372036854775809</integer>", Value(kLeast)},
        {"<integer>-9223372036854775808</integer>", Value(kLeast)},
        {"<real>1e400</real>", Value(kLargest)},
        {"<real>-1e400</real>", Value(-kLargest)},
        {"<real>" + manyDigits + "</real>", Value(kLargest)},
        {"<real>0.00001e99999999999999999999</real>", Value(kLargest)},
        {"<real>1e-400</real>", Value(0.0)},
        {"<real>-1e-400</real>", Value(-0.0)},
        {"<real>" + manyZeros + "</real>", Value(0.0)},
        {"<real>" + manyDigits + "e-99999999999999999999</real>", Value(0.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element.substr(0, 60));
        std::string error;
        const auto root =
            plist::parse(wrapped("<dict><key>n</key>" + c.element + "</dict>"), &error);
        ASSERT_TRUE(root) << error;
        const Value read = Value(*root)["n"];
        EXPECT_EQ(read, c.expected);
        // Equality cannot tell -0.0 from 0.0, so the sign is compared on its own.
        EXPECT_EQ(std::signbit(read.asDouble()), std::signbit(c.expected.asDouble()));
    }
}

// Code points of UTF-8 text, or nullopt when it is not valid UTF-8: decoded by the bit patterns,
// then re-encoded so that overlong forms and surrogates show.
std::optional<std::vector<char32_t>> codePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length. A continuation byte such as 0x80 matches
        // none of the patterns and yields 0, which is refused below along with a sequence that
        // runs past the end.
        const int length = lead < 0x80       ? 1
                           : lead >> 5 == 6  ? 2
                           : lead >> 4 == 14 ? 3
                           : lead >> 3 == 30 ? 4
                                             : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        // The mask keeps the payload of the lead byte. For E4 B8 AD the length is 3, so 0xE4 &
        // 0x0F is 4; adding six bits from each following byte gives 0x138 and then 0x4E2D.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next >> 6 != 2) return std::nullopt;
            point = point << 6 | (next & 0x3F);
        }
        // C0 AF decodes to 0x2F, which fits in one byte but used two, so it is refused as
        // overlong.
        const int shortest = point < 0x80 ? 1 : point < 0x800 ? 2 : point < 0x10000 ? 3 : 4;
        if (shortest != length || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) {
            return std::nullopt;
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

// The characters XML 1.0 allows. Tab, line feed and carriage return are the only ones below 0x20,
// and surrogates, U+FFFE and U+FFFF are left out. 0x7F is allowed, which is why it is written
// unchanged below.
bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

TEST_F(PropertyListTest, WritesOnlyWhatXmlCanHold) {
    const std::string fffd = "\xEF\xBF\xBD";
    // Bad bytes become U+FFFD. A cut-off but so far valid start, like E4 B8, gives one for the
    // piece; bytes that cannot start a character together, like ED A0 80, give one each. U+FFFE is
    // sound UTF-8 that XML forbids, so its three bytes give a single one. A carriage return is
    // written as a reference, because a raw one would be read back as a line feed.
    const struct {
        std::string text;
        std::string written;  // between <string> and </string>
    } cases[] = {
        {"a\x01"
         "b\x1F\x7F",
         "a" + fffd + "b" + fffd + "\x7F"},
        {"\t\n\r", "\t\n&#13;"},
        {"\xFF\xC0\xAF", fffd + fffd + fffd},             // never in UTF-8; overlong
        {"\xE4\xB8 ok", fffd + " ok"},                    // cut short: one for the piece
        {"\xED\xA0\x80", fffd + fffd + fffd},             // a surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // past U+10FFFF
        {"\xEF\xBF\xBE\xEF\xBF\xBF", fffd + fffd},        // U+FFFE, U+FFFF
        {"弹幕\xE5\xBC", "弹幕" + fffd},
        {"主播好! \xF0\x9F\x8E\x81 \xEF\xBF\xBD", "主播好! \xF0\x9F\x8E\x81 " + fffd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        Log::clear();
        const std::string text = plist::serialize({{"s", Value(c.text)}});
        EXPECT_NE(text.find("<string>" + c.written + "</string>"), std::string::npos) << text;
        // A U+FFFD that was already in the text is not a replacement and must not be logged, as in
        // the last case.
        const bool replaced =
            c.written.find(fffd) != std::string::npos && c.text.find(fffd) == std::string::npos;
        // One line for the whole document, however many characters were replaced.
        EXPECT_EQ(Log::lines().size(), replaced ? 1u : 0u);
    }

    // Every key and text of a save that came with raw bytes and character references.
    const auto damaged = plist::parse(
        wrapped("<dict><key>k\x02&#1;</key><string>&#1;\x80名字\xC3</string><key>list</key><array>"
                "<string>\x1B[0m</string><string>&#x8;&#xFFFE;</string></array></dict>"));
    ASSERT_TRUE(damaged);
    Log::clear();
    const std::string text = plist::serialize(*damaged);
    EXPECT_EQ(Log::lines().size(), 1u);
    // Two in the key, three in the string beside it, one in the first list item and two in the
    // second make eight.
    EXPECT_TRUE(Log::contains("8 characters")) << Log::lines().front();
    pugi::xml_document strict;
    EXPECT_TRUE(strict.load_string(text.c_str(), pugi::parse_full));
    // The text is also decoded and checked character by character here, so the result does not
    // rest on how strict a parser is.
    const auto points = codePoints(text);
    ASSERT_TRUE(points) << "not UTF-8";
    EXPECT_TRUE(std::all_of(points->begin(), points->end(), isXmlChar));
    const auto back = plist::parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(Value(*back).atPath("k" + fffd + fffd), Value(fffd + fffd + "名字" + fffd));
    // The cleaned document is stable: writing it again changes nothing.
    EXPECT_EQ(plist::serialize(*back), text);
}

TEST_F(PropertyListTest, ValidTextIsWrittenByteForByte) {
    std::string error;
    const fs::path startingData = fs::path(QV_TEST_ASSET_DIR) / "CasterPlist.plist";
    const auto root = plist::readFile(startingData, &error);
    ASSERT_TRUE(root) << error;
    Log::clear();
    // The starting data must come out byte for byte, so layout, key order and number format all
    // have to match the file. A change to the serializer's output fails here.
    EXPECT_EQ(plist::serialize(*root), readText(startingData));
    // The float comes back as a double, yet both are written as the same text, so the documents
    // agree even though the values differ in kind.
    EXPECT_EQ(plist::serialize(sampleSave()),
              plist::serialize(*plist::parse(plist::serialize(sampleSave()))));
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(PropertyListTest, RefusesDocumentsNestedTooDeeply) {
    std::string open, close;
    // The arrays are closed properly, so the depth is the only reason to refuse. The limit keeps a
    // small file from exhausting the stack.
    for (int i = 0; i < 300; ++i) {
        open += "<array>";
        close += "</array>";
    }
    std::string error;
    EXPECT_FALSE(plist::parse(wrapped("<dict><key>a</key>" + open + close + "</dict>"), &error));
    EXPECT_EQ(error, "nested too deeply");
}

TEST_F(PropertyListTest, TextWrittenOverAnOldOneIsTheSameAndKeepsItsLimit) {
    const std::string text = plist::serialize(sampleSave());
    // The old text to write over is empty, shorter than the result, or four times as long. None of
    // its characters may remain, and its size must not affect the limit.
    const std::string rooms[] = {"", std::string(10, 'x'), std::string(4 * text.size(), 'y')};
    for (const std::string& room : rooms) {
        SCOPED_TRACE(room.size());
        EXPECT_EQ(plist::serializeWithin(sampleSave(), text.size(), room), text);
        // The limit is inclusive: exactly text.size() bytes fit, and one byte less gives no result
        // instead of a shortened document.
        EXPECT_FALSE(plist::serializeWithin(sampleSave(), text.size() - 1, room));
    }
}

TEST_F(PropertyListTest, FileRoundTrip) {
    // The folder sub does not exist yet, so the write has to create it.
    const fs::path target = folder / "sub" / "CasterPlist.plist";
    ASSERT_TRUE(plist::writeFile(sampleSave(), target));
    const std::optional<ValueDict> back = plist::readFile(target);
    ASSERT_TRUE(back);
    EXPECT_EQ(Value(*back).atPath("allSave/0/fans/0/0/fansName"), Value("小明"));
    EXPECT_EQ(readText(target), plist::serialize(sampleSave()));
}

TEST_F(PropertyListTest, MissingAndDamagedFilesAreReported) {
    std::string error;
    EXPECT_FALSE(plist::readFile(folder / "absent.plist", &error));
    EXPECT_EQ(error, "no such file");
    // A folder given as the file is reported like a missing one.
    EXPECT_FALSE(plist::readFile(folder, &error));
    EXPECT_EQ(error, "no such file");

    const fs::path damaged = folder / "damaged.plist";
    // Cutting at 300 bytes leaves elements open, as an interrupted write would.
    writeText(damaged, plist::serialize(sampleSave()).substr(0, 300));
    EXPECT_FALSE(plist::readFile(damaged, &error));
    EXPECT_NE(error.find("XML error"), std::string::npos);
    // The failure reaches the log as well as the error string, with the file named.
    EXPECT_TRUE(Log::contains("plist: cannot read"));
    EXPECT_TRUE(Log::contains("damaged.plist"));
}

TEST_F(PropertyListTest, FailedWriteAtAnyStepKeepsTheOldFileWhole) {
    const fs::path target = folder / "CasterPlist.plist";
    writeText(target, "old contents");
    // The steps up to and including the rename, after any of which a failure must leave the target
    // untouched. Syncing the folder comes after the rename and is tested on its own below.
    const AtomicWriteStep steps[] = {AtomicWriteStep::CreateFolder,
                                     AtomicWriteStep::CreateTemporary, AtomicWriteStep::WriteBytes,
                                     AtomicWriteStep::SyncFile, AtomicWriteStep::Rename};
    for (const AtomicWriteStep step : steps) {
        Log::clear();
        {
            // The fault lasts as long as this object, so the inner block ends it before the checks
            // and before the next step's fault is set.
            const AtomicWriteFault fault(step);
            EXPECT_FALSE(plist::writeFile(sampleSave(), target));
        }
        EXPECT_EQ(readText(target), "old contents");
        EXPECT_EQ(filesInFolder(), 1u) << "a temporary was left behind";
        EXPECT_TRUE(Log::contains("atomic file"));
        EXPECT_TRUE(Log::contains("CasterPlist.plist"));
    }
    // With no fault in force the same target can be written, so the failures left nothing behind
    // that blocks it.
    EXPECT_TRUE(writeFileAtomically(target, "new contents"));
    EXPECT_EQ(readText(target), "new contents");
}

TEST_F(PropertyListTest, StagedFileReplacesNothingUntilSyncedAndCommitted) {
    const fs::path target = folder / "CasterPlist.plist";
    writeText(target, "old contents");
    for (const bool synced : {false, true}) {
        {
            // Leaving the block destroys the staged file without a commit, which must remove its
            // temporary whether or not it was synced.
            StagedFile staged(target, "new contents");
            if (synced) {
                ASSERT_TRUE(staged.sync());
            } else {
                EXPECT_FALSE(staged.commit()) << "committed before it was synced";
            }
        }
        EXPECT_EQ(readText(target), "old contents");
        EXPECT_EQ(filesInFolder(), 1u) << "a temporary was left behind";
    }
    // The order that works is construct, sync, commit. The target changes only at the commit, and
    // the temporary is then gone because it was renamed.
    StagedFile staged(target, "new contents");
    ASSERT_TRUE(staged.sync());
    ASSERT_TRUE(staged.commit());
    EXPECT_EQ(readText(target), "new contents");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(PropertyListTest, UnsyncableFolderStillReplacesTheFile) {
    const fs::path target = folder / "CasterPlist.plist";
    const AtomicWriteFault fault(AtomicWriteStep::SyncFolder);
    // By this step the new file is already in place, so the write counts as a success and the
    // trouble is only logged.
    EXPECT_TRUE(writeFileAtomically(target, "new"));
    EXPECT_EQ(readText(target), "new");
    EXPECT_TRUE(Log::contains("syncing the folder failed"));
}

TEST_F(PropertyListTest, RealFailureIsLoggedAndCleanedUp) {
    // A folder standing where the file should be: the rename is refused even for root.
    const fs::path target = folder / "CasterPlist.plist";
    // The inner folder also shows that the target's contents survive the refused rename. It is not
    // counted below, where the single entry is the target folder itself.
    fs::create_directories(target / "inside");
    EXPECT_FALSE(writeFileAtomically(target, "bytes"));
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(filesInFolder(), 1u);
    EXPECT_TRUE(Log::contains("renaming over the target failed"));
}

}  // namespace
}  // namespace engine
