/*
 * Checks the dimming overlay pixel by pixel, reading alpha back from the render target instead of
 * asking how it was drawn. SetUp makes one target for each test, setHighlightRect redraws it with
 * a clear window, and alphaAt samples single pixels inside and outside that window. The rectangle
 * is set before sampling, as the tests expect nothing of a newly made target's pixels.
 */
#include <gtest/gtest.h>

#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/TextureCache.h"
#include "tests/support/SaveFolderFixture.h"
#include "ui/HighlightOverlay.h"

namespace {

constexpr std::uint8_t kDimmed = 153;
constexpr std::uint8_t kClear = 0;

// The overlay over the whole design canvas, with the build's black picture.
class HighlightOverlayTest : public SaveFolderFixture {
  protected:
    void SetUp() override {
        SaveFolderFixture::SetUp();
        target = highlight::makeTarget();
        ASSERT_TRUE(target != nullptr);
    }
    void TearDown() override {
        engine::TextureCache::instance().releaseAll();
        SaveFolderFixture::TearDown();
    }
    std::uint8_t alphaAt(int x, int y) const { return target->pixelAt(x, y).a; }

    std::shared_ptr<engine::RenderTarget> target;
};

TEST_F(HighlightOverlayTest, CoversTheVisibleCanvasFromItsCentre) {
    EXPECT_EQ(target->size(), (engine::Size{1242, 2688}));
    EXPECT_EQ(target->position(), (engine::Point{621, 1344}));
}

TEST_F(HighlightOverlayTest, OnlyTheRectangleIsClear) {
    highlight::setHighlightRect(*target, {{824, 515}, {370, 180}});
    struct Probe {
        int x, y;
        std::uint8_t alpha;
    };
    // The near edge belongs to the window and the far edge does not: 824 + 370 = 1194, so column
    // 1193 is the last clear one and 1194 is dimmed. In the same way 515 + 180 = 695 makes 694 the
    // last clear row.
    for (const Probe& p :
         {Probe{824, 515, kClear}, Probe{1193, 694, kClear}, Probe{1000, 600, kClear},
          Probe{823, 600, kDimmed}, Probe{1000, 514, kDimmed}, Probe{1194, 600, kDimmed},
          Probe{1000, 695, kDimmed}, Probe{0, 0, kDimmed}, Probe{1241, 2687, kDimmed}}) {
        EXPECT_EQ(alphaAt(p.x, p.y), p.alpha) << p.x << ", " << p.y;
    }
    EXPECT_EQ(target->pixelAt(0, 0), (engine::Colour{0, 0, 0, kDimmed}));
}

TEST_F(HighlightOverlayTest, AnEmptyRectangleDimsEverything) {
    highlight::setHighlightRect(*target, {});
    for (auto [x, y] : {std::pair{0, 0}, std::pair{621, 1344}, std::pair{1241, 2687}}) {
        EXPECT_EQ(alphaAt(x, y), kDimmed);
    }
}

TEST_F(HighlightOverlayTest, ARectanglePartlyOffTheCanvasClearsItsVisiblePart) {
    // Columns 1100 to 1399 and rows -50 to 149 are asked for; clipping to the canvas leaves
    // columns 1100 to 1241 and rows 0 to 149.
    highlight::setHighlightRect(*target, {{1100, -50}, {300, 200}});
    EXPECT_EQ(alphaAt(1100, 0), kClear);
    EXPECT_EQ(alphaAt(1241, 149), kClear);
    EXPECT_EQ(alphaAt(1241, 150), kDimmed);
    EXPECT_EQ(alphaAt(1099, 0), kDimmed);
}

TEST_F(HighlightOverlayTest, ASecondRectangleReplacesTheFirst) {
    highlight::setHighlightRect(*target, {{0, 0}, {100, 100}});
    highlight::setHighlightRect(*target, {{500, 500}, {100, 100}});
    // Inside the first rectangle only, so a clear pixel here would mean the old window had been
    // left open.
    EXPECT_EQ(alphaAt(50, 50), kDimmed);
    EXPECT_EQ(alphaAt(550, 550), kClear);
}

}  // namespace
