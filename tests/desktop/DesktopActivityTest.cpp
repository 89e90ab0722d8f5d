/*
 * Calls "showAd" on DesktopActivity through the HostBridge singleton and watches for the game's
 * callback, which arrives later on another thread. The fixture resets the bridge before and after
 * a test, because it is shared by the whole process, and installs a callback that records its
 * thread and counts up. The tests then poll that count from their own thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "desktop/DesktopActivity.h"
#include "engine/base/Log.h"
#include "engine/host/HostBridge.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;

constexpr auto kShortAdvertisement = 30ms;
// Only a bound so a lost callback fails instead of hanging.
constexpr auto kPatience = 5s;

class DesktopActivityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::HostBridge::instance().reset();
        engine::Log::setEchoToStderr(false);
        engine::HostBridge::instance().setCallback([this] {
            // Stored before the count goes up, so a test that has seen the count also finds a
            // thread id here.
            callbackThread = std::this_thread::get_id();
            ++callbacks;
        });
    }
    void TearDown() override {
        engine::HostBridge::instance().reset();
        engine::Log::setEchoToStderr(true);
    }
    bool showAd() {
        return engine::HostBridge::instance().callStatic(DesktopActivity::kClassPath, "showAd",
                                                         "()V");
    }
    // Polls once a millisecond and returns false when the time runs out, so the caller's assertion
    // fails.
    bool waitForCallbacks(int count) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (callbacks < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        return callbacks >= count;
    }

    std::atomic<int> callbacks{0};
    std::atomic<std::thread::id> callbackThread;
};

TEST_F(DesktopActivityTest, CallsTheGameBackFromItsOwnThreadAfterTheAdvertisement) {
    DesktopActivity activity(kShortAdvertisement);
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(showAd());
    EXPECT_EQ(callbacks, 0) << "the call returns before the advertisement is over";
    // Asked again straight after the first request: two requests must bring two callbacks.
    ASSERT_TRUE(showAd());
    ASSERT_TRUE(waitForCallbacks(2));
    EXPECT_GE(std::chrono::steady_clock::now() - asked, kShortAdvertisement);
    EXPECT_NE(callbackThread.load(), std::this_thread::get_id());
}

TEST_F(DesktopActivityTest, GoneActivityOffersNothingAndDropsPendingCallbacks) {
    {
        // An hour cannot pass within the test, so the end of this block shows that the destructor
        // drops the request instead of waiting for it.
        DesktopActivity activity(1h);
        ASSERT_TRUE(showAd());
    }
    EXPECT_FALSE(showAd());
    EXPECT_EQ(callbacks, 0);
}

}  // namespace
}  // namespace desktop
