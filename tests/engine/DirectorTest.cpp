/*
 * Pins down how the director runs a frame and changes scenes. A requested scene waits until the
 * current frame ends, so code that asks for a change still finishes in the old scene. Within a
 * frame, touches come first, then loads, actions and timers. Other tests cover the fade between
 * scenes, stopping the loop and turning window pixels into design points. Time moves through the
 * stage fixture's frames() and advance().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/FadeTransition.h"
#include "engine/graphics/TextureCache.h"
#include "engine/input/Touch.h"
#include "tests/support/StageFixture.h"

namespace engine {
namespace {

class DirectorTest : public StageFixture {};

TEST_F(DirectorTest, ReplacementTakesEffectWhenTheFrameEnds) {
    Scene* first = &scene();
    auto next = Scene::create();
    Scene* nextRaw = next.get();
    bool sawFirstDuringFrame = false;
    first->after(0.0f, "go", [&](float) {
        Director::instance().replace(next);
        sawFirstDuringFrame = Director::instance().runningScene() == first;
    });
    // The timer's first frame doesn't count, so it fires in the second, and the change is made as
    // that one ends.
    frames(2);
    EXPECT_TRUE(sawFirstDuringFrame);
    EXPECT_EQ(Director::instance().runningScene(), nextRaw);
    EXPECT_TRUE(nextRaw->isRunning());
}

TEST_F(DirectorTest, FrameRunsTouchesThenLoadsThenActionsThenTimersThenTheSceneChange) {
    std::vector<std::string> order;
    Scene* first = &scene();
    auto next = Scene::create();
    first->every(0.0f, "tick", [&](float) {
        // Stays quiet until another step has been noted and after its own entry, so idle frames
        // add nothing to the list.
        if (order.empty() || order.back() == "timer") return;
        order.push_back("timer");
        Director::instance().replace(next);
        if (Director::instance().runningScene() == first) order.push_back("still first");
    });
    frames(1);  // the timer's own frame does not count

    auto listener = TouchListener::create();
    listener->onBegan = [&](const Touch&, TouchEvent& event) {
        order.push_back("touch");
        // Started during the touch step, the instant action still runs in the same frame, because
        // actions come later.
        event.currentTarget()->run(callFunction([&] { order.push_back("action"); }));
        return false;
    };
    first->addTouchListener(listener);
    // The picture doesn't exist, but the callback is still called, which is all the order check
    // needs.
    TextureCache::instance().loadAsync("no/such/picture.png",
                                       [&](Texture*) { order.push_back("load"); });
    Director::instance().queueTouch(TouchPhase::Began, {1, 1});
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"touch", "load", "action", "timer", "still first"}));
    EXPECT_EQ(Director::instance().runningScene(), next.get());
}

TEST_F(DirectorTest, ReplacedSceneIsDestroyed) {
    // A weak pointer watches the scene without keeping it alive.
    std::weak_ptr<Node> old = scene().shared_from_this();
    Director::instance().replace(Scene::create());
    frames(1);
    EXPECT_TRUE(old.expired());
}

TEST_F(DirectorTest, FadeTransitionEntersAtOnceIgnoresTouchesAndHandsOver) {
    auto next = Scene::create();
    Scene* nextRaw = next.get();
    int touches = 0;
    auto listener = TouchListener::create();
    listener->onBegan = [&](const Touch&, TouchEvent&) {
        ++touches;
        return true;
    };
    next->addTouchListener(listener);

    Director::instance().replaceWithFade(next, 1.0f);
    frames(1);
    EXPECT_TRUE(Director::instance().isInTransition());
    // During the fade the incoming scene already counts as current and is running, though touches
    // don't reach it yet.
    EXPECT_EQ(Director::instance().currentScene(), nextRaw);
    EXPECT_TRUE(nextRaw->isRunning());
    tap({10, 10});
    EXPECT_EQ(touches, 0);

    advance(1.1f);
    EXPECT_FALSE(Director::instance().isInTransition());
    EXPECT_EQ(Director::instance().runningScene(), nextRaw);
    // After the handover the scene stands on its own, with no parent above it.
    EXPECT_EQ(nextRaw->parent(), nullptr);
    tap({10, 10});
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorTest, StoppedLoopRunsNoFrames) {
    int calls = 0;
    scene().every(0.0f, "tick", [&](float) { ++calls; });
    frames(2);
    Director::instance().pauseLoop();
    frames(10);
    const int stopped = calls;
    Director::instance().resumeLoop();
    frames(1);
    // Of the first two frames one counts, the ten stopped frames add nothing, and the frame after
    // resuming brings the total to two.
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(calls, 2);
}

TEST_F(DirectorTest, FramePixelsMapToDesignPointsWithLetterBoxing) {
    struct FixedSurface : Surface {
        std::string title() const override { return "t"; }
        Size frameSize() const override {
            return {621, 2000};
        }  // narrower than the canvas: bars top and bottom
    };
    Director::instance().setSurface(std::make_unique<FixedSurface>());
    // The canvas is 1242 by 2688 design points, so a 621 pixel wide frame gives 621 / 1242 = 0.5.
    // The picture is then 1344 pixels high, which leaves bars of (2000 - 1344) / 2 = 328.
    EXPECT_FLOAT_EQ(Director::instance().frameScale(), 0.5f);
    const Point topLeftOfCanvas{0, (2000 - 1344) / 2.0f};
    EXPECT_EQ(Director::instance().frameToDesign(topLeftOfCanvas), (Point{0, 2688}));
    // Frame y runs down and design y runs up: (1000 - 328) / 0.5 = 1344 below the top, and 2688 -
    // 1344 = 1344.
    EXPECT_EQ(Director::instance().frameToDesign({621, 1000}), (Point{1242, 1344}));
}

}  // namespace
}  // namespace engine
