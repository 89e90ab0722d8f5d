/*
 * Plays the animations of a skeleton node frame by frame and checks its names, timing, completion
 * calls and drawing. The fixture writes a small skeleton, its atlas and a white page into a
 * picture folder, and hero() loads them into the scene. Time passes only through frames(), at 60
 * ticks a second with the first frame not counted, so expected times follow from the number of
 * frames. Files that are missing or malformed must still give a usable, empty node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/graphics/SkeletonNode.h"
#include "engine/graphics/SoftwareCanvas.h"
#include "tests/support/PictureFolder.h"
#include "tests/support/StageFixture.h"

namespace engine {
namespace {

constexpr int kTicksPerSecond = 60;
constexpr int kStartTick = 1;  // the frame a timer is scheduled in does not count

// The durations are picked for easy counting: walk takes 30 ticks and stand takes 60. newAnimation
// states no duration and so stands for an animation of zero length.
const char* kSkeletonJson = R"({
  "skeleton": {"width": 40, "height": 20, "images": "hero.png"},
  "animations": {"walk": {"duration": 0.5}, "stand": {"duration": 1.0}, "newAnimation": {}}
})";

class SkeletonNodeTest : public StageFixture {
  protected:
    // The files must exist before hero() is called, because create() reads them.
    void SetUp() override {
        StageFixture::SetUp();
        Log::setEchoToStderr(false);
        Log::clear();
        pictures.writeText("hero/hero.json", kSkeletonJson);
        pictures.writeText("hero/hero.atlas", "hero.png\nsize: 40,20\n");
        pictures.writePicture("hero/hero.png", 40, 20, {255, 255, 255, 255});
    }
    void TearDown() override {
        StageFixture::TearDown();
        Log::setEchoToStderr(true);
    }
    SkeletonNode* hero(float scale = 1.0f) {
        return scene().add(SkeletonNode::create("hero/hero.json", "hero/hero.atlas", scale));
    }

    PictureFolder pictures;
};

TEST_F(SkeletonNodeTest, KnowsItsAnimationsAndSize) {
    SkeletonNode* node = hero(0.5f);
    EXPECT_EQ(node->animationNames(), (std::vector<std::string>{"walk", "stand", "newAnimation"}));
    EXPECT_TRUE(node->hasAnimation("stand"));
    EXPECT_FALSE(node->hasAnimation("run"));
    // The 40 by 20 stated in the skeleton, times the scale of 0.5.
    EXPECT_EQ(node->size(), (Size{20, 10}));
    EXPECT_EQ(node->pivot(), (Point{0.5f, 0.5f}));
    EXPECT_EQ(node->shownPicture(), "hero/hero.png");
    EXPECT_TRUE(node->currentAnimation().empty());
}

TEST_F(SkeletonNodeTest, LoopedAnimationCompletesEveryLoop) {
    SkeletonNode* node = hero();
    std::vector<std::string> completed;
    node->setCompletionListener([&](const std::string& name) { completed.push_back(name); });
    ASSERT_TRUE(node->setAnimation(0, "stand", true));
    // 60 frames, the first of which does not count, give 59 ticks: one short of the end of the
    // loop.
    frames(kStartTick + kTicksPerSecond - 1);
    EXPECT_TRUE(completed.empty());
    EXPECT_NEAR(node->animationTime(), 59.0f / 60, 1e-3);
    // Now 179 ticks have passed, just under three seconds, so the one-second loop has ended twice.
    // The time starts over with each loop and stays below 1.
    frames(2 * kTicksPerSecond);
    EXPECT_EQ(completed, (std::vector<std::string>{"stand", "stand"}));
    EXPECT_LT(node->animationTime(), 1.0f);
    EXPECT_FALSE(node->isAnimationComplete());
}

TEST_F(SkeletonNodeTest, SingleRunCompletesOnceAndHolds) {
    SkeletonNode* node = hero();
    int completions = 0;
    node->setCompletionListener([&](const std::string&) { ++completions; });
    node->setAnimation(0, "walk", false);
    // Two seconds are four times the length of walk, yet a single run reports its end once and
    // then stays at 0.5.
    frames(kStartTick + 2 * kTicksPerSecond);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(node->isAnimationComplete());
    EXPECT_FLOAT_EQ(node->animationTime(), 0.5f);
    EXPECT_EQ(node->currentAnimation(), "walk");
    node->setAnimation(0, "walk", false);
    EXPECT_FALSE(node->isAnimationComplete()) << "setting it again plays it from the start";
    EXPECT_EQ(node->animationTime(), 0.0f);
}

TEST_F(SkeletonNodeTest, UnknownNameOrTrackKeepsTheCurrentAnimation) {
    SkeletonNode* node = hero();
    node->setAnimation(0, "stand", true);
    frames(kStartTick + 10);
    const float time = node->animationTime();
    EXPECT_FALSE(node->setAnimation(0, "fly", true));
    // The name is known here, so it is the track number 1 that is refused.
    EXPECT_FALSE(node->setAnimation(1, "walk", true));
    EXPECT_EQ(node->currentAnimation(), "stand");
    // An exact comparison is right, because a refused call must not touch the time at all.
    EXPECT_EQ(node->animationTime(), time);
    EXPECT_TRUE(Log::contains("fly"));
}

// A loop of length zero could end any number of times within one tick. The node must report no
// completion and still return from each frame.
TEST_F(SkeletonNodeTest, ZeroLengthLoopNeverSpins) {
    SkeletonNode* node = hero();
    int completions = 0;
    node->setCompletionListener([&](const std::string&) { ++completions; });
    node->setAnimation(0, "newAnimation", true);
    frames(10);
    EXPECT_EQ(completions, 0);
}

TEST_F(SkeletonNodeTest, DrawsItsPageWithItsOpacity) {
    SkeletonNode* node = hero();
    // Centred at 20,10, the 40 by 20 page fills the canvas exactly, and flipping it about its
    // middle leaves it in place. Both corners must therefore be painted.
    node->setPosition(20, 10);
    node->setOpacity(128);
    node->setFlippedX(true);
    SoftwareCanvas canvas(40, 20);
    node->visit(canvas, Transform{});
    // Opacity scales the colour as well as the alpha, so white at 128 over an empty canvas reads
    // 128 in all four channels.
    EXPECT_EQ(canvas.pixelAt(0, 0), (Colour{128, 128, 128, 128}));
    EXPECT_EQ(canvas.pixelAt(39, 19), (Colour{128, 128, 128, 128}));
}

TEST_F(SkeletonNodeTest, BadFilesGiveAnEmptyNodeNeverACrash) {
    pictures.writeText("bad/broken.json", "{ not json");
    pictures.writeText("bad/list.json", "[1, 2]");
    pictures.writeText("bad/odd.json", R"({"skeleton": {"width": "wide"}, "animations": [1]})");
    // Skeleton and atlas fail separately: a good skeleton with a missing atlas still knows its
    // three animations but has no picture. A path that starts with .. gives an empty node.
    const struct {
        const char* json;
        const char* atlas;
        std::size_t animations;
        bool picture;
    } cases[] = {
        {"bad/missing.json", "hero/hero.atlas", 0, false},
        {"bad/broken.json", "hero/hero.atlas", 0, false},
        {"bad/list.json", "hero/hero.atlas", 0, false},
        {"bad/odd.json", "bad/missing.atlas", 0, false},
        {"hero/hero.json", "bad/missing.atlas", 3, false},
        {"../hero/hero.json", "hero/hero.atlas", 0, false},
    };
    for (const auto& c : cases) {
        auto node = SkeletonNode::create(c.json, c.atlas);
        ASSERT_NE(node, nullptr) << c.json;
        EXPECT_EQ(node->animationNames().size(), c.animations) << c.json;
        EXPECT_EQ(node->pagePicture() != nullptr, c.picture) << c.json;
        // None of the files has an animation called none, so this must fail for the loaded
        // skeleton as well as for the empty ones.
        EXPECT_FALSE(node->setAnimation(0, "none", true));
        SoftwareCanvas canvas(4, 4);
        // Drawing without a page has nothing to check in the pixels; it only has to return.
        node->visit(canvas, Transform{});
    }
    EXPECT_EQ(SkeletonNode::create("bad/missing.json", "x.atlas")->size(), (Size{0, 0}));
}

}  // namespace
}  // namespace engine
