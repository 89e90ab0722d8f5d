/*
 * Tests the bridge between the game and its host platform. The game calls host methods registered
 * under a class, a name and a signature, and the host answers through a single callback. That
 * answer may come from inside the call or from other threads. The bridge is a singleton, so the
 * fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/host/HostBridge.h"

namespace engine {
namespace {

constexpr const char* kActivity = "org/quorvendale/game/AppActivity";

class HostBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bridge.reset();
        Log::setEchoToStderr(false);
        Log::clear();
    }
    void TearDown() override {
        bridge.reset();
        Log::setEchoToStderr(true);
    }
    HostBridge& bridge = HostBridge::instance();
};

TEST_F(HostBridgeTest, CallsOnlyTheExactRegisteredMethod) {
    int shown = 0;
    bridge.registerStaticMethod(kActivity, "showAd", "()V", [&shown] { ++shown; });
    EXPECT_TRUE(bridge.callStatic(kActivity, "showAd", "()V"));
    EXPECT_EQ(shown, 1);

    // Each of the three calls differs from the registered method in one part: signature, name,
    // then class.
    EXPECT_FALSE(bridge.callStatic(kActivity, "showAd", "(I)V"));
    EXPECT_FALSE(bridge.callStatic(kActivity, "hideAd", "()V"));
    EXPECT_FALSE(bridge.callStatic("other/Activity", "showAd", "()V"));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Log::contains("no host method org/quorvendale/game/AppActivity.hideAd()V"));
}

TEST_F(HostBridgeTest, HostMayAnswerAtOnceFromInsideTheCall) {
    std::atomic<int> rearmed{0};
    bridge.setCallback([&rearmed] { rearmed.store(1); });
    // The answer arrives while callStatic is still running, so the bridge can't hold a plain lock
    // across the host's method that deliverCallback also needs.
    bridge.registerStaticMethod(kActivity, "showAd", "()V", [this] { bridge.deliverCallback(); });
    EXPECT_TRUE(bridge.callStatic(kActivity, "showAd", "()V"));
    EXPECT_EQ(rearmed.load(), 1);
}

TEST_F(HostBridgeTest, CallbackArrivesFromOtherThreads) {
    // With no callback set there is nobody to tell, and the result says so.
    EXPECT_FALSE(bridge.deliverCallback());
    std::atomic<int> deliveries{0};
    bridge.setCallback([&deliveries] { deliveries.fetch_add(1); });
    std::vector<std::thread> hosts;
    for (int i = 0; i < 4; ++i) {
        hosts.emplace_back([this] {
            for (int j = 0; j < 50; ++j) bridge.deliverCallback();
        });
    }
    // Joined before the count is read: 4 threads times 50 deliveries make 200, with none lost.
    for (std::thread& host : hosts) host.join();
    EXPECT_EQ(deliveries.load(), 200);
}

}  // namespace
}  // namespace engine
