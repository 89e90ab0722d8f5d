/*
 * Draws small scenes without a window, writes them to a picture file, loads that file again and
 * compares single pixels with colours worked out by hand. A test chooses the frame size first,
 * fills the running scene, then calls shoot(), which steps one frame and goes through the
 * screenshot code. Design coordinates run upward and picture rows downward, so in a 1242 x 2688
 * frame a point at design y lies at row 2688 - y. The director, the asset roots and the fonts are
 * shared by the whole process, and the fixture resets them around each test.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "desktop/Screenshot.h"
#include "desktop/SdlCanvas.h"
#include "desktop/SdlOwned.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/ImageFile.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

namespace desktop {
namespace {

using engine::Colour;
using engine::Director;

// A surface of a chosen frame size.
class FixedSurface : public engine::Surface {
  public:
    explicit FixedSurface(engine::Size frame) : frame_(frame) {}
    std::string title() const override { return "test"; }
    engine::Size frameSize() const override { return frame_; }

  private:
    engine::Size frame_;
};

// Draws one texture quad as given, in world coordinates.
class QuadNode : public engine::Node {
  public:
    QuadNode(std::shared_ptr<engine::Texture> texture, engine::TextureQuad quad)
        : texture_(std::move(texture)), quad_(quad) {}
    // The transform passed in is ignored, so the quad's destination is already where it lands,
    // whatever the node's own position.
    void draw(engine::Canvas& canvas, const engine::Transform&) override {
        canvas.drawTexture(*texture_, quad_);
    }

  private:
    std::shared_ptr<engine::Texture> texture_;
    engine::TextureQuad quad_;
};

using Picture = desktop::SurfacePtr;

// The colour's bytes go into the pixels as they stand, so a translucent colour must come with its
// channels already multiplied by its alpha.
std::shared_ptr<engine::Texture> solidTexture(int width, int height, Colour premultiplied) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(),
                    {premultiplied.r, premultiplied.g, premultiplied.b, premultiplied.a});
    }
    return engine::Texture::fromPixels(width, height, std::move(rgba));
}

class ScreenshotTest : public ::testing::Test {
  protected:
    // An empty scene runs before the test body starts, which is what lets scene() dereference the
    // running scene. The file name holds the process id and the test's name, so tests running side
    // by side write to different files.
    void SetUp() override {
        Director::instance().reset();
        Director::instance().run(engine::Scene::create());
        engine::FileUtils::instance().setAssetRoots({QV_TEST_ASSET_DIR});
        path_ = std::filesystem::temp_directory_path() /
                ("qv-shot-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }
    void TearDown() override {
        Director::instance().reset();
        engine::Font::releaseAll();
        engine::FileUtils::instance().reset();
        std::filesystem::remove(path_);
    }

    void useFrame(engine::Size frame) {
        Director::instance().setSurface(std::make_unique<FixedSurface>(frame));
    }
    engine::Scene& scene() { return *Director::instance().runningScene(); }

    // Steps the director once, so the scene is up to date, then writes it with the given painter
    // or, without one, through writeScreenshot. A picture that can't be loaded gives null, which
    // callers must check before reading pixels. The file is overwritten by the next shot, but the
    // returned surface is a copy of its own.
    Picture shoot(ScreenshotPainter* painter = nullptr) {
        Director::instance().stepFrame();
        EXPECT_TRUE(painter != nullptr ? painter->write(Director::instance(), path_.string())
                                       : writeScreenshot(Director::instance(), path_.string()));
        Picture loaded(IMG_Load(path_.string().c_str()));
        if (!loaded) return nullptr;
        // pixel() reads four bytes in the order r, g, b, a, so whatever format the loader chose is
        // converted to that order here.
        return Picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }

    static Colour pixel(const Picture& picture, int x, int y) {
        // Rows are pitch bytes apart, which may be more than width * 4.
        const auto* row = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // Equal but for rounding.
    static bool near(Colour actual, Colour expected) {
        // Each colour channel may be off by up to 3, while alpha has to match exactly.
        const auto close = [](int a, int b) { return std::abs(a - b) <= 3; };
        return close(actual.r, expected.r) && close(actual.g, expected.g) &&
               close(actual.b, expected.b) && actual.a == expected.a;
    }

    std::filesystem::path path_;
};

constexpr Colour kBlack{0, 0, 0, 255};
constexpr Colour kRed{255, 0, 0, 255};
constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kGreen{0, 255, 0, 255};

TEST_F(ScreenshotTest, PictureHasTheFrameSizeWithTheCanvasLetterBoxed) {
    // 621 x 1500: scale 0.5, the canvas 1344 high, bars of 78 px above and below.
    useFrame({621, 1500});
    scene().add(engine::ColourLayer::create(kRed));
    Picture picture = shoot();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->w, 621);
    EXPECT_EQ(picture->h, 1500);
    // The bars are (1500 - 1344) / 2 = 78 rows, so the canvas fills rows 78 to 1421. The four
    // samples lie 8 or 9 rows to either side of its two edges.
    EXPECT_EQ(pixel(picture, 300, 70), kBlack);
    EXPECT_EQ(pixel(picture, 300, 86), kRed);
    EXPECT_EQ(pixel(picture, 300, 1413), kRed);
    EXPECT_EQ(pixel(picture, 300, 1430), kBlack);
}

TEST_F(ScreenshotTest, SpritesLandAroundTheirPivotWithYUpward) {
    useFrame({1242, 2688});
    auto centred = engine::Sprite::fromTexture(solidTexture(100, 50, kGreen));
    centred->setPosition(300, 400);
    // 100 x 50 doubled is 200 x 100, spread evenly around (300, 400) as no pivot is set.
    centred->setScale(2);
    auto cornered = engine::Sprite::fromTexture(solidTexture(100, 50, kWhite));
    cornered->setPivot({0, 0});
    cornered->setPosition(600, 400);
    scene().add(centred);
    scene().add(cornered);
    Picture picture = shoot();
    ASSERT_TRUE(picture);
    // The centred one covers design x 200..400, y 350..450: picture rows 2238..2338.
    EXPECT_EQ(pixel(picture, 205, 2243), kGreen);
    EXPECT_EQ(pixel(picture, 395, 2333), kGreen);
    EXPECT_EQ(pixel(picture, 195, 2288), kBlack);
    EXPECT_EQ(pixel(picture, 300, 2232), kBlack);
    EXPECT_EQ(pixel(picture, 300, 2344), kBlack);
    // The other has its lower-left corner at (600, 400): x 600..700, rows 2238..2288.
    EXPECT_EQ(pixel(picture, 605, 2283), kWhite);
    EXPECT_EQ(pixel(picture, 605, 2294), kBlack);
    EXPECT_EQ(pixel(picture, 705, 2260), kBlack);
}

TEST_F(ScreenshotTest, PicturesDecodedWhenDrawnShowAsTheirFileAndParkedOnesAreNotDecoded) {
    useFrame({1242, 2688});
    // A green picture in a file, and one whose data is cut: decoding it would be logged.
    const auto folder = path_.parent_path() / (path_.stem().string() + "-pictures");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(engine::savePictureFile(*solidTexture(100, 50, kGreen), folder / "green.png"));
    std::filesystem::copy_file(folder / "green.png", folder / "cut.png");
    std::filesystem::resize_file(folder / "cut.png", 40);
    const auto fromFile = [&](const char* name) {
        // The size is stated up front, so a sprite can be laid out before its file has been
        // decoded.
        return engine::Sprite::fromTexture(
            engine::Texture::decodedWhenDrawn(100, 50, folder / name, name));
    };
    // Over the canvas's left edge, so half of it shows; the cut one parked far off.
    auto edge = fromFile("green.png");
    // Centred on x = 0 and 100 wide, the sprite covers -50..50, so column 45 is green and 55 is
    // background.
    edge->setPosition(0, 400);
    auto parked = fromFile("cut.png");
    parked->setPosition(10000, 10000);
    scene().add(edge);
    scene().add(parked);
    // Cleared after the files are made, so the lines read below come from the screenshot.
    engine::Log::clear();
    Picture picture = shoot();
    // Removed before the assertion, which would leave the test at once on failure and the folder
    // behind.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixel(picture, 45, 2288), kGreen);
    EXPECT_EQ(pixel(picture, 55, 2288), kBlack);
    for (const auto& line : engine::Log::lines())
        EXPECT_EQ(line.find("cut.png"), std::string::npos);
    // The file is gone by now, so these pixels must have been decoded while drawing and still be
    // held by the texture.
    EXPECT_FALSE(edge->texture()->pixels().empty());
}

TEST_F(ScreenshotTest, APainterThatKeepsPicturesShowsEachScreenshotAsTheSceneIsThen) {
    useFrame({1242, 2688});
    const auto folder = path_.parent_path() / (path_.stem().string() + "-pictures");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(engine::savePictureFile(*solidTexture(100, 50, kGreen), folder / "green.png"));
    // Drawn twice in each screenshot: its pixels go to the upload at the first draw.
    auto texture = engine::Texture::decodedWhenDrawn(100, 50, folder / "green.png", "green.png");
    auto first = engine::Sprite::fromTexture(texture);
    first->setPosition(100, 400);
    auto second = engine::Sprite::fromTexture(texture);
    second->setPosition(300, 400);
    scene().add(first);
    scene().add(second);
    // One painter serves all four shots of this test, so whatever it keeps from one shot is still
    // there in the next.
    ScreenshotPainter painter(ScreenshotPainter::Keeps::DrawnPictures);
    // The second pass shows the pictures still appear when the painter has already drawn them
    // once.
    for (int shot = 0; shot < 2; ++shot) {
        Picture picture = shoot(&painter);
        ASSERT_TRUE(picture);
        EXPECT_EQ(pixel(picture, 100, 2288), kGreen) << shot;
        EXPECT_EQ(pixel(picture, 300, 2288), kGreen) << shot;
    }
    // The kept picture must follow its sprite: green at 600 and background at 300, where the last
    // shot had it.
    second->setPosition(600, 400);
    Picture moved = shoot(&painter);
    // Another scene: what the last one drew is let go, and this one's pictures are drawn anew.
    auto red = engine::Scene::create();
    red->add(engine::ColourLayer::create(kRed));
    // The new scene has just a red layer, so green at (100, 400) would be left over from the old
    // one.
    Director::instance().replace(red);
    Picture other = shoot(&painter);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(moved && other);
    EXPECT_EQ(pixel(moved, 300, 2288), kBlack);
    EXPECT_EQ(pixel(moved, 600, 2288), kGreen);
    EXPECT_EQ(pixel(other, 100, 2288), kRed);
}

TEST_F(ScreenshotTest, LabelOutlineRingsTheGlyph) {
    useFrame({1242, 2688});
    // U+2588 is the full block, a solid glyph, so a row through its middle crosses the white once
    // without gaps.
    auto label = engine::Label::create("\u2588", "fonts/GenSenRounded-B.ttc", 120);
    ASSERT_TRUE(label->hasFont());
    label->setColour(kWhite);
    label->setOutline(kRed, 8);
    label->setPosition(621, 1344);
    scene().add(label);
    Picture picture = shoot();
    ASSERT_TRUE(picture);
    // Along the row through the label: background, outline, glyph, outline, background.
    const engine::Rect box = label->worldBounds();
    // The label's centre is measured upward from the bottom, and rows count downward from the top.
    const int row = 2688 - static_cast<int>(box.centre().y);
    std::vector<Colour> runs;
    for (int x = 0; x < picture->w; ++x) {
        const Colour c = pixel(picture, x, row);
        // Blended pixels at the glyph's and outline's edges match none of the three colours and
        // are skipped. Repeats collapse into one entry, so the row reduces to its order of
        // colours, whatever the widths.
        const bool pure = c == kBlack || c == kRed || c == kWhite;
        if (pure && (runs.empty() || !(runs.back() == c))) runs.push_back(c);
    }
    EXPECT_EQ(runs, (std::vector<Colour>{kBlack, kRed, kWhite, kRed, kBlack}));
}

TEST_F(ScreenshotTest, DimMaskShowsTheSceneThroughItsHole) {
    useFrame({1242, 2688});
    scene().add(engine::ColourLayer::create(kWhite));
    auto mask = engine::RenderTarget::create(1242, 2688);
    mask->setPosition(621, 1344);
    // Black at 0.6 alpha lets 0.4 of what lies below through, so white becomes 255 * 0.4 = 102.
    mask->clear({0, 0, 0, 0.6f});
    auto hole = engine::Sprite::fromTexture(solidTexture(200, 200, kWhite));
    hole->setPosition(400, 1000);
    // The source adds nothing and the target is multiplied by 1 - source alpha. The sprite is
    // opaque, so the mask drops to zero inside it, and its white never shows.
    hole->setBlendFunc({engine::blend::kZero, engine::blend::kOneMinusSrcAlpha});
    mask->begin();
    mask->visit(*hole);
    mask->end();
    scene().add(mask, 1);
    Picture picture = shoot();
    ASSERT_TRUE(picture);
    // The hole spans design x 300..500, y 900..1100: picture rows 1588..1788.
    constexpr Colour kDimmedWhite{102, 102, 102, 255};
    // Two points inside the hole, its middle and one near a corner, must be untouched white. The
    // next three lie left of it, above it and far away, and must be dimmed.
    EXPECT_EQ(pixel(picture, 400, 1688), kWhite);
    EXPECT_EQ(pixel(picture, 310, 1598), kWhite);
    EXPECT_TRUE(near(pixel(picture, 290, 1688), kDimmedWhite));
    EXPECT_TRUE(near(pixel(picture, 400, 1580), kDimmedWhite));
    EXPECT_TRUE(near(pixel(picture, 900, 300), kDimmedWhite));
}

TEST_F(ScreenshotTest, OpacityTintAndPremultipliedAlphaBlendOverTheBackground) {
    useFrame({1242, 2688});
    scene().add(engine::ColourLayer::create(kWhite));
    auto halfBlack = solidTexture(4, 4, {0, 0, 0, 128});
    auto red = solidTexture(4, 4, kRed);
    // Each quad is 100 x 100 with its lower edge at y = 0, so the samples at row 2638, which is y
    // = 50, hit its middle. The 4 x 4 picture is stretched over the quad.
    const auto quadAt = [](float x) {
        engine::TextureQuad quad;
        quad.destination = {{x, 0}, {100, 100}};
        quad.source = {{0, 0}, {4, 4}};
        return quad;
    };
    engine::TextureQuad halfQuad = quadAt(0);
    engine::TextureQuad fadedQuad = quadAt(200);
    fadedQuad.opacity = 128;
    engine::TextureQuad tintedQuad = quadAt(400);
    tintedQuad.tint = {128, 255, 255};
    scene().add(std::make_shared<QuadNode>(halfBlack, halfQuad));
    scene().add(std::make_shared<QuadNode>(red, fadedQuad));
    scene().add(std::make_shared<QuadNode>(red, tintedQuad));
    Picture picture = shoot();
    ASSERT_TRUE(picture);
    // Half-transparent black adds nothing and leaves 255 * (1 - 128 / 255) = 127 of the white.
    EXPECT_TRUE(near(pixel(picture, 50, 2638), {127, 127, 127, 255}));
    // At opacity 128 red gives 128 and white 127, so red stays at 255 while the other channels
    // keep the 127.
    EXPECT_TRUE(near(pixel(picture, 250, 2638), {255, 127, 127, 255}));
    // The tint multiplies the picture's red, 255 * 128 / 255 = 128, and the opaque quad hides the
    // white below.
    EXPECT_TRUE(near(pixel(picture, 450, 2638), {128, 0, 0, 255}));
}

}  // namespace
}  // namespace desktop
