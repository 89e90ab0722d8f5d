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
    scene().every(0.05f, "tick", [&](float dt) { calls.push_back(dt); });
    frames(1);  // the frame in which it is scheduled does not count
    EXPECT_TRUE(calls.empty());

    Director::instance().setFrameInterval(0.2f);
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
    Director::instance().setFrameInterval(0.5f);
    frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scene().hasTimer("tick"));
}

TEST_F(TimerTest, OnceRunsOnceAndMayScheduleItselfAgain) {
    int calls = 0;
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
    scene().every(0.1f, "restart", [&](float) {
        restarted.push_back(director.frameCount());
        scene().every(0.2f, "restart", [&](float) { restarted.push_back(director.frameCount()); });
    });
    later->after(0.1f, "kick", [&](float) {
        scene().after(0.1f, "late", [&](float) { fromAnother.push_back(director.frameCount()); });
    });
    frames(7);
    EXPECT_EQ(chain, (std::vector<unsigned long long>{2, 3, 4}));
    EXPECT_EQ(restarted, (std::vector<unsigned long long>{2, 4, 6}));
    EXPECT_EQ(fromAnother, (std::vector<unsigned long long>{3}));
}

TEST_F(TimerTest, TimersWaitForTheStageAndDieWithTheirNode) {
    int calls = 0;
    auto node = Node::create();
    node->every(0.05f, "tick", [&](float) { ++calls; });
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
        after(0.05f, "later", [this](float) { ++calls_; });
    }

  private:
    int& calls_;
};

TEST_F(TimerTest, TimerScheduledWhenASceneEntersCountsFromTheNextFrame) {
    int calls = 0;
    Director::instance().replace(std::make_shared<EnteringScene>(calls));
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
    frames(1);
    advance(1.0f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
