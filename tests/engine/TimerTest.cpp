/*
 * Checks when node timers fire as the Director steps frames. every() repeats, after() fires once,
 * and a name identifies a timer on its node. Most tests schedule a timer, run a frame that arms it
 * without counting towards its wait, then advance and look at the calls. Due times do not depend
 * on frame length: a late frame makes several calls, in the order they fell due.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "tests/support/StageFixture.h"

namespace engine {
namespace {

class TimerTest : public StageFixture {};

TEST_F(TimerTest, CallbackReceivesItsIntervalAndCatchesUpInALateFrame) {
    std::vector<float> calls;
    scene().every(0.05f, "tick", [&](float dt) { calls.push_back(dt); });
    frames(1);  // the frame in which it is scheduled does not count
    EXPECT_TRUE(calls.empty());

    Director::instance().setFrameInterval(0.2f);
    // A 0.2 s frame holds four intervals of 0.05 s. The argument is the interval, not the frame's
    // length.
    frames(1);
    ASSERT_EQ(calls.size(), 4u);
    for (float dt : calls) EXPECT_FLOAT_EQ(dt, 0.05f);
}

TEST_F(TimerTest, DueCallbacksOfOneNodeRunInSchedulingOrder) {
    std::string order;
    scene().every(0.1f, "b", [&](float) { order += 'b'; });
    scene().every(0.1f, "a", [&](float) { order += 'a'; });
    scene().every(0.1f, "c", [&](float) { order += 'c'; });
    frames(1);
    advance(0.1f);
    EXPECT_EQ(order, "bac");
}

TEST_F(TimerTest, SchedulingAgainRestartsThatTimerWithTheNewInterval) {
    int calls = 0;
    scene().every(1.0f, "tick", [&](float) { ++calls; });
    advance(0.9f);
    // The 0.9 s already waited is dropped; otherwise the old 1.0 s would be reached within the
    // next 0.45 s. The new timer passes 0.5 s at 0.45 + 0.1.
    scene().every(0.5f, "tick", [&](float) { ++calls; });
    advance(0.45f);
    EXPECT_EQ(calls, 0);
    advance(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, UnschedulingFromInsideTheCallbackStopsAtOnce) {
    int calls = 0;
    scene().every(0.05f, "tick", [&](float) {
        ++calls;
        scene().stopTimer("tick");
    });
    // Half a second would owe ten calls, so a count of one proves that the rest are dropped within
    // the frame.
    Director::instance().setFrameInterval(0.5f);
    frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scene().hasTimer("tick"));
}

TEST_F(TimerTest, OnceRunsOnceAndMayScheduleItselfAgain) {
    int calls = 0;
    // Captured by reference, so it must outlive the timers. Each run schedules the next one 0.1 s
    // later, until three have been made.
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) scene().after(0.1f, "once", again);
    };
    scene().after(0.1f, "once", again);
    advance(1.0f);
    EXPECT_EQ(calls, 3);
}

TEST_F(TimerTest, TimerScheduledFromACallbackCountsFromTheNextFrame) {
    // Scheduled while the timers run, on this node or one already stepped: only that frame is lost.
    Director::instance().setFrameInterval(0.1f);
    auto& director = Director::instance();
    std::vector<unsigned long long> chain;
    std::vector<unsigned long long> restarted;
    std::vector<unsigned long long> fromAnother;
    auto other = Node::create();
    Node* later = scene().add(other);
    std::function<void(float)> link = [&](float) {
        chain.push_back(director.frameCount());
        if (chain.size() < 3) scene().after(0.1f, "chain", link);
    };
    scene().after(0.1f, "chain", link);
    // The callback replaces its own timer: it fires in frame 2, and 0.2 s then spans two frames,
    // giving 4 and 6.
    scene().every(0.1f, "restart", [&](float) {
        restarted.push_back(director.frameCount());
        scene().every(0.2f, "restart", [&](float) { restarted.push_back(director.frameCount()); });
    });
    // The child's timer fires in frame 2, after the scene has been stepped, and the scene timer it
    // schedules fires in frame 3.
    later->after(0.1f, "kick", [&](float) {
        scene().after(0.1f, "late", [&](float) { fromAnother.push_back(director.frameCount()); });
    });
    frames(7);
    EXPECT_EQ(chain, (std::vector<unsigned long long>{2, 3, 4}));
    EXPECT_EQ(restarted, (std::vector<unsigned long long>{2, 4, 6}));
    EXPECT_EQ(fromAnother, (std::vector<unsigned long long>{3}));
}

// The frame of each call of a timer scheduled before frame 1, which only arms it: call k is
// due k x interval after frame 1, on the first frame that reaches it.
TEST_F(TimerTest, WholeFrameWaitsFireOnTheirFrameForTenMinutes) {
    struct Case {
        float interval;
        unsigned long long firstFrame;
    };
    // firstFrame is 1 plus the interval in sixtieths, rounded up: 0.12 s is 7.2 frames, so 8 after
    // the arming frame, which is frame 9.
    const Case cases[] = {{0.05f, 4}, {0.12f, 9},  {0.15f, 10}, {0.75f, 46}, {1.0f, 61},
                          {1.5f, 91}, {2.0f, 121}, {2.5f, 151}, {3.0f, 181}};
    auto& director = Director::instance();
    std::vector<std::vector<unsigned long long>> fired(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        scene().every(cases[i].interval, "t" + std::to_string(i),
                      [&fired, &director, i](float) { fired[i].push_back(director.frameCount()); });
    }
    constexpr int kTenMinutes = 60 * 60 * 10;
    frames(kTenMinutes + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].interval);
        ASSERT_FALSE(fired[i].empty());
        EXPECT_EQ(fired[i].front(), cases[i].firstFrame);
        // Sixtieths of a second per interval, as a fraction: call k falls on frame 1 + ceil(k x n /
        // d).
        const long long n = std::lround(cases[i].interval * 6000), d = 100;
        for (std::size_t k = 1; k <= fired[i].size(); ++k) {
            // Adding d - 1 rounds the division up, and whole numbers avoid drift. For 0.12 s, n is
            // 720: call 1 gives 819 / 100 = 8, and call 5 gives 3699 / 100 = 36, an exact hit.
            const long long due = (static_cast<long long>(k) * n + d - 1) / d;
            ASSERT_EQ(fired[i][k - 1], static_cast<unsigned long long>(1 + due)) << "call " << k;
        }
        EXPECT_EQ(fired[i].size(), static_cast<std::size_t>(kTenMinutes * d / n));
    }
}

// Two count-ups on one node, 0.12 s and 0.15 s apart: the calls' order is the same whatever the
// frame rate, since a late frame runs its due calls in the order they fell due.
TEST_F(TimerTest, LateFrameInterleavesOneNodesCallsByDueTime) {
    const auto callOrder = [this](float frameSeconds) {
        Director::instance().reset();
        Director::instance().run(Scene::create());
        frames(1);
        Director::instance().setFrameInterval(frameSeconds);
        std::string order;
        scene().every(0.12f, "long", [&order](float) { order += 'L'; });
        scene().every(0.15f, "back", [&order](float) { order += 'B'; });
        frames(1);
        advance(6.0f);
        return order.substr(0, 60);
    };
    const std::string smooth = callOrder(1.0f / 60);
    // Calls fall due at 0.12, 0.15, 0.24, 0.30, 0.36, 0.45 and 0.48 s. Both are due at 0.60 s,
    // where the timer scheduled first goes first.
    EXPECT_EQ(smooth.substr(0, 9), "LBLBLBLLB");
    EXPECT_EQ(callOrder(0.25f), smooth);
}

TEST_F(TimerTest, TimerStoppedAndScheduledAgainInOneFrameQueuesBehindTheOthers) {
    std::string order;
    const auto timer = [&order](char name) { return [&order, name](float) { order += name; }; };
    Node* other = scene().add(Node::create());
    other->after(0.05f, "kick", [&](float) {
        scene().every(0.1f, "a", timer('a'));
        scene().every(0.1f, "b", timer('b'));
        // Stopping gives up the place in the queue; scheduling again puts a behind b, although
        // both are due together.
        scene().stopTimer("a");
        scene().every(0.1f, "a", timer('a'));
    });
    advance(0.05f);
    frames(1);
    advance(0.1f);
    EXPECT_EQ(order, "ba");
}

TEST_F(TimerTest, NodeRemovedByItsOwnTimerRunsNoMoreCallsThatFrame) {
    int first = 0;
    int second = 0;
    Node* node = scene().add(Node::create());
    node->every(0.05f, "first", [&](float) {
        ++first;
        node->removeFromParent();
    });
    node->every(0.05f, "second", [&](float) { ++second; });
    frames(1);
    // Both timers would owe ten calls in this frame. Removing the node in the very first call
    // cancels the rest, those of the other timer included.
    Director::instance().setFrameInterval(0.5f);
    frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(TimerTest, TimersWaitForTheStageAndDieWithTheirNode) {
    int calls = 0;
    auto node = Node::create();
    node->every(0.05f, "tick", [&](float) { ++calls; });
    advance(0.5f);
    EXPECT_EQ(calls, 0);  // not on stage yet

    Node* raw = scene().add(node);
    // With this reference gone the scene keeps the node alive, so raw must not be used after
    // removeFromParent.
    node.reset();
    advance(0.2f);
    EXPECT_GT(calls, 0);

    const int before = calls;
    raw->removeFromParent();
    advance(0.5f);
    EXPECT_EQ(calls, before);
}

// A scene entering at the end of a frame schedules its timers in that frame, so the next frame
// already counts (the splash's one-second delay is 60 frames).
class EnteringScene : public Scene {
  public:
    explicit EnteringScene(int& calls) : calls_(calls) {}
    void onEnter() override {
        Scene::onEnter();
        after(0.05f, "later", [this](float) { ++calls_; });
    }

  private:
    int& calls_;
};

TEST_F(TimerTest, TimerScheduledWhenASceneEntersCountsFromTheNextFrame) {
    int calls = 0;
    Director::instance().replace(std::make_shared<EnteringScene>(calls));
    // The replacement takes place in this frame. 0.05 s is then three frames, so two pass without
    // a call and the third makes it.
    frames(1);
    frames(2);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, ReplacedSceneTakesItsTimersWithIt) {
    int calls = 0;
    scene().every(0.05f, "tick", [&](float) { ++calls; });
    Director::instance().replace(Scene::create());
    // The old scene leaves in this frame; over the next second its timer would have made about
    // twenty calls.
    frames(1);
    advance(1.0f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
