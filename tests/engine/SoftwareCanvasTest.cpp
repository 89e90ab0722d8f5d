/*
 * Checks what a software canvas leaves in its pixel buffer after blending, placing, cropping,
 * stretching, filling and cutting. Tests build tiny pictures with picture(), say where and how to
 * draw them with quadAt(), draw, and read pixels back, so the expected numbers can be worked out
 * by hand. Rectangles use world units with y growing upwards, while pixelAt() takes a row counted
 * from the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/SoftwareCanvas.h"

namespace engine {
namespace {

using Pixels = std::vector<Colour>;

// A picture from premultiplied pixels given row by row from the top.
Texture picture(int width, int height, const Pixels& pixels) {
    std::vector<std::uint8_t> rgba;
    // Channels go in as r, g, b, a with no conversion, so callers must supply colours already
    // multiplied by alpha.
    for (const Colour& p : pixels) rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
    return Texture(width, height, std::move(rgba));
}

TextureQuad quadAt(Rect destination, Rect source, BlendFunc blend = blend::kNormal) {
    TextureQuad quad;
    quad.destination = destination;
    quad.source = source;
    quad.blend = blend;
    return quad;
}

std::string shown(Colour c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

struct BlendCase {
    BlendFunc blend;
    Colour expected;
};

TEST(SoftwareCanvasTest, BlendsHalfRedOverOpaqueBlueByEveryFactor) {
    using namespace blend;
    // Factors weigh source and destination, and the sum is capped at 255. With source alpha 128,
    // kOneMinusSrcAlpha leaves 255 x 127 / 255 = 127 of the blue, and kSrcAlpha turns red 128 into
    // 128 x 128 / 255 = 64. Colour factors treat alpha as one more channel, hence alpha 127 in the
    // kOneMinusSrcColor row.
    const BlendCase cases[] = {
        {kNormal, {128, 0, 127, 255}},
        {{kSrcAlpha, kOneMinusSrcAlpha}, {64, 0, 127, 191}},
        {kAdditive, {64, 0, 255, 255}},
        {{kZero, kOneMinusSrcAlpha}, {0, 0, 127, 127}},
        {{kOne, kZero}, {128, 0, 0, 128}},
        {{kOne, kOne}, {128, 0, 255, 255}},
        {{kDstColor, kZero}, {0, 0, 0, 128}},
        {{kZero, kSrcColor}, {0, 0, 0, 128}},
        {{kZero, kOneMinusSrcColor}, {0, 0, 255, 127}},
        {{kOneMinusDstAlpha, kOne}, {0, 0, 255, 255}},
        {{kDstAlpha, kOneMinusDstColor}, {128, 0, 0, 128}},
    };
    const Texture halfRed = picture(1, 1, {{128, 0, 0, 128}});
    for (const auto& c : cases) {
        SoftwareCanvas canvas(2, 2);
        canvas.clear({0, 0, 1, 1});
        canvas.drawTexture(halfRed, quadAt({{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}, c.blend));
        // World square (0,0)..(1,1) is the bottom left pixel, which is row 1 of a two-row buffer.
        EXPECT_EQ(shown(canvas.pixelAt(0, 1)), shown(c.expected))
            << "blend " << c.blend.source << "/" << c.blend.destination;
        EXPECT_EQ(shown(canvas.pixelAt(1, 0)), shown({0, 0, 255, 255})) << "outside untouched";
    }
}

TEST(SoftwareCanvasTest, WorldIsYUpAndPicturesKeepTheirTopRow) {
    const Colour a{255, 0, 0, 255}, b{0, 255, 0, 255}, c{0, 0, 255, 255}, d{255, 255, 255, 255};
    const Texture corners = picture(2, 2, {a, b, c, d});
    SoftwareCanvas canvas(4, 4);
    canvas.drawTexture(corners, quadAt({{1, 0}, {2, 2}}, {{0, 0}, {2, 2}}));
    // World y 0..2 is the bottom half: rows 2 and 3 from the top.
    EXPECT_EQ(canvas.pixelAt(1, 2), a);
    EXPECT_EQ(canvas.pixelAt(2, 2), b);
    EXPECT_EQ(canvas.pixelAt(1, 3), c);
    EXPECT_EQ(canvas.pixelAt(2, 3), d);
    EXPECT_EQ(canvas.pixelAt(1, 1).a, 0);

    TextureQuad flipped = quadAt({{1, 0}, {2, 2}}, {{0, 0}, {2, 2}});
    flipped.flipX = true;
    SoftwareCanvas mirror(4, 4);
    mirror.drawTexture(corners, flipped);
    EXPECT_EQ(mirror.pixelAt(1, 2), b);
    EXPECT_EQ(mirror.pixelAt(2, 3), c);
}

TEST(SoftwareCanvasTest, DrawsOnlyThePartOfASheetAskedFor) {
    const Colour red{255, 0, 0, 255}, green{0, 255, 0, 255};
    const Texture strip = picture(2, 1, {red, green});
    SoftwareCanvas canvas(4, 1);
    // Bilinear sampling would mix in red at the left edge if it read past the source rectangle, so
    // samples have to stay inside the green half.
    canvas.setSampling(SoftwareCanvas::Sampling::Bilinear);
    canvas.drawTexture(strip, quadAt({{0, 0}, {4, 1}}, {{1, 0}, {1, 1}}));
    for (int x = 0; x < 4; ++x) EXPECT_EQ(canvas.pixelAt(x, 0), green) << x;
}

TEST(SoftwareCanvasTest, NearestAndBilinearStretching) {
    const Texture blackWhite = picture(2, 1, {{0, 0, 0, 255}, {255, 255, 255, 255}});
    // Pixel centres fall at 0.25, 0.75, 1.25 and 1.75 in the picture. Nearest takes the texel they
    // lie in. Bilinear measures from the texel centres at 0.5 and 1.5, so the second pixel is a
    // quarter white, 64, and the third three quarters, 191.
    const struct {
        SoftwareCanvas::Sampling sampling;
        std::uint8_t expected[4];
    } cases[] = {{SoftwareCanvas::Sampling::Nearest, {0, 0, 255, 255}},
                 {SoftwareCanvas::Sampling::Bilinear, {0, 64, 191, 255}}};
    for (const auto& c : cases) {
        SoftwareCanvas canvas(4, 1);
        canvas.setSampling(c.sampling);
        canvas.drawTexture(blackWhite, quadAt({{0, 0}, {4, 1}}, {{0, 0}, {2, 1}}));
        for (int x = 0; x < 4; ++x) EXPECT_EQ(canvas.pixelAt(x, 0).r, c.expected[x]) << x;
    }
}

TEST(SoftwareCanvasTest, ClipsToTheBufferAndScalesDown) {
    SoftwareCanvas canvas(4, 4);
    // The rectangle ends at world (2,2), so clipping leaves a 2 x 2 block in rows 2 and 3. The red
    // fills must add nothing: one lies beyond the buffer, the other has a negative width.
    canvas.fillRect({{-10, -10}, {12, 12}}, {255, 255, 255, 255});
    canvas.fillRect({{100, 100}, {5, 5}}, {255, 0, 0, 255});
    canvas.fillRect({{0, 0}, {-3, 2}}, {255, 0, 0, 255});
    int painted = 0;
    for (int row = 0; row < 4; ++row) {
        for (int x = 0; x < 4; ++x) painted += canvas.pixelAt(x, row).a == 255;
    }
    EXPECT_EQ(painted, 4);
    EXPECT_EQ(canvas.pixelAt(1, 2), (Colour{255, 255, 255, 255}));

    // At scale 0.5 two world units make one pixel, so world x 0..2, y 2..4 lands on the top left
    // pixel alone.
    SoftwareCanvas half(2, 2, 0.5f);
    half.fillRect({{0, 2}, {2, 2}}, {0, 0, 255, 255});
    EXPECT_EQ(half.pixelAt(0, 0), (Colour{0, 0, 255, 255}));
    EXPECT_EQ(half.pixelAt(1, 0).a, 0);
    EXPECT_EQ(half.pixelAt(0, 1).a, 0);
}

// Cutting a rectangle leaves the pixels an opaque picture stretched over it would leave with the
// cut-out blend: the same ones, clipped the same way.
TEST(SoftwareCanvasTest, CuttingARectangleMatchesAnOpaquePictureDrawnWithTheCutOutBlend) {
    const Texture black = picture(2, 2, Pixels(4, Colour{0, 0, 0, 255}));
    const Rect rects[] = {{{1, 1}, {3, 2}},      {{0.4f, 2.6f}, {2.2f, 0.8f}},
                          {{-2, -1}, {4, 3}},    {{3.5f, 0}, {9, 9}},
                          {{1, 1}, {0, 0}},      {{2, 2}, {-1, 1}},
                          {{0.5f, 0.5f}, {1, 1}}};
    for (const Rect& rect : rects) {
        SoftwareCanvas drawn(5, 4);
        SoftwareCanvas cut(5, 4);
        // No channel starts at zero, so a pixel cleared by one path and missed by the other shows
        // up.
        for (SoftwareCanvas* canvas : {&drawn, &cut}) canvas->clear({0.2f, 0.4f, 0.6f, 0.8f});
        drawn.drawTexture(black,
                          quadAt(rect, {{0, 0}, {2, 2}}, {blend::kZero, blend::kOneMinusSrcAlpha}));
        cut.cutRect(rect);
        EXPECT_EQ(cut.pixels(), drawn.pixels()) << rect.origin.x << "," << rect.origin.y << " "
                                                << rect.size.width << "x" << rect.size.height;
    }
}

TEST(SoftwareCanvasTest, OpacityAndTintScaleThePicture) {
    const Texture white = picture(1, 1, {{255, 255, 255, 255}});
    SoftwareCanvas canvas(1, 1);
    TextureQuad quad = quadAt({{0, 0}, {1, 1}}, {{0, 0}, {1, 1}});
    quad.opacity = 128;
    quad.tint = {255, 0, 128};
    canvas.drawTexture(white, quad);
    // White is scaled by opacity to 128, then by tint: red stays 128, green becomes 0 and blue 128
    // x 128 / 255 = 64. Alpha follows opacity alone.
    EXPECT_EQ(shown(canvas.pixelAt(0, 0)), shown({128, 0, 64, 128}));
    const Texture copy = canvas.snapshot();
    EXPECT_EQ(copy.pixelAt(0, 0), canvas.pixelAt(0, 0));
}

TEST(SoftwareCanvasTest, ClearWritesTheColourAsGiven) {
    SoftwareCanvas canvas(3, 2);
    canvas.clear({0, 0, 0, 0.6f});
    EXPECT_EQ(canvas.pixelAt(2, 1), (Colour{0, 0, 0, 153}));
}

}  // namespace
}  // namespace engine
