/*
 * Checks where a sprite gets its size, picture and source rectangle, and what it hands to a canvas
 * when visited. Pictures are written to a folder and reach sprites mostly through the texture
 * cache. Visiting a node with a RecordingCanvas stores the quads instead of painting, so position,
 * scale and look can be compared exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "tests/support/PictureFolder.h"

namespace engine {
namespace {

// Keeps what the scene graph asked to draw.
class RecordingCanvas : public Canvas {
  public:
    void drawTexture(const Texture& texture, const TextureQuad& quad) override {
        quads.push_back({&texture, quad});
    }
    void fillRect(const Rect&, Colour) override {}

    struct Drawn {
        // Borrowed pointer: the record does not keep the texture alive, so use it while something
        // else still holds the texture.
        const Texture* texture;
        TextureQuad quad;
    };
    std::vector<Drawn> quads;
};

class SpriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::clear();
        pictures.writePicture("s/wide.png", 40, 20, {0, 0, 255, 255});
        pictures.writePicture("s/small.png", 8, 6, {0, 255, 0, 255});
    }
    void TearDown() override { Log::setEchoToStderr(true); }

    PictureFolder pictures;
};

TEST_F(SpriteTest, TakesItsSizeFromThePictureThroughTheCache) {
    auto sprite = Sprite::create("s/wide.png");
    EXPECT_EQ(sprite->size(), (Size{40, 20}));
    EXPECT_EQ(sprite->pivot(), (Point{0.5f, 0.5f}));
    EXPECT_EQ(sprite->texturePath(), "s/wide.png");
    EXPECT_EQ(sprite->shownPicture(), "s/wide.png");
    EXPECT_EQ(sprite->texture(), TextureCache::instance().find("s/wide.png"));
    EXPECT_EQ(Sprite::create("s/wide.png")->texture(), sprite->texture()) << "decoded once";
}

TEST_F(SpriteTest, MissingPictureGivesAnEmptyLoggedSpriteThatDrawsNothing) {
    auto sprite = Sprite::create("s/none.png");
    // A picture that cannot be loaded still yields a sprite, not null: it keeps the requested
    // path, has size zero and adds no quad when visited.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size(), (Size{0, 0}));
    EXPECT_EQ(sprite->texturePath(), "s/none.png");
    EXPECT_TRUE(Log::contains("s/none.png"));
    RecordingCanvas canvas;
    sprite->visit(canvas, Transform{});
    EXPECT_TRUE(canvas.quads.empty());
    EXPECT_EQ(Sprite::fromTexture(nullptr)->size(), (Size{0, 0}));
}

TEST_F(SpriteTest, SetTextureKeepsTheSizeAndShowsTheWholeNewPicture) {
    auto sprite = Sprite::create("s/wide.png");
    // The node stays 40 x 20 while the source becomes the whole 8 x 6 picture, so the new picture
    // is stretched.
    sprite->setTexture(TextureCache::instance().load("s/small.png"));
    EXPECT_EQ(sprite->size(), (Size{40, 20}));
    EXPECT_EQ(sprite->texturePath(), "s/small.png");
    EXPECT_EQ(sprite->textureRect(), (Rect{{0, 0}, {8, 6}}));
}

TEST_F(SpriteTest, SpriteFrameSetsPartAndSize) {
    auto sprite = Sprite::create("s/small.png");
    const SpriteFrame frame{TextureCache::instance().load("s/wide.png"), {{10, 5}, {12, 7}}};
    // Unlike setTexture, setFrame also resizes the sprite, here to the frame's 12 x 7.
    sprite->setFrame(frame);
    EXPECT_EQ(sprite->size(), (Size{12, 7}));
    EXPECT_EQ(sprite->textureRect(), frame.rect);
    EXPECT_EQ(sprite->frame().texture, frame.texture);
}

TEST_F(SpriteTest, DrawsItsRectangleWithItsLook) {
    auto parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    auto* sprite = parent->add(Sprite::create("s/wide.png"));
    sprite->setPosition(10, 10);
    sprite->setOpacity(128);
    sprite->setTint({255, 0, 0});
    sprite->setFlippedX(true);
    sprite->setBlendFunc({blend::kZero, blend::kOneMinusSrcAlpha});
    RecordingCanvas canvas;
    parent->visit(canvas, Transform{});
    ASSERT_EQ(canvas.quads.size(), 1u);
    // The sprite's left edge is 10 - 20 = -10, and 100 + 2 x -10 = 80; its bottom is 10 - 10 = 0,
    // which lands on 200. Scale affects the destination, while the source stays in picture pixels.
    const TextureQuad& quad = canvas.quads[0].quad;
    // Pivot at the centre: the 40 x 20 picture spans 20 x 10 around (10, 10), doubled.
    EXPECT_EQ(quad.destination, (Rect{{80, 200}, {80, 40}}));
    EXPECT_EQ(quad.source, (Rect{{0, 0}, {40, 20}}));
    EXPECT_TRUE(quad.flipX);
    EXPECT_EQ(quad.opacity, 128);
    EXPECT_EQ(quad.tint, (Tint{255, 0, 0}));
    EXPECT_EQ(quad.blend, (BlendFunc{blend::kZero, blend::kOneMinusSrcAlpha}));
}

}  // namespace
}  // namespace engine
