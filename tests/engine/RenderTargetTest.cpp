/*
 * Checks an offscreen picture that sprites are drawn into and that is then shown on a canvas like
 * a sprite. The fixture's highlight() fills the target with a dimming colour and erases one
 * rectangle from it, and most tests read single pixels back to see where the hole ended up.
 * Sprites reach the target only between begin() and end(), whereas clear() works without them and
 * wipes everything drawn before. Target rows count from the bottom and canvas rows from the top,
 * which matters when comparing the two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/Sprite.h"
#include "tests/support/PictureFolder.h"

namespace engine {
namespace {

// Width and height differ so that swapped axes would show up.
constexpr int kWidth = 100;
constexpr int kHeight = 200;
// The alpha of kDim as a byte: 0.6 * 255 = 153.
constexpr std::uint8_t kDimmed = 153;
constexpr ColourF kDim{0, 0, 0, 0.6f};

class RenderTargetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pictures.writePicture("Load_Scene/black.png", 8, 8, {0, 0, 0, 255});
        target = RenderTarget::create(kWidth, kHeight);
    }

    // The typewriter overlay's highlight: dim everything but `hole`.
    void highlight(const Rect& hole) {
        auto black = Sprite::create("Load_Scene/black.png");
        black->setPosition(hole.origin);
        black->setPivot({0, 0});
        // Stretches the 8-pixel picture to the hole: a width of 30 needs a scale of 3.75. The
        // pivot in the corner makes it grow from the hole's origin.
        black->setScaleX(hole.size.width / black->size().width);
        black->setScaleY(hole.size.height / black->size().height);
        // Adds nothing of the sprite and keeps the target times one minus the sprite's alpha. The
        // picture is opaque, so the factor is 0 and the covered pixels become fully transparent.
        black->setBlendFunc({blend::kZero, blend::kOneMinusSrcAlpha});
        target->clear(kDim);
        target->begin();
        target->visit(*black);
        target->end();
    }
    std::uint8_t alphaAt(int x, int y) const { return target->pixelAt(x, y).a; }

    PictureFolder pictures;
    std::shared_ptr<RenderTarget> target;
};

// Names pixels that must be erased and pixels that must keep the dimming, chosen on both sides of
// the hole's edges.
struct MaskCase {
    const char* name;
    Rect hole;
    std::vector<Point> clear;
    std::vector<Point> dimmed;
};

TEST_F(RenderTargetTest, HighlightLeavesOnlyTheVisiblePartOfTheRectangleClear) {
    // A hole at 10,20 of size 30 by 40 covers x 10 to 39 and y 20 to 59, so 40 and 60 are the
    // first pixels outside. The one partly off would reach from 80 to 119 and from -10 to 19, and
    // is cut to 80 to 99 and 0 to 19.
    const MaskCase cases[] = {
        {"inside",
         {{10, 20}, {30, 40}},
         {{10, 20}, {39, 59}, {25, 40}},
         {{9, 20}, {40, 20}, {10, 19}, {10, 60}, {0, 0}, {99, 199}}},
        {"zero size", {{50, 50}, {0, 0}}, {}, {{50, 50}, {0, 0}, {99, 199}}},
        {"partly off", {{80, -10}, {40, 30}}, {{80, 0}, {99, 19}}, {{79, 0}, {99, 20}, {0, 0}}},
        {"whole", {{0, 0}, {kWidth, kHeight}}, {{0, 0}, {99, 199}}, {}},
    };
    for (const auto& c : cases) {
        highlight(c.hole);
        for (Point p : c.clear) {
            EXPECT_EQ(alphaAt(int(p.x), int(p.y)), 0) << c.name << " at " << p.x << "," << p.y;
        }
        for (Point p : c.dimmed) {
            EXPECT_EQ(alphaAt(int(p.x), int(p.y)), kDimmed)
                << c.name << " at " << p.x << "," << p.y;
            EXPECT_EQ(target->pixelAt(int(p.x), int(p.y)).r, 0);
        }
    }
}

TEST_F(RenderTargetTest, ASecondHighlightLeavesOnlyTheSecondHole) {
    highlight({{0, 0}, {20, 20}});
    // The clear() inside highlight() covers the first hole again, so holes do not add up.
    highlight({{50, 100}, {20, 20}});
    EXPECT_EQ(alphaAt(5, 5), kDimmed);
    EXPECT_EQ(alphaAt(55, 105), 0);
}

TEST_F(RenderTargetTest, ShowsItsPictureCentredLikeASprite) {
    highlight({{0, 0}, {10, 10}});
    EXPECT_EQ(target->size(), (Size{kWidth, kHeight}));
    target->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    SoftwareCanvas screen(kWidth, kHeight);
    screen.clear({1, 1, 1, 1});
    target->visit(screen, Transform{});
    // Rows count from the top: the hole at the lower-left is in the last rows.
    EXPECT_EQ(screen.pixelAt(5, kHeight - 5), (Colour{255, 255, 255, 255}));
    // White seen through black of alpha 0.6 keeps 0.4 of its light: 0.4 * 255 = 102.
    EXPECT_EQ(screen.pixelAt(50, 50), (Colour{102, 102, 102, 255}));
}

TEST_F(RenderTargetTest, ShowsNothingUntilFirstDrawnAndDrawsOnFromWhatItShows) {
    EXPECT_EQ(target->pixelAt(50, 50), (Colour{0, 0, 0, 0}));
    SoftwareCanvas screen(kWidth, kHeight);
    screen.clear({1, 1, 1, 1});
    target->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    target->visit(screen, Transform{});
    // A target that was never drawn is transparent and leaves the white canvas as it was.
    EXPECT_EQ(screen.pixelAt(50, 50), (Colour{255, 255, 255, 255}));

    target->clear({1, 0, 0, 1});
    target->begin();
    target->end();
    EXPECT_EQ(target->pixelAt(50, 50), (Colour{255, 0, 0, 255})) << "an empty drawing keeps it";
    auto black = Sprite::create("Load_Scene/black.png");
    black->setPivot({0, 0});
    black->setPosition(4, 4);
    // Starting a new drawing does not clear: the sprite covers pixels 4 to 11 and the red
    // elsewhere remains.
    target->begin();
    target->visit(*black);
    target->end();
    EXPECT_EQ(target->pixelAt(5, 5), (Colour{0, 0, 0, 255}));
    EXPECT_EQ(target->pixelAt(50, 50), (Colour{255, 0, 0, 255}));
}

TEST_F(RenderTargetTest, DrawingOutsideBeginAndEndIsIgnored) {
    target->clear({1, 0, 0, 1});
    auto black = Sprite::create("Load_Scene/black.png");
    black->setPosition(4, 4);
    target->visit(*black);
    // The sprite would have turned this pixel black had the visit counted.
    EXPECT_EQ(target->pixelAt(4, 4), (Colour{255, 0, 0, 255}));
    // Reading outside the picture gives a transparent pixel.
    EXPECT_EQ(target->pixelAt(-1, 4).a, 0);
}

}  // namespace
}  // namespace engine
