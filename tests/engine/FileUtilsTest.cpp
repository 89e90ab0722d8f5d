/*
 * Checks how asset names become files, where the writable folder lies and how reads report
 * failure. The fixture builds a small tree in the temporary folder with two asset roots and one
 * file outside them, then points the FileUtils singleton at the roots. Lookups try the roots in
 * order, after names that are absolute, empty or contain a parent step have been refused.
 * ScopedEnv lets the writable path tests change environment variables and puts them back at the
 * end of a block.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Restores an environment variable when the test ends.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the text getenv returns may change once the variable is
        // set again.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value means the variable should be absent during the test.
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist before, which differs from being set
        // to an empty text.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Kept as a bare pointer, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::clear();
        // Process id and test name keep parallel runs out of each other's folders.
        base = fs::temp_directory_path() /
               ("qv-files-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        writeFile(base / "real" / "Scene_Room" / "bg.png", "real");
        // The same name in both roots with different text shows which root answered.
        writeFile(base / "standins" / "Scene_Room" / "bg.png", "stand-in");
        writeFile(base / "standins" / "fonts" / "a.ttc", "font");
        writeFile(base / "outside.txt", "secret");
        files().setAssetRoots({base / "real", base / "standins"});
    }
    void TearDown() override {
        files().reset();
        fs::remove_all(base);
        Log::setEchoToStderr(true);
    }

    static FileUtils& files() { return FileUtils::instance(); }
    static void writeFile(const fs::path& path, std::string_view text) {
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk when the
        // function returns.
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path base;
};

TEST_F(FileUtilsTest, FirstRootWithTheFileWins) {
    EXPECT_EQ(files().resolveAsset("Scene_Room/bg.png"), base / "real" / "Scene_Room" / "bg.png");
    // Missing from the first root, so the second one supplies it.
    EXPECT_EQ(files().readAsset("fonts/a.ttc"), "font");
    EXPECT_EQ(files().readAsset("./Scene_Room/bg.png"), "real");
    EXPECT_FALSE(files().resolveAsset("Scene_Room"));  // a folder is not an asset
    EXPECT_FALSE(files().readAsset("Scene_Room/missing.png"));
    EXPECT_TRUE(Log::contains("asset not found: Scene_Room/missing.png"));
}

TEST_F(FileUtilsTest, PathsFromDataStayInsideTheRoots) {
    const std::string outside = (base / "outside.txt").string();
    // Any parent step is refused, even a/../fonts/a.ttc, which would end inside a root. The last
    // path is built with its length, 11 + 1 + 1 = 13, so that the NUL and what follows stay in the
    // string; cut at the NUL it would name an existing font.
    const struct {
        std::string path;
        const char* reason;
    } refused[] = {
        {outside, "absolute"},
        {"../outside.txt", "steps out with .."},
        {"Scene_Room/../../outside.txt", "steps out with .."},
        {"a/../fonts/a.ttc", "steps out with .."},
        {"fonts/..", "steps out with .."},
        {"..", "steps out with .."},
        {"", "empty"},
        {std::string("fonts/a.ttc\0x", 13), "contains a NUL byte"},
    };
    for (const auto& c : refused) {
        // Emptied for each case so that the matched reason can't come from an earlier one.
        Log::clear();
        EXPECT_FALSE(files().resolveAsset(c.path)) << c.path;
        EXPECT_FALSE(files().readAsset(c.path)) << c.path;
        EXPECT_TRUE(Log::contains(std::string("refused asset path")));
        EXPECT_TRUE(Log::contains(c.reason)) << c.path;
    }
    // Dots inside a name are not a step out.
    writeFile(base / "standins" / "a..b" / "...", "dots");
    EXPECT_EQ(files().readAsset("a..b/..."), "dots");
}

TEST_F(FileUtilsTest, WritablePathFollowsTheEnvironmentAndIsCreated) {
    {
        // The temporary path may vanish after this line, since setenv copies the value.
        const ScopedEnv dataHome("XDG_DATA_HOME", (base / "xdg").c_str());
        // Reset after the variable is set, so that the path is worked out again under the new
        // environment.
        files().reset();
        EXPECT_EQ(files().writablePath(), base / "xdg" / "quorvendale");
        EXPECT_TRUE(fs::is_directory(base / "xdg" / "quorvendale"));
    }
    {
        // A relative value doesn't count, so the path falls back to .local/share under HOME.
        const ScopedEnv relative("XDG_DATA_HOME", "relative/ignored");
        const ScopedEnv home("HOME", (base / "home").c_str());
        files().reset();
        EXPECT_EQ(files().writablePath(), base / "home" / ".local" / "share" / "quorvendale");
    }
    files().setWritablePath(base / "given");
    EXPECT_EQ(files().writablePath(), base / "given");
    EXPECT_TRUE(fs::is_directory(base / "given"));
}

TEST_F(FileUtilsTest, ReadBytesReportsWhy) {
    std::string reason;
    EXPECT_FALSE(FileUtils::readBytes(base / "nothing", &reason));
    EXPECT_EQ(reason, "no such file");
    EXPECT_EQ(FileUtils::readBytes(base / "outside.txt"), "secret");
    EXPECT_TRUE(FileUtils::fileExists(base / "outside.txt"));
    // A folder exists but is not a file.
    EXPECT_FALSE(FileUtils::fileExists(base));
}

}  // namespace
}  // namespace engine
