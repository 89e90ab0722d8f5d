#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "desktop/Screenshot.h"
#include "desktop/SdlCanvas.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/Texture.h"

namespace desktop {
namespace {

using engine::Color4B;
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
    void draw(engine::Canvas& canvas, const engine::Transform&) override {
        canvas.drawTexture(*texture_, quad_);
    }

  private:
    std::shared_ptr<engine::Texture> texture_;
    engine::TextureQuad quad_;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::shared_ptr<engine::Texture> solidTexture(int width, int height, Color4B premultiplied) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(),
                    {premultiplied.r, premultiplied.g, premultiplied.b, premultiplied.a});
    }
    return engine::Texture::fromPixels(width, height, std::move(rgba));
}

class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::instance().reset();
        Director::instance().runWithScene(engine::Scene::create());
        path_ = std::filesystem::temp_directory_path() /
                ("qv-shot-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }
    void TearDown() override {
        Director::instance().reset();
        std::filesystem::remove(path_);
    }

    void useFrame(engine::Size frame) {
        Director::instance().setSurface(std::make_unique<FixedSurface>(frame));
    }
    engine::Scene& scene() { return *Director::instance().runningScene(); }

    Picture shoot() {
        Director::instance().stepFrame();
        EXPECT_TRUE(writeScreenshot(Director::instance(), path_.string()));
        Picture loaded(IMG_Load(path_.string().c_str()));
        if (!loaded) return nullptr;
        return Picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }

    static Color4B pixel(const Picture& picture, int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    std::filesystem::path path_;
};

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

TEST_F(ScreenshotTest, PictureHasTheFrameSizeWithTheCanvasLetterBoxed) {
    // 621 x 1500: scale 0.5, the canvas 1344 high, bars of 78 px above and below.
    useFrame({621, 1500});
    scene().addChild(engine::ColorLayer::create(kRed));
    Picture picture = shoot();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->w, 621);
    EXPECT_EQ(picture->h, 1500);
    EXPECT_EQ(pixel(picture, 300, 70), kBlack);
    EXPECT_EQ(pixel(picture, 300, 86), kRed);
    EXPECT_EQ(pixel(picture, 300, 1413), kRed);
    EXPECT_EQ(pixel(picture, 300, 1430), kBlack);
}

TEST_F(ScreenshotTest, QuadsLandAtTheirDesignPlaceWithYUpward) {
    useFrame({1242, 2688});
    auto white = solidTexture(8, 8, kWhite);
    engine::TextureQuad quad;
    quad.destination = {{100, 200}, {300, 400}};
    quad.source = {{0, 0}, {8, 8}};
    scene().addChild(std::make_shared<QuadNode>(white, quad));
    Picture picture = shoot();
    ASSERT_TRUE(picture);
    // Design y 200..600 is picture rows 2088..2488.
    EXPECT_EQ(pixel(picture, 250, 2300), kWhite);
    EXPECT_EQ(pixel(picture, 250, 2080), kBlack);
    EXPECT_EQ(pixel(picture, 250, 2495), kBlack);
    EXPECT_EQ(pixel(picture, 95, 2300), kBlack);
    EXPECT_EQ(pixel(picture, 405, 2300), kBlack);
}

TEST_F(ScreenshotTest, OpacityTintAndPremultipliedAlphaBlendOverTheBackground) {
    useFrame({1242, 2688});
    scene().addChild(engine::ColorLayer::create(kWhite));
    auto halfBlack = solidTexture(4, 4, {0, 0, 0, 128});
    auto red = solidTexture(4, 4, kRed);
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
    scene().addChild(std::make_shared<QuadNode>(halfBlack, halfQuad));
    scene().addChild(std::make_shared<QuadNode>(red, fadedQuad));
    scene().addChild(std::make_shared<QuadNode>(red, tintedQuad));
    Picture picture = shoot();
    ASSERT_TRUE(picture);
    const auto near = [](Color4B actual, Color4B expected) {
        const auto close = [](int a, int b) { return std::abs(a - b) <= 3; };
        return close(actual.r, expected.r) && close(actual.g, expected.g) &&
               close(actual.b, expected.b);
    };
    EXPECT_TRUE(near(pixel(picture, 50, 2638), {127, 127, 127, 255}));
    EXPECT_TRUE(near(pixel(picture, 250, 2638), {255, 127, 127, 255}));
    EXPECT_TRUE(near(pixel(picture, 450, 2638), {128, 0, 0, 255}));
}

}  // namespace
}  // namespace desktop
