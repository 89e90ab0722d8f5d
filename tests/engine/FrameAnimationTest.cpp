/*
 * Tests the action that shows a series of pictures on a sprite, each for a fixed delay. The
 * fixture writes small pictures into a folder, cuts one strip into three frames and puts a sprite
 * with a different picture on the scene. Tests then step frame by frame and ask shownFrame() what
 * is visible. One start tick plus 12 ticks per frame gives the changes at ticks 13 and 25 and the
 * end at 37.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/graphics/FrameAnimation.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "tests/support/PictureFolder.h"
#include "tests/support/StageFixture.h"

namespace engine {
namespace {

constexpr int kFrames = 3;
constexpr float kDelay = 0.2f;
constexpr int kTicksPerFrame = 12;  // 0.2 s at 60 frames a second
// The frame in which an action begins does not count toward its time.
constexpr int kStartTick = 1;

class FrameAnimationTest : public StageFixture {
  protected:
    void SetUp() override {
        // The stage is set up first because a sprite is added to the scene below.
        StageFixture::SetUp();
        Log::setEchoToStderr(false);
        // The strip is three 10 by 10 frames side by side, while the start picture is 7 by 7, so
        // size alone tells them apart.
        pictures.writePicture("anim/strip.png", 30, 10, {0, 0, 255, 255});
        pictures.writePicture("anim/start.png", 7, 7, {0, 255, 0, 255});
        strip = TextureCache::instance().load("anim/strip.png");
        sprite = scene().add(Sprite::create("anim/start.png"));
    }
    void TearDown() override {
        StageFixture::TearDown();
        Log::setEchoToStderr(true);
    }

    std::unique_ptr<FrameAnimation> animation(bool restore = false) {
        std::vector<SpriteFrame> frames;
        // Frame i starts at x = i * 10, giving 0, 10 and 20; shownFrame() divides by 10 to get
        // back to i.
        for (int i = 0; i < kFrames; ++i) frames.push_back({strip, {{i * 10.0f, 0}, {10, 10}}});
        return std::make_unique<FrameAnimation>(std::move(frames), kDelay, restore);
    }
    // Which frame of the strip the sprite shows; -1 for anything else.
    int shownFrame(const Sprite& s) const {
        // Compares the texture object itself, so a sprite showing another picture is never
        // mistaken for a strip frame.
        if (s.texture() != strip) return -1;
        return static_cast<int>(s.textureRect().origin.x / 10);
    }

    PictureFolder pictures;
    std::shared_ptr<Texture> strip;
    Sprite* sprite = nullptr;
};

TEST_F(FrameAnimationTest, EachFrameHoldsItsDelay) {
    sprite->run(animation());
    EXPECT_EQ(shownFrame(*sprite), 0) << "the first frame shows as soon as it starts";
    EXPECT_EQ(sprite->size(), (Size{10, 10}));
    // Ticks are totals since the start and must rise, because the loop steps by the difference.
    // The pairs sit on both sides of a change: tick 12 still shows frame 0 and tick 13 shows frame
    // 1. The last entry, tick 49, lies past the end and shows that the final frame stays.
    const struct {
        int ticks;
        int frame;
    } timeline[] = {{kStartTick + kTicksPerFrame - 1, 0},
                    {kStartTick + kTicksPerFrame, 1},
                    {kStartTick + 2 * kTicksPerFrame - 1, 1},
                    {kStartTick + 2 * kTicksPerFrame, 2},
                    {kStartTick + 4 * kTicksPerFrame, 2}};
    int ticksSoFar = 0;
    for (const auto& point : timeline) {
        frames(point.ticks - ticksSoFar);
        ticksSoFar = point.ticks;
        EXPECT_EQ(shownFrame(*sprite), point.frame) << "after " << point.ticks << " ticks";
    }
    EXPECT_EQ(sprite->actionCount(), 0u);
}

TEST_F(FrameAnimationTest, RestoresTheOriginalFrameWhenAsked) {
    sprite->run(animation(true));
    // 1 + 3 * 12 - 1 = 36 ticks, the last one before the end, so the third frame has to be there
    // for its full delay.
    frames(kStartTick + kFrames * kTicksPerFrame - 1);
    EXPECT_EQ(shownFrame(*sprite), 2);
    frames(1);
    EXPECT_EQ(sprite->texturePath(), "anim/start.png");
    EXPECT_EQ(sprite->size(), (Size{7, 7}));
}

TEST_F(FrameAnimationTest, RunsInASequenceAndForEver) {
    bool called = false;
    sprite->run(sequence(animation(), callFunction([&] { called = true; })));
    auto* looped = scene().add(Sprite::create("anim/start.png"));
    looped->run(repeatForever(animation()));
    frames(kStartTick + kFrames * kTicksPerFrame - 1);
    EXPECT_FALSE(called);
    EXPECT_EQ(shownFrame(*looped), 2);
    frames(1);
    // The step after the animation runs in the very tick in which the animation ends.
    EXPECT_TRUE(called);
    EXPECT_EQ(shownFrame(*looped), 0) << "the loop starts over";
    // Twelve ticks are enough here; a new round doesn't spend another start tick.
    frames(kTicksPerFrame);
    EXPECT_EQ(shownFrame(*looped), 1);
}

TEST_F(FrameAnimationTest, CloneRunsOnItsOwn) {
    auto* other = scene().add(Sprite::create("anim/start.png"));
    Action* running = sprite->run(animation());
    frames(kStartTick + kTicksPerFrame);
    // Cloned in mid-run, at the second frame, yet the copy must start from the first. The borrowed
    // pointer is still good because the animation has 24 ticks to go.
    other->run(running->clone());
    frames(1);
    EXPECT_EQ(shownFrame(*sprite), 1);
    EXPECT_EQ(shownFrame(*other), 0);
}

TEST_F(FrameAnimationTest, FromPictureFilesAndSheetNamesSkipsWhatIsMissing) {
    pictures.writePicture("anim/b.png", 5, 4, {255, 0, 0, 255});
    auto files =
        FrameAnimation::fromPictureFiles({"anim/start.png", "anim/gone.png", "anim/b.png"}, kDelay);
    // The missing file is left out and the other two keep their order.
    EXPECT_EQ(files->frameCount(), 2u);
    // With no known name the result is still an animation, just one without frames.
    EXPECT_EQ(FrameAnimation::fromSheetFrames({"nope0.png"}, kDelay)->frameCount(), 0u);
    sprite->run(std::move(files));
    // Tick 13 is the first change, which lands on the second picture found.
    frames(kStartTick + kTicksPerFrame);
    EXPECT_EQ(sprite->texturePath(), "anim/b.png");
    EXPECT_EQ(sprite->size(), (Size{5, 4}));
}

}  // namespace
}  // namespace engine
