/*
 * Checks loading pictures at once, in the background, ahead of use and on drawing, along with when
 * completions run and when pictures are let go. loadAsync queues a request, and its callback is
 * run by a pump inside a later Director frame, in request order. Tests therefore wait for pending
 * decodes before running frames, which makes the timing repeatable. The cache is a shared
 * instance, so a test that changes a switch such as setDecodesWhenDrawn has to put it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "engine/input/Touch.h"
#include "tests/support/PictureFolder.h"
#include "tests/support/StageFixture.h"

namespace engine {
namespace {

constexpr Colour kRed{255, 0, 0, 255};

class TextureCacheTest : public StageFixture {
  protected:
    void SetUp() override {
        // The stage is set up before the log is cleared, so lines written by that setup cannot be
        // counted by a test.
        StageFixture::SetUp();
        Log::setEchoToStderr(false);
        Log::clear();
        pictures.writePicture("pics/a.png", 4, 2, kRed);
        pictures.writePicture("pics/b.png", 3, 3, kRed);
        pictures.writePicture("pics/c.png", 2, 5, kRed);
        pictures.writeText("pics/broken.png", "not a picture");
    }
    void TearDown() override {
        StageFixture::TearDown();
        Log::setEchoToStderr(true);
    }

    // One frame of the headless player: outstanding decodes finish before the frame's pump.
    void loadingFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // The wait is repeated before each frame because a completion run in one frame may ask
            // for another picture.
            cache().waitForPendingLoads();
            frames(1);
        }
    }
    TextureCache& cache() { return TextureCache::instance(); }
    unsigned long long frameNow() const { return Director::instance().frameCount(); }

    PictureFolder pictures;
};

struct CompletionCase {
    const char* name;
    const char* path;
    bool cachedFirst;
    bool arrives;
};

class TextureCacheCompletionTest : public TextureCacheTest,
                                   public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(TextureCacheCompletionTest, OneCompletionOnALaterFrame) {
    const CompletionCase& c = GetParam();
    // Loading first puts the picture in the cache; the request must still wait for a frame.
    if (c.cachedFirst) {
        ASSERT_NE(cache().load(c.path), nullptr);
    }
    int calls = 0;
    Texture* received = nullptr;
    cache().loadAsync(c.path, [&](Texture* texture) {
        ++calls;
        received = texture;
    });
    // The decode is finished after this, so zero calls shows that the callback waits for the pump
    // and not just for the decoding.
    cache().waitForPendingLoads();
    EXPECT_EQ(calls, 0) << "never delivered before a frame runs";
    loadingFrames(1);
    EXPECT_EQ(calls, 1);
    loadingFrames(3);
    EXPECT_EQ(calls, 1);
    // Failure also completes the request, with a null texture.
    EXPECT_EQ(received != nullptr, c.arrives);
    if (c.arrives) {
        EXPECT_EQ(received, cache().find(c.path).get());
        EXPECT_EQ(received->path(), c.path);
    }
}

// The lambda turns name into the test's suffix, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pictures, TextureCacheCompletionTest,
                         ::testing::Values(CompletionCase{"fresh", "pics/a.png", false, true},
                                           CompletionCase{"cached", "pics/a.png", true, true},
                                           CompletionCase{"missing", "pics/none.png", false, false},
                                           CompletionCase{"undecodable", "pics/broken.png", false,
                                                          false},
                                           CompletionCase{"outsideRoot", "../a.png", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureCacheTest, ChainedRequestsCompleteOneFrameApartInOrder) {
    // The scene frame's pattern: the next picture is asked for from the previous completion.
    const std::vector<std::string> list{"pics/a.png", "pics/none.png", "pics/b.png", "pics/a.png",
                                        "pics/c.png"};
    std::vector<std::string> arrived;
    std::vector<unsigned long long> arrivalFrames;
    // The callback refers to itself by reference, so this variable must outlive the requests.
    // Until push_back runs, arrived.size() is the index of the picture that has just completed.
    std::function<void(Texture*)> onLoaded = [&](Texture*) {
        arrived.push_back(list[arrived.size()]);
        arrivalFrames.push_back(frameNow());
        if (arrived.size() < list.size()) cache().loadAsync(list[arrived.size()], onLoaded);
    };
    const unsigned long long start = frameNow();
    cache().loadAsync(list[0], onLoaded);
    // Five requests need five frames; two more would reveal extra completions. The fourth,
    // pics/a.png, has been loaded by then and still takes a frame of its own.
    loadingFrames(static_cast<int>(list.size()) + 2);
    ASSERT_EQ(arrived, list);
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(arrivalFrames[i], start + i + 1);
}

TEST_F(TextureCacheTest, RequestFromATouchCompletesOnTheNextFrameNotLaterInTheSameOne) {
    // Touches are handled before the frame's completions: a cached picture asked for from a tap
    // must still wait for the next frame.
    cache().load("pics/a.png");
    unsigned long long askedIn = 0;
    unsigned long long arrivedIn = 0;
    auto listener = TouchListener::create();
    listener->onBegan = [&](const Touch&, TouchEvent&) {
        askedIn = frameNow();
        cache().loadAsync("pics/a.png", [&](Texture*) { arrivedIn = frameNow(); });
        return false;
    };
    scene().addTouchListener(listener);
    Director::instance().queueTouch(TouchPhase::Began, {1, 1});
    loadingFrames(2);
    ASSERT_NE(askedIn, 0u);
    EXPECT_EQ(arrivedIn, askedIn + 1);
}

TEST_F(TextureCacheTest, RequestsMadeTogetherCompleteInRequestOrder) {
    // One picture is cached and another does not exist; neither may overtake the requests queued
    // before it or hold up those behind.
    cache().load("pics/c.png");
    std::vector<std::string> order;
    for (const char* path : {"pics/a.png", "pics/c.png", "pics/none.png", "pics/b.png"}) {
        // path is copied into the callback because it changes with the loop, while order is
        // shared.
        cache().loadAsync(path, [&order, path](Texture*) { order.push_back(path); });
    }
    loadingFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"pics/a.png", "pics/c.png", "pics/none.png",
                                               "pics/b.png"}));
    EXPECT_EQ(cache().pendingRequestCount(), 0u);
}

TEST_F(TextureCacheTest, TwoRequestsForOnePictureShareOneTexture) {
    std::vector<Texture*> received;
    for (int i = 0; i < 2; ++i)
        cache().loadAsync("pics/b.png", [&](Texture* t) { received.push_back(t); });
    loadingFrames(1);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], received[1]);
    EXPECT_EQ(cache().cachedCount(), 1u);
}

TEST_F(TextureCacheTest, ReleaseAllForgetsOnlyThePicturesNoNodeHolds) {
    auto sprite = Sprite::create("pics/a.png");
    const std::uint64_t heldId = sprite->texture()->id();
    const std::uint64_t droppedId = cache().load("pics/b.png")->id();
    // The cache drops its entries, but a picture still held by a sprite can be found again by
    // path: the next load returns the same id instead of a second copy.
    cache().releaseAll();
    EXPECT_EQ(cache().find("pics/a.png"), nullptr);
    EXPECT_EQ(cache().cachedCount(), 0u);
    EXPECT_EQ(sprite->texture()->pixelAt(1, 1), kRed);

    // Taking the list empties it, so the later check sees just the loads made after this line.
    cache().takeLoadsDecodedAtOnce();
    EXPECT_EQ(cache().load("pics/a.png")->id(), heldId) << "still held: found, not decoded again";
    EXPECT_NE(cache().load("pics/b.png")->id(), droppedId);
    EXPECT_EQ(cache().takeLoadsDecodedAtOnce(), std::vector<std::string>{"pics/b.png"});

    // Held across a release, asked for again, then let go: the next release forgets it.
    sprite.reset();
    cache().releaseAll();
    cache().releaseAll();
    // No sprite holds the picture any more, so a new id shows it was decoded afresh.
    EXPECT_NE(cache().load("pics/a.png")->id(), heldId);
}

TEST_F(TextureCacheTest, PicturesReadAheadAreReadyForTheBuild) {
    cache().readAhead({"pics/a.png", "pics/none.png", "pics/b.png"});
    cache().takeLoadsDecodedAtOnce();
    auto a = cache().load("pics/a.png");
    auto b = cache().load("pics/b.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->pixelAt(2, 2), kRed);
    EXPECT_EQ(cache().load("pics/none.png"), nullptr);
    EXPECT_EQ(cache().takeLoadsDecodedAtOnce(), std::vector<std::string>{})
        << "nothing decoded on the calling thread";
    // A request for a picture read ahead still completes on a later frame, once.
    int calls = 0;
    cache().loadAsync("pics/a.png", [&](Texture* t) { calls += t == a.get(); });
    loadingFrames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(TextureCacheTest, PicturesDecodedWhenDrawnHaveTheirSizeAtOnceAndPixelsOnDemand) {
    // The switch is on just for these two loads. A PNG's size is known without decoding its
    // pixels, so load can succeed while the pixels wait until they are asked for.
    cache().setDecodesWhenDrawn(true);
    pictures.writePicture("pics/half.png", 3, 2, {200, 100, 0, 128});
    auto texture = cache().load("pics/half.png");
    auto broken = cache().load("pics/broken.png");
    cache().setDecodesWhenDrawn(false);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isDecodedWhenDrawn());
    EXPECT_EQ(texture->size(), (Size{3, 2}));
    EXPECT_EQ(broken, nullptr) << "not a PNG: decoded at once, and it fails as before";

    // A copy is needed, since releaseDecodedPixels lets the texture's own pixels go. The written
    // 200 and 100 at alpha 128 become 200 x 128 / 255 = 100 and 50.
    const std::vector<std::uint8_t> pixels = texture->pixels();
    EXPECT_EQ(texture->pixelAt(2, 1), (Colour{100, 50, 0, 128}));
    texture->releaseDecodedPixels();
    EXPECT_EQ(texture->pixels(), pixels) << "decoded again after being let go";
}

TEST_F(TextureCacheTest, PictureDamagedPastItsHeaderIsDrawnClear) {
    pictures.writePicture("pics/cut.png", 4, 4, kRed);
    const auto file = pictures.root() / "pics/cut.png";
    // Losing the last 20 bytes leaves the PNG header intact, so the load succeeds and the damage
    // shows when pixels are asked for. They come back fully transparent but at full length, 4 x 4
    // x 4 = 64 bytes.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 20);
    cache().setDecodesWhenDrawn(true);
    auto texture = cache().load("pics/cut.png");
    cache().setDecodesWhenDrawn(false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelAt(1, 1), (Colour{0, 0, 0, 0}));
    EXPECT_EQ(texture->pixels().size(), 4u * 4 * 4);
    bool logged = false;
    for (const auto& line : Log::lines()) logged |= line.find("pics/cut.png") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(TextureCacheTest, UnloadablePictureIsLoggedOnce) {
    EXPECT_EQ(cache().load("pics/none.png"), nullptr);
    // A null callback is accepted. Three attempts, two direct and one queued, must share one log
    // line.
    cache().loadAsync("pics/none.png", nullptr);
    loadingFrames(1);
    EXPECT_EQ(cache().load("pics/none.png"), nullptr);
    int lines = 0;
    for (const auto& line : Log::lines()) lines += line.find("pics/none.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(TextureCacheTest, DecodedPixelsArePremultiplied) {
    pictures.writePicture("pics/half.png", 1, 1, {200, 100, 0, 128});
    auto texture = cache().load("pics/half.png");
    ASSERT_NE(texture, nullptr);
    const Colour pixel = texture->pixelAt(0, 0);
    EXPECT_EQ(pixel.a, 128);
    EXPECT_NEAR(pixel.r, 100, 1);
    EXPECT_NEAR(pixel.g, 50, 1);
    EXPECT_EQ(pixel.b, 0);
}

TEST_F(TextureCacheTest, PumpSurvivesADirectorReset) {
    // With the pump taken out and the Director reset, the next request still has to complete, so a
    // pump must be in place again by the time a frame runs.
    Director::instance().setLoadCompletionPump(nullptr);
    Director::instance().reset();
    Director::instance().run(Scene::create());
    int calls = 0;
    cache().loadAsync("pics/a.png", [&](Texture*) { ++calls; });
    loadingFrames(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
