/*
 * Checks how a progress bar turns a percentage into the visible part of its picture. The numbered
 * test pictures carry column and row in their colours, so pixels read back from a software canvas
 * tell both where something was drawn and which part of the picture it came from. Some tests read
 * the visible fraction directly, and others visit the bar on a canvas as large as its picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/graphics/ProgressBar.h"
#include "engine/graphics/SoftwareCanvas.h"
#include "engine/graphics/TextureCache.h"
#include "tests/support/PictureFolder.h"

namespace engine {
namespace {

// A picture whose every pixel tells its column (red) and its row from the top (green).
std::shared_ptr<Texture> numberedPicture(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Column and row are stored in one byte each, so they are distinct just up to 256.
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(column),
                                     static_cast<std::uint8_t>(row), 0, 255});
        }
    }
    return Texture::fromPixels(width, height, std::move(rgba));
}

// The pivot goes to the corner so that the bar starts at the canvas origin and pixels line up with
// the picture's.
std::shared_ptr<ProgressBar> barOver(int width, int height, Point midpoint, Point rate,
                                     float percent) {
    auto bar = ProgressBar::create(Sprite::fromTexture(numberedPicture(width, height)));
    bar->setMidpoint(midpoint);
    bar->setGrowth(rate);
    bar->setPercent(percent);
    bar->setPivot({0, 0});
    return bar;
}

TEST(ProgressBarTest, PercentageIsClamped) {
    // NaN compares false with any bound, yet it has to end up as 0 like a value below the range.
    const struct {
        float given;
        float kept;
    } cases[] = {{-5, 0},    {0, 0},     {37.5f, 37.5f},
                 {100, 100}, {150, 100}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    auto bar = ProgressBar::create(Sprite::fromTexture(numberedPicture(4, 4)));
    for (const auto& c : cases) {
        bar->setPercent(c.given);
        EXPECT_EQ(bar->percent(), c.kept) << c.given;
    }
}

TEST(ProgressBarTest, VisiblePartFollowsMidpointAndRate) {
    // The midpoint stays put while the part grows from it. At 25 percent with midpoint x 1, the
    // part starts at 1 - 0.25 = 0.75. From the middle at 50 percent it starts at 0.5 - 0.25 = 0.25
    // on both axes. An axis with rate 0 stays at its full extent, so 0 percent gives a width of 0
    // and a height of 1.
    const struct {
        Point midpoint;
        Point rate;
        float percent;
        Rect part;
    } cases[] = {
        {{0, 0}, {1, 0}, 25, {{0, 0}, {0.25f, 1}}},
        {{0, 0}, {0, 1}, 25, {{0, 0}, {1, 0.25f}}},
        {{1, 0}, {1, 0}, 25, {{0.75f, 0}, {0.25f, 1}}},
        {{0.5f, 0.5f}, {1, 1}, 50, {{0.25f, 0.25f}, {0.5f, 0.5f}}},
        {{0, 0}, {1, 0}, 0, {{0, 0}, {0, 1}}},
        {{0, 0}, {1, 0}, 100, {{0, 0}, {1, 1}}},
    };
    for (const auto& c : cases) {
        auto bar = barOver(4, 4, c.midpoint, c.rate, c.percent);
        EXPECT_EQ(bar->visibleFraction(), c.part)
            << c.midpoint.x << "," << c.midpoint.y << " rate " << c.rate.x << "," << c.rate.y
            << " at " << c.percent;
    }
}

TEST(ProgressBarTest, HorizontalBarDrawsTheLeftPartOfItsPicture) {
    auto bar = barOver(10, 2, {0, 0}, {1, 0}, 40);
    EXPECT_EQ(bar->size(), (Size{10, 2}));
    SoftwareCanvas canvas(10, 2);
    bar->visit(canvas, Transform{});
    for (int column = 0; column < 10; ++column) {
        const Colour pixel = canvas.pixelAt(column, 0);
        // 40 percent of ten columns is four, so columns 0 to 3 are drawn.
        if (column < 4) {
            EXPECT_EQ(pixel.a, 255) << column;
            EXPECT_EQ(pixel.r, column) << "the picture's own column shows there";
        } else {
            EXPECT_EQ(pixel.a, 0) << column;
        }
    }
}

TEST(ProgressBarTest, VerticalBarFillsFromTheBottom) {
    auto bar = barOver(1, 4, {0, 0}, {0, 1}, 50);
    SoftwareCanvas canvas(1, 4);
    bar->visit(canvas, Transform{});
    EXPECT_EQ(canvas.pixelAt(0, 0).a, 0);
    EXPECT_EQ(canvas.pixelAt(0, 1).a, 0);
    // Half of four rows is two. The canvas counts rows from the top and the bar fills from the
    // bottom, so rows 2 and 3 are drawn. Their green values show that they are the picture's own
    // lower rows, not its upper half moved down.
    EXPECT_EQ(canvas.pixelAt(0, 2).g, 2);
    EXPECT_EQ(canvas.pixelAt(0, 3).g, 3);
}

TEST(ProgressBarTest, FromAPicturePath) {
    PictureFolder pictures;
    pictures.writePicture("bars/bar.png", 6, 2, {0, 255, 0, 255});
    auto bar = ProgressBar::create("bars/bar.png");
    EXPECT_EQ(bar->size(), (Size{6, 2}));
    EXPECT_EQ(bar->shownPicture(), "bars/bar.png");
    EXPECT_EQ(bar->percent(), 0.0f);
    auto missing = ProgressBar::create("bars/none.png");
    ASSERT_NE(missing, nullptr);
    SoftwareCanvas canvas(2, 2);
    // At 0 percent nothing would be visible anyway, so the bar is filled before the visit, which
    // just has to return.
    missing->setPercent(100);
    missing->visit(canvas, Transform{});
}

}  // namespace
}  // namespace engine
