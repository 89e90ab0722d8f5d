/*
 * Checks the engine's process-wide log, from formatting through keeping lines to searching them.
 * Text goes in through log() and comes back in order from Log::lines(). Because kept lines outlast
 * a test, the fixture clears them before and after each one and turns off the echo to stderr in
 * between.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::clear();
    }
    void TearDown() override {
        Log::clear();
        Log::setEchoToStderr(true);
    }
};

TEST_F(LogTest, DataIsAnArgumentNotAFormat) {
    // The argument itself holds conversion specifiers. Read as a format, "%n" would write through
    // a pointer that was never passed.
    const std::string fromData = "%s%n%x 已找到";
    log("loadint %d", 3);
    log("name %s", fromData.c_str());
    const std::vector<std::string> lines = Log::lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "loadint 3");
    EXPECT_EQ(lines[1], "name %s%n%x 已找到");
    EXPECT_TRUE(Log::contains("已找到"));
    EXPECT_FALSE(Log::contains("absent"));
}

TEST_F(LogTest, KeepsLongLinesWhole) {
    const std::string longText(5000, 'x');
    log("%s|", longText.c_str());
    EXPECT_EQ(Log::lines().at(0), longText + "|");
}

TEST_F(LogTest, DropsOldestBeyondTheCap) {
    for (std::size_t i = 0; i < Log::kMaxKeptLines + 5; ++i) log("line %zu", i);
    const std::vector<std::string> lines = Log::lines();
    ASSERT_EQ(lines.size(), Log::kMaxKeptLines);
    EXPECT_EQ(lines.front(), "line 5");
}

TEST_F(LogTest, LinesFromSeveralThreadsArriveWhole) {
    constexpr int kThreads = 8;
    constexpr int kLinesEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i) log("thread %d line %d", t, i);
        });
    }
    // All threads must be done before the lines are read, or the count could fall short of 8 * 200
    // = 1600.
    for (std::thread& thread : threads) thread.join();

    const std::vector<std::string> lines = Log::lines();
    const std::set<std::string> distinct(lines.begin(), lines.end());
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesEach));
    EXPECT_EQ(distinct.size(), lines.size());
    EXPECT_TRUE(Log::contains("thread 7 line 199"));
}

}  // namespace
}  // namespace engine
