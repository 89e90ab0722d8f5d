/*
 * Drives actions on nodes through simulated frames and checks the position, opacity, scale and
 * visibility they leave behind. A test builds an action, hands it to a node with run(), and moves
 * time on with advance() in seconds or frames() in steps. The frame in which an action begins adds
 * no time, which explains the extra frame in several counts. Finished actions drop off their node,
 * so actionCount() tells what is still running.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "tests/support/StageFixture.h"

namespace engine {
namespace {

class ActionTest : public StageFixture {
  protected:
    // Made on first use and kept for the rest of the test. The scene owns the node; the pointer is
    // borrowed.
    Node& node() {
        if (node_ == nullptr) node_ = scene().add(Node::create());
        return *node_;
    }

  private:
    Node* node_ = nullptr;
};

TEST_F(ActionTest, RelativeMovesStackAndLandExactly) {
    node().setPosition({100, 100});
    node().run(moveBy(0.5f, {60, 0}));
    node().run(moveBy(0.5f, {0, -40}));
    advance(0.25f);
    node().setPosition(node().position() + Point{1000, 0});  // a jump while they run is kept
    advance(1.0f);
    // Moves add their share to wherever the node is: 100 + 60 + 1000 = 1160 across and 100 - 40 =
    // 60 up. A move that remembered its start position would wipe out the jump.
    EXPECT_EQ(node().position(), (Point{1160, 60}));
}

TEST_F(ActionTest, FadeToStartsFromTheOpacityWhenItStarts) {
    node().setOpacity(0);
    node().run(
        sequence(delay(0.1f), callFunction([this] { node().setOpacity(200); }), fadeTo(0.2f, 100)));
    // About half of the fade from 200 to 100 has passed. Had the fade taken its start value when
    // it was built, at opacity 0, the result would lie below 100.
    advance(0.2f);
    EXPECT_LT(node().opacity(), 200);
    EXPECT_GT(node().opacity(), 100);
    advance(0.5f);
    EXPECT_EQ(node().opacity(), 100);
}

TEST_F(ActionTest, SequenceRunsInstantStepsWhenReachedAndCarriesLeftoverTime) {
    // The shape of a toast: jump in, fade in, hold, fade out, jump back.
    node().setOpacity(0);
    node().run(sequence(place({621, 1276}), fadeIn(0.2f), delay(1.0f), fadeOut(0.2f),
                        place({-1000, -1000})));
    frames(1);
    EXPECT_EQ(node().position(), (Point{621, 1276}));
    advance(0.2f);
    EXPECT_EQ(node().opacity(), 255);
    advance(1.0f);
    EXPECT_EQ(node().position(), (Point{621, 1276}));
    // The steps last 0.2 + 1.0 + 0.2 = 1.4 s in total, and by now about 1.45 s have gone by.
    advance(0.25f);
    EXPECT_EQ(node().opacity(), 0);
    EXPECT_EQ(node().position(), (Point{-1000, -1000}));
    EXPECT_EQ(node().actionCount(), 0u);
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeAcrossLateFrames) {
    Director::instance().setFrameInterval(0.25f);
    int called = 0;
    node().run(sequence(delay(0.3f), delay(0.48f), callFunction([&] { ++called; })));
    frames(4);  // the first frame does not count: 0.75 s, short of 0.78
    EXPECT_EQ(called, 0);
    // Counted time reaches 1.0 s. The first delay ended at 0.5 s with 0.2 s to spare, which went
    // toward the second.
    frames(1);
    EXPECT_EQ(called, 1);
}

TEST_F(ActionTest, DelayedShowRevealsAfterItsDelayCountedFromTheNextFrame) {
    node().setVisible(false);
    node().run(sequence(delay(0.05f), show()));
    frames(1);  // the frame in which it begins does not count
    frames(2);
    EXPECT_FALSE(node().isVisible());
    frames(1);
    EXPECT_TRUE(node().isVisible());
}

TEST_F(ActionTest, SpawnRunsTogetherAndRepeatForeverKeepsGoing) {
    node().run(spawn(scaleTo(0.5f, 2.0f), fadeTo(0.25f, 0)));
    int calls = 0;
    node().run(repeatForever(sequence(delay(0.1f), callFunction([&] { ++calls; }))));
    // The 0.25 s fade is over while the 0.5 s scaling still runs, so the parts of a spawn end
    // independently.
    advance(0.3f);
    EXPECT_EQ(node().opacity(), 0);
    EXPECT_LT(node().scale(), 2.0f);
    advance(0.3f);
    EXPECT_FLOAT_EQ(node().scale(), 2.0f);
    EXPECT_GE(calls, 5);
    // The spawn has finished and gone; the endless repeat is the one left.
    EXPECT_EQ(node().actionCount(), 1u);
}

TEST_F(ActionTest, CloneRunsTheSameScriptOnAnotherNode) {
    auto script = sequence(moveTo(0.2f, {50, 50}), fadeOut(0.2f));
    Node* other = scene().add(Node::create());
    // The clone has to be taken first, because the next line moves the script away.
    other->run(script->clone());
    node().run(std::move(script));
    advance(0.5f);
    EXPECT_EQ(other->position(), node().position());
    EXPECT_EQ(other->opacity(), 0);
}

TEST_F(ActionTest, ActionThatRemovesItsNodeOrStopsItselfIsSafe) {
    Node* doomed = scene().add(Node::create());
    // The node leaves the scene from inside its own action, with a fade still waiting behind it.
    doomed->run(sequence(delay(0.1f), callFunction([doomed] { doomed->removeFromParent(); }),
                         fadeOut(1.0f)));
    // Stopping from the first step must also cancel the move that follows, so the node stays at
    // the origin.
    node().run(sequence(callFunction([this] { node().stopActions(); }), moveBy(1, {5, 5})));
    advance(0.5f);
    EXPECT_TRUE(scene().children().size() == 1);
    EXPECT_EQ(node().position(), (Point{0, 0}));
}

TEST_F(ActionTest, ActionsWaitUntilTheNodeIsOnStage) {
    auto loose = Node::create();
    loose->run(moveBy(0.1f, {10, 0}));
    advance(0.5f);
    // Time that passes off stage doesn't move the node; the action waits for add().
    EXPECT_EQ(loose->position(), (Point{0, 0}));
    scene().add(loose);
    advance(0.5f);
    EXPECT_EQ(loose->position(), (Point{10, 0}));
}

}  // namespace
}  // namespace engine
