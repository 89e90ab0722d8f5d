#include <gtest/gtest.h>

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
    scene().schedule(
        "tick", [&](float dt) { calls.push_back(dt); }, 0.05f);
    frames(1);  // the frame in which it is scheduled does not count
    EXPECT_TRUE(calls.empty());

    Director::instance().setFrameInterval(0.2f);
    frames(1);
    ASSERT_EQ(calls.size(), 4u);
    for (float dt : calls) EXPECT_FLOAT_EQ(dt, 0.05f);
}

TEST_F(TimerTest, DueCallbacksOfOneNodeRunInSchedulingOrder) {
    std::string order;
    scene().schedule(
        "b", [&](float) { order += 'b'; }, 0.1f);
    scene().schedule(
        "a", [&](float) { order += 'a'; }, 0.1f);
    scene().schedule(
        "c", [&](float) { order += 'c'; }, 0.1f);
    frames(1);
    advance(0.1f);
    EXPECT_EQ(order, "bac");
}

TEST_F(TimerTest, SchedulingAgainRestartsThatTimerWithTheNewInterval) {
    int calls = 0;
    scene().schedule(
        "tick", [&](float) { ++calls; }, 1.0f);
    advance(0.9f);
    scene().schedule(
        "tick", [&](float) { ++calls; }, 0.5f);
    advance(0.45f);
    EXPECT_EQ(calls, 0);
    advance(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, UnschedulingFromInsideTheCallbackStopsAtOnce) {
    int calls = 0;
    scene().schedule(
        "tick",
        [&](float) {
            ++calls;
            scene().unschedule("tick");
        },
        0.05f);
    Director::instance().setFrameInterval(0.5f);
    frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scene().isScheduled("tick"));
}

TEST_F(TimerTest, OnceRunsOnceAndMayScheduleItselfAgain) {
    int calls = 0;
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) scene().scheduleOnce("once", again, 0.1f);
    };
    scene().scheduleOnce("once", again, 0.1f);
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
        if (chain.size() < 3) scene().scheduleOnce("chain", link, 0.1f);
    };
    scene().scheduleOnce("chain", link, 0.1f);
    scene().schedule(
        "restart",
        [&](float) {
            restarted.push_back(director.frameCount());
            scene().schedule(
                "restart", [&](float) { restarted.push_back(director.frameCount()); }, 0.2f);
        },
        0.1f);
    later->scheduleOnce(
        "kick",
        [&](float) {
            scene().scheduleOnce(
                "late", [&](float) { fromAnother.push_back(director.frameCount()); }, 0.1f);
        },
        0.1f);
    frames(7);
    EXPECT_EQ(chain, (std::vector<unsigned long long>{2, 3, 4}));
    EXPECT_EQ(restarted, (std::vector<unsigned long long>{2, 4, 6}));
    EXPECT_EQ(fromAnother, (std::vector<unsigned long long>{3}));
}

TEST_F(TimerTest, TimersWaitForTheStageAndDieWithTheirNode) {
    int calls = 0;
    auto node = Node::create();
    node->schedule(
        "tick", [&](float) { ++calls; }, 0.05f);
    advance(0.5f);
    EXPECT_EQ(calls, 0);  // not on stage yet

    Node* raw = scene().add(node);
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
        scheduleOnce(
            "later", [this](float) { ++calls_; }, 0.05f);
    }

  private:
    int& calls_;
};

TEST_F(TimerTest, TimerScheduledWhenASceneEntersCountsFromTheNextFrame) {
    int calls = 0;
    Director::instance().replaceScene(std::make_shared<EnteringScene>(calls));
    frames(1);
    frames(2);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, ReplacedSceneTakesItsTimersWithIt) {
    int calls = 0;
    scene().schedule(
        "tick", [&](float) { ++calls; }, 0.05f);
    Director::instance().replaceScene(Scene::create());
    frames(1);
    advance(1.0f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
