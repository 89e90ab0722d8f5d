/*
 * Exercises the two text readers of the desktop build. parseScript turns script text into numbered
 * lines of words, and parseOptions turns command-line words into a settings value. Both get
 * literals and are judged by what they return, so no window or script file is needed. A bad script
 * shows as a non-empty error, bad options as an absent value.
 */
#include <gtest/gtest.h>

#include "desktop/Options.h"
#include "desktop/Script.h"

namespace {

TEST(ScriptTest, SplitsCommandsQuotedTextsAndComments) {
    const auto script = parseScript(
        "# a comment line\n"
        "\n"
        "tap 100 200   # tap the button\n"
        "expect-text \"确  定\"\n"
        "expect-text \"say \\\"hi\\\" # not a comment\"\n");
    ASSERT_TRUE(script.error.empty());
    // Fatal, because the checks below index into the three lines.
    ASSERT_EQ(script.lines.size(), 3u);
    EXPECT_EQ(script.lines[0].number, 3);
    EXPECT_EQ(script.lines[0].words, (std::vector<std::string>{"tap", "100", "200"}));
    EXPECT_EQ(script.lines[1].words[1], "确  定");
    // Inside quotes a hash is ordinary text and a backslash keeps the next quote from closing the
    // word.
    EXPECT_EQ(script.lines[2].words[1], "say \"hi\" # not a comment");
}

TEST(ScriptTest, UnclosedQuoteIsAnErrorNamingTheLine) {
    const auto script = parseScript("wait 1\nexpect-text \"open\n");
    EXPECT_EQ(script.error, "line 2: unclosed quote");
}

TEST(OptionsTest, ReadsEveryOptionAndRejectsBadOnes) {
    const auto parsed = parseOptions({"--headless", "--data-dir", "/tmp/d", "--clock", "42",
                                      "--frame-size", "768x1024", "--script", "s.qvs", "--frames",
                                      "30", "--tap", "621,800", "--frame-stats"});
    ASSERT_TRUE(parsed.options);
    EXPECT_TRUE(parsed.options->headless);
    EXPECT_TRUE(parsed.options->frameStats);
    EXPECT_FALSE(parseOptions({"--headless"}).options->frameStats);
    EXPECT_EQ(parsed.options->clock, 42);
    EXPECT_EQ(parsed.options->frameSize, (engine::Size{768, 1024}));
    EXPECT_EQ(*parsed.options->script, "s.qvs");
    EXPECT_EQ(parsed.options->frames, 30);
    EXPECT_EQ(parsed.options->tap, (engine::Point{621, 800}));

    // Each entry is one complete command line with one thing wrong: an unreadable or incomplete
    // value, a zero, an unknown name, or a missing value.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--clock", "soon"},
                                                                 {"--frame-size", "768"},
                                                                 {"--frame-size", "0x10"},
                                                                 {"--frames", "0"},
                                                                 {"--tap", "621"},
                                                                 {"--bogus"},
                                                                 {"--script"}}) {
        EXPECT_FALSE(parseOptions(bad).options) << bad.front();
    }
}

}  // namespace
