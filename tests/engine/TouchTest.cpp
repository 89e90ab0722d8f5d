/*
 * Drives a stage with simulated fingers and checks which touch listeners hear of them, in what
 * order. Nodes made by `target` append to one shared `log`: name and "+" for a claimed press, "~"
 * for a move, "." for an end. A test places nodes, sends input through the fixture and compares
 * the whole string, so both the receivers and their order are checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Touch.h"
#include "tests/support/StageFixture.h"

namespace engine {
namespace {

class TouchTest : public StageFixture {
  protected:
    // A 100 x 100 node at `at` that claims touches inside it and records what it is told.
    Node* target(const char* name, Point at, int z, bool swallow) {
        auto node = Node::create();
        node->setSize({100, 100});
        node->setPosition(at);
        auto listener = TouchListener::create();
        listener->setSwallows(swallow);
        listener->onBegan = [this, name](const Touch& t, TouchEvent& e) {
            const bool inside = e.currentTarget()->worldBounds().contains(t.location);
            // A node that is asked but lies elsewhere leaves no trace, so the log shows claims and
            // not questions.
            if (inside) log += std::string(name) + "+";
            return inside;
        };
        listener->onMoved = [this, name](const Touch&, TouchEvent&) {
            log += std::string(name) + "~";
        };
        listener->onEnded = [this, name](const Touch&, TouchEvent&) {
            log += std::string(name) + ".";
        };
        node->addTouchListener(listener);
        return scene().add(node, z);
    }

    std::string log;
};

TEST_F(TouchTest, TopMostInDrawingOrderIsAskedFirstAndSwallows) {
    target("low", {0, 0}, 0, true);
    target("high", {50, 50}, 1, true);
    target("late", {0, 0}, 0, true);  // same z, arrived later: drawn above "low"
    // The point (60, 60) lies in all three nodes, while (10, 10) misses "high", which starts at
    // (50, 50).
    tap({60, 60});
    EXPECT_EQ(log, "high+high.");
    log.clear();
    tap({10, 10});
    EXPECT_EQ(log, "late+late.");
}

TEST_F(TouchTest, NonSwallowingClaimerLetsTheTouchThrough) {
    target("below", {0, 0}, 0, true);
    target("above", {0, 0}, 1, false);
    tap({10, 10});
    EXPECT_EQ(log, "above+below+above.below.");
}

TEST_F(TouchTest, MovesAndEndGoToTheClaimerWhereverTheFingerIs) {
    target("a", {0, 0}, 0, true);
    target("b", {500, 0}, 0, true);
    press({10, 10});
    // x = 520 is inside "b", which spans 500 to 600, yet "b" stays silent because claiming happens
    // at the press.
    move({520, 10});
    release({520, 10});
    EXPECT_EQ(log, "a+a~a.");
}

TEST_F(TouchTest, PressingAgainWithoutReleaseCancelsTheFirstTouch) {
    Node* node = target("a", {0, 0}, 0, true);
    node->touchListeners().front()->onCancelled = [this](const Touch&, TouchEvent&) {
        log += "a!";
    };
    press({10, 10});
    // The cancel has to reach the listener before the new press is offered, hence "a!" ahead of
    // the second "a+".
    press({20, 20});
    release({20, 20});
    EXPECT_EQ(log, "a+a!a+a.");
}

TEST_F(TouchTest, ReorderingCountsAsArrivingLast) {
    Node* first = target("first", {0, 0}, 0, true);
    target("second", {0, 0}, 0, true);
    // The z does not change here, so a `setZ` that returned early on an equal value would leave
    // "second" on top.
    first->setZ(0);
    tap({10, 10});
    EXPECT_EQ(log, "first+first.");
}

TEST_F(TouchTest, ClonedListenerKnowsItsOwnTarget) {
    auto listener = TouchListener::create();
    std::vector<Node*> hits;
    listener->onBegan = [&](const Touch& t, TouchEvent& e) {
        if (!e.currentTarget()->worldBounds().contains(t.location)) return false;
        hits.push_back(e.currentTarget());
        return true;
    };
    std::vector<Node*> icons;
    for (int i = 0; i < 3; ++i) {
        auto icon = Node::create();
        icon->setSize({100, 100});
        icon->setPosition({i * 200.0f, 0});
        // The clones share one callback, so the event's current target is what tells the icons
        // apart. They start at x = 0, 200 and 400, which puts 450 in the third.
        icon->addTouchListener(listener->clone());
        icons.push_back(scene().add(icon));
    }
    tap({450, 50});
    tap({50, 50});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], icons[2]);
    EXPECT_EQ(hits[1], icons[0]);
}

TEST_F(TouchTest, TouchDeltaIsInDesignPoints) {
    auto node = Node::create();
    auto listener = TouchListener::create();
    Point delta;
    // Claims wherever the press lands, since this node is given no size.
    listener->onBegan = [](const Touch&, TouchEvent&) { return true; };
    listener->onMoved = [&](const Touch& t, TouchEvent&) { delta = t.delta(); };
    node->addTouchListener(listener);
    scene().add(node);
    press({100, 100});
    move({130, 90});
    EXPECT_EQ(delta, (Point{30, -10}));
}

}  // namespace
}  // namespace engine
