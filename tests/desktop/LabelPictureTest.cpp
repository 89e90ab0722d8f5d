/*
 * Draws a single label into a picture in memory through SdlCanvas and checks where its outline and
 * glow land. Fill, outline and glow are pure red, green and blue, so the strongest channel of a
 * pixel tells which of them it shows. inkOf() collects the touched pixels, and the test looks at
 * the outermost one on each side. It runs once with an outline alone and once with a glow as well.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "desktop/SdlCanvas.h"
#include "desktop/SdlOwned.h"
#include "engine/base/FileUtils.h"
#include "engine/graphics/Label.h"

namespace desktop {
namespace {

using engine::Colour;
using engine::Label;

constexpr engine::Size kPicture{160, 120};
constexpr Colour kFill{255, 0, 0, 255};
constexpr Colour kOutline{0, 255, 0, 255};
constexpr Colour kGlow{0, 0, 255, 255};

struct Ink {
    int x;
    int y;
    Colour color;
};

// Draws a label alone on black through the SDL canvas and lists the pixels it touched.
std::vector<Ink> inkOf(Label& label) {
    desktop::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kPicture.width),
                                                               static_cast<int>(kPicture.height),
                                                               32, SDL_PIXELFORMAT_RGBA32));
    // The renderer draws into the picture's memory, so the picture is declared first and thus
    // destroyed last.
    desktop::RendererPtr renderer(SDL_CreateSoftwareRenderer(picture.get()));
    {
        SdlCanvas canvas(renderer.get());
        // Scale 1 and no offset make one design unit one pixel, so distances in the picture
        // compare directly with the label's box.
        canvas.beginFrame({kPicture, 1.0f, {0, 0}}, kPicture);
        label.visit(canvas, {});
        canvas.finishFrame();
        // SDL may hold drawing commands back in a batch; the pixels are complete once it is
        // flushed.
        SDL_RenderFlush(renderer.get());
    }
    std::vector<Ink> ink;
    for (int y = 0; y < picture->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < picture->w; ++x) {
            const std::uint8_t* p = row + x * 4;
            // Alpha is left out of the sum, since the black background may be opaque.
            if (p[0] + p[1] + p[2] > 0) ink.push_back({x, y, {p[0], p[1], p[2], p[3]}});
        }
    }
    return ink;
}

// The channel that is strongest in a colour: 0 red, 1 green, 2 blue.
int strongest(Colour c) {
    // On a tie the earlier channel wins, red before green before blue.
    if (c.r >= c.g && c.r >= c.b) return 0;
    return c.g >= c.b ? 1 : 2;
}

struct EffectCase {
    const char* name;
    bool glow;
    int edgeChannel;  // what the outermost ink shows
    float reach;      // how far the ink may pass the label's box
    friend void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }
};

class LabelPictureTest : public ::testing::TestWithParam<EffectCase> {
  protected:
    void SetUp() override {
        // Kept so that TearDown can restore the roots that were set before this test.
        previousRoots_ = engine::FileUtils::instance().assetRoots();
        engine::FileUtils::instance().setAssetRoots({QV_TEST_ASSET_DIR});
    }
    void TearDown() override { engine::FileUtils::instance().setAssetRoots(previousRoots_); }

  private:
    std::vector<std::filesystem::path> previousRoots_;
};

TEST_P(LabelPictureTest, EffectsSurroundTheGlyphEvenlyInsideItsBox) {
    constexpr int kOutlineWidth = 3;
    auto label = Label::create("中", "fonts/GenSenRounded-B.ttc", 50);
    label->setColour(kFill);
    if (GetParam().glow) label->setGlow(kGlow);
    label->setOutline(kOutline, kOutlineWidth);
    label->setPosition(50, 30);
    const auto ink = inkOf(*label);
    ASSERT_FALSE(ink.empty());

    const auto box = label->worldBounds();
    // Returns the pixel that beats the others under the given comparison. Among equals the first
    // in row order stays, as the comparisons are strict.
    const auto edge = [&](auto better) {
        Ink best = ink.front();
        for (const Ink& i : ink) {
            if (better(i, best)) best = i;
        }
        return best;
    };
    const std::vector<Ink> extremes{
        edge([](const Ink& a, const Ink& b) { return a.x < b.x; }),
        edge([](const Ink& a, const Ink& b) { return a.x > b.x; }),
        edge([](const Ink& a, const Ink& b) { return a.y < b.y; }),
        edge([](const Ink& a, const Ink& b) { return a.y > b.y; }),
    };
    for (const Ink& e : extremes) {
        EXPECT_EQ(strongest(e.color), GetParam().edgeChannel) << e.x << "," << e.y;
        // Rows count downward while design y points up: row 90 of 120 is y 30.
        const float designY = kPicture.height - static_cast<float>(e.y);
        const float reach = GetParam().reach;
        // With a reach of 0 the whole outline must lie inside the box, so the box has to allow for
        // the outline's width and not just for the glyph.
        EXPECT_GE(static_cast<float>(e.x), box.minX() - reach);
        EXPECT_LE(static_cast<float>(e.x), box.maxX() + reach);
        EXPECT_GE(designY, box.minY() - reach);
        EXPECT_LE(designY, box.maxY() + reach);
    }
    // Nearly pure red must survive somewhere, or the effects have covered the glyph. The limits
    // leave out the blended pixels along its edge.
    const bool someFill = std::any_of(ink.begin(), ink.end(), [](const Ink& i) {
        return i.color.r > 200 && i.color.g < 40 && i.color.b < 40;
    });
    EXPECT_TRUE(someFill);
}

// With a glow, the outermost ink is blue instead of green and may pass the box by up to 16 units.
// The name becomes the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Effects, LabelPictureTest,
                         ::testing::Values(EffectCase{"Outline", false, 1, 0},
                                           EffectCase{"GlowAndOutline", true, 2, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop
