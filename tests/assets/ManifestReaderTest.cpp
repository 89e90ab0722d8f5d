/*
 * Checks how manifest text becomes entries, errors and conflicts, with nothing read but strings
 * and a small temporary folder. Single texts go through an in-memory stream, and the tests then
 * look at the parsed fields and at the output and frame names derived from them. Refused lines are
 * run one per parameterized case, each behind a good line. The folder test writes its own files
 * and checks how repeated outputs are merged across them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/standins/Manifest.h"

namespace {

// The name passed here is what the reader puts before the line number, hence the "test.txt:2" the
// tests expect. Errors stay in the returned manifest for the caller to check.
standins::Manifest readText(const std::string& text) {
    std::istringstream in(text);
    standins::Manifest manifest;
    standins::readManifestText(in, "test.txt", manifest);
    return manifest;
}

TEST(ManifestReaderTest, ReadsEveryKindWithItsFields) {
    auto manifest = readText(
        "# a comment line\n"
        "picture Load_Scene/black.png 1242 2688 black   # trailing comment\n"
        "\n"
        "skeleton effect_jinbi3/effect_jinbi3 600 600 small,big\n"
        "sheet effect_fire/effect_fire.plist effect_fire/effect_fire.png effect_fire%d.png 0 10 90 "
        "120 clear-top=40\n"
        "sound Sound/FirstScene.mp3\n"
        "font fonts/GenSenRounded-B.ttc NotoSansCJK-Bold.ttc\n"
        "picture KTV_Scene/KTV_bg_night.png 1242 2688 clear-top=337 grey\n");
    // The message is evaluated only when the assertion fails, so front() is never called on an
    // empty list.
    ASSERT_TRUE(manifest.errors.empty()) << manifest.errors.front();
    // The comment line and the blank line give no entry. This must stop the test on a mismatch,
    // since the indexes below go up to 5.
    ASSERT_EQ(manifest.entries.size(), 6u);

    const auto& black = manifest.entries[0];
    EXPECT_EQ(black.look, standins::PictureLook::Black);
    EXPECT_EQ(black.where, "test.txt:2");
    // The kept line ends before the spaces that lead to the trailing comment.
    EXPECT_EQ(black.line, "picture Load_Scene/black.png 1242 2688 black");

    const auto& skeleton = manifest.entries[1];
    EXPECT_EQ(standins::outputsOf(skeleton),
              (std::vector<std::string>{"effect_jinbi3/effect_jinbi3.json",
                                        "effect_jinbi3/effect_jinbi3.atlas",
                                        "effect_jinbi3/effect_jinbi3.png"}));
    EXPECT_EQ(skeleton.animations, (std::vector<std::string>{"small", "big"}));

    auto frames = standins::frameNames(manifest.entries[2]);
    // Both ends of the range belong to it, so 0 to 10 gives 11 names, with numbers not padded.
    ASSERT_EQ(frames.size(), 11u);
    EXPECT_EQ(frames.front(), "effect_fire0.png");
    EXPECT_EQ(frames.back(), "effect_fire10.png");
    EXPECT_EQ(manifest.entries[2].clearTop, 40);

    EXPECT_EQ(manifest.entries[4].systemFont, "NotoSansCJK-Bold.ttc");

    const auto& overTheBar = manifest.entries[5];
    // Here the band comes before the look, and both are still read. A picture without a band has
    // 0.
    EXPECT_EQ(overTheBar.clearTop, 337);
    EXPECT_EQ(overTheBar.look, standins::PictureLook::Grey);
    EXPECT_EQ(black.clearTop, 0);
}

// The reason only names the test case; it is not compared with the reader's message.
struct BadLine {
    const char* line;
    const char* reason;
};

class ManifestReaderBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ManifestReaderBadLineTest, IsReportedWithItsPlaceAndSkipped) {
    auto manifest = readText(std::string("sound Sound/a.mp3\n") + GetParam().line + "\n");
    ASSERT_EQ(manifest.entries.size(), 1u);
    ASSERT_EQ(manifest.errors.size(), 1u);
    EXPECT_NE(manifest.errors[0].find("test.txt:2"), std::string::npos) << manifest.errors[0];
}

// A band equal to the height is already refused: 10 on a picture 10 high, 8 on frames 8 high.
INSTANTIATE_TEST_SUITE_P(
    Lines, ManifestReaderBadLineTest,
    ::testing::Values(BadLine{"picture ../outside.png 10 10", "leaves the asset root"},
                      BadLine{"picture /etc/passwd.png 10 10", "absolute"},
                      BadLine{"picture a//b.png 10 10", "empty part"},
                      BadLine{"sound Sound/a b.mp3", "too many fields"},
                      BadLine{"picture a/b.png 0 10", "no width"},
                      BadLine{"picture a/b.png 10 99999", "too tall"},
                      BadLine{"picture a/b.png 10 x10", "not a number"},
                      BadLine{"picture a/b.png 10 10 shiny", "unknown look"},
                      BadLine{"picture a/b.png 10 10 grey black", "two looks"},
                      BadLine{"picture a/b.png 10 10 clear-top=10", "band as tall as the picture"},
                      BadLine{"picture a/b.png 10 10 clear-top=2 clear-top=3", "two bands"},
                      BadLine{"picture a/b.png 10 10 clear-top=", "band without rows"},
                      BadLine{"skeleton a/b 10 10 stand,,walk", "empty animation"},
                      BadLine{"sheet a/s.plist a/s.png f%s.png 0 3 8 8", "not a number mark"},
                      BadLine{"sheet a/s.plist a/s.png f%d%d.png 0 3 8 8", "two marks"},
                      BadLine{"sheet a/s.plist a/s.png f.png 0 3 8 8", "no mark"},
                      BadLine{"sheet a/s.plist a/s.png f%d.png 3 1 8 8", "range backwards"},
                      BadLine{"sheet a/s.plist ../s.png f%d.png 0 3 8 8", "picture outside"},
                      BadLine{"sheet a/s.plist a/s.png f%d.png 0 3 8 8 clear-top=8",
                              "band as tall "
                              "as a frame"},
                      BadLine{"sheet a/s.plist a/s.png f%d.png 0 3 8 8 grey", "sheet look"},
                      BadLine{"font fonts/a.ttc ../../etc/a.ttc", "font outside its folder"},
                      BadLine{"movie a/b.mp4", "unknown kind"}),
    [](const auto& info) {
        // GoogleTest wants unique names of letters, digits and underscores: "no width" becomes
        // "no_width". Two reasons must therefore differ in more than punctuation.
        std::string name = info.param.reason;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(ManifestReaderTest, FolderKeepsOneEntryPerOutputAndReportsDifferingRepeats) {
    // The process id keeps test processes running side by side out of each other's folder.
    auto folder =
        std::filesystem::temp_directory_path() / ("qv-manifest-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Each temporary stream closes at the end of its statement, so the text is on disk before the
    // folder is read.
    std::ofstream(folder / "a.txt") << "picture x/p.png 10 10\npicture x/q.png 10 10\n";
    // The p.png line repeats the first file's exactly and is dropped silently; q.png differs in
    // size and makes the one conflict.
    std::ofstream(folder / "b.txt") << "picture x/p.png 10 10\npicture x/q.png 20 20\n";
    // Were this file read too, r.png would be a third entry.
    std::ofstream(folder / "notes.md") << "picture x/r.png 10 10\n";

    auto manifest = standins::readManifestFolder(folder);
    // Removed before the assertions, because a failing ASSERT returns at once and would leave the
    // folder behind.
    std::filesystem::remove_all(folder);

    ASSERT_EQ(manifest.entries.size(), 2u);
    EXPECT_EQ(manifest.entries[1].width, 10) << "the first file read wins";
    ASSERT_EQ(manifest.conflicts.size(), 1u);
    // The conflict names the later line, the one that lost, and is kept apart from the errors.
    EXPECT_NE(manifest.conflicts[0].find("b.txt:2"), std::string::npos) << manifest.conflicts[0];
    EXPECT_TRUE(manifest.errors.empty());
}

}  // namespace
