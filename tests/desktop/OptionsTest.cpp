/*
 * Checks how parseOptions turns a list of command-line words into options, a help request or an
 * error text, and how usage() describes the options. The parser's results are read straight from
 * ParsedOptions, so no window or game is started. The help text is held to a fixed line pattern
 * and a fixed list of names, so a new, renamed or reordered option needs the list here changed as
 * well.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/Options.h"

namespace {

using Arguments = std::vector<std::string>;

TEST(OptionsTest, HelpAsksForTheUsageWhereverItStands) {
    for (const Arguments& arguments :
         {Arguments{"--help"}, Arguments{"-h"}, Arguments{"--headless", "--clock", "5", "-h"}}) {
        const ParsedOptions parsed = parseOptions(arguments);
        EXPECT_TRUE(parsed.help) << arguments.back();
        EXPECT_EQ(parsed.error, "") << arguments.back();
    }
    EXPECT_FALSE(parseOptions({"--headless"}).help);
}

TEST(OptionsTest, TheUsageDescribesEveryOptionAndItsValueOnOneLine) {
    // "  --name VALUE   what it does"
    const std::regex line(R"(  ((-h,)?--[a-z-]+)( [A-Z,x]+)? {2,}\S.*)");
    std::vector<std::string> names;
    std::istringstream usageText(usage());
    for (std::string text; std::getline(usageText, text);) {
        if (!text.starts_with("  ")) continue;
        std::smatch match;
        // Asserted, since the name is taken from the match next.
        ASSERT_TRUE(std::regex_match(text, match, line)) << "not one line: " << text;
        names.push_back(match[1]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"-h,--help", "--headless", "--demo", "--frame-stats",
                                               "--data-dir", "--assets", "--clock", "--frame-size",
                                               "--script", "--save", "--screenshot-dir", "--frames",
                                               "--tap"}));
    EXPECT_NE(usage().find("--frame-size WxH"), std::string::npos);
}

TEST(OptionsTest, ARefusalNamesWhatItRefuses) {
    const struct {
        Arguments arguments;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--headless", "--bogus", "value"}, "unknown option --bogus"},
        {{"--bogus=3"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"stray"}, "unexpected argument stray"},
        {{"--clock", "soon"}, "bad --clock soon"},
        {{"--tap", "621"}, "bad --tap 621"},
        {{"--script"}, "--script"},
        {{"--headless", "--save", "s.plist"}, "--save needs --data-dir"},
    };
    // The expected text need only occur somewhere in the error, so the --script case asks just
    // that the option is named.
    for (const auto& c : cases) {
        const ParsedOptions parsed = parseOptions(c.arguments);
        EXPECT_FALSE(parsed.options) << c.error;
        EXPECT_FALSE(parsed.help) << c.error;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

TEST(OptionsTest, ValuesMayFollowAnEqualsSignOrBeNegativeAndTheLastGivenCounts) {
    const auto parsed = parseOptions(
        {"--headless", "--script=s.qvs", "--clock", "-5", "--frames", "3", "--frames", "9"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(*parsed.options->script, "s.qvs");
    EXPECT_EQ(parsed.options->clock, -5);
    EXPECT_EQ(parsed.options->frames, 9);
}

}  // namespace
