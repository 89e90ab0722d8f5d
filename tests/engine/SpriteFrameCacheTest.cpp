/*
 * Checks how property-list sprite sheets become named frames that sprites can use. Helpers glue
 * the plist text together, the fixture puts a real picture beside it, and tests load the sheet by
 * path and look frames up by name. The frame cache is one shared instance, so the fixture empties
 * it before and after a test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "tests/support/PictureFolder.h"

namespace engine {
namespace {

// Metadata goes in as raw text beside the frames dictionary, so an empty string gives a sheet that
// names no picture.
std::string sheetText(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "<key>frames</key><dict>" +
           frames + "</dict>\n" + metadata + "</dict>\n</plist>\n";
}

std::string frameEntry(const std::string& name, const std::string& key, const std::string& rect) {
    return "<key>" + name + "</key><dict><key>" + key + "</key><string>" + rect +
           "</string></dict>";
}

std::string pictureNamed(const std::string& file) {
    return "<key>metadata</key><dict><key>textureFileName</key><string>" + file +
           "</string></dict>";
}

class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::clear();
        cache().removeAll();
        pictures.writePicture("fx/fire.png", 20, 10, {255, 128, 0, 255});
    }
    void TearDown() override {
        cache().removeAll();
        Log::setEchoToStderr(true);
    }
    SpriteFrameCache& cache() { return SpriteFrameCache::instance(); }

    PictureFolder pictures;
};

TEST_F(SpriteFrameCacheTest, ReadsFramesByNameWithTheSheetsPicture) {
    // The rectangle may stand under frame or textureRect. The bad.png entry has a single number
    // for its size, so it is logged and left out while the other two still load.
    pictures.writeText("fx/fire.plist",
                       sheetText(frameEntry("fire0.png", "frame", "{{0,0},{10,10}}") +
                                     frameEntry("fire1.png", "textureRect", "{{10, 0}, {10, 10}}") +
                                     frameEntry("bad.png", "frame", "{{1,2},{3}}"),
                                 pictureNamed("fire.png")));
    ASSERT_TRUE(cache().loadSheet("fx/fire.plist"));
    EXPECT_EQ(cache().frameCount(), 2u);
    EXPECT_TRUE(Log::contains("bad.png"));
    const auto second = cache().frame("fire1.png");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->rect, (Rect{{10, 0}, {10, 10}}));
    // The metadata's fire.png is resolved beside the sheet, giving fx/fire.png.
    EXPECT_EQ(second->texture->path(), "fx/fire.png");
    EXPECT_EQ(cache().frame("fire0.png")->texture, second->texture);

    auto sprite = Sprite::fromFrameName("fire1.png");
    EXPECT_EQ(sprite->size(), (Size{10, 10}));
    EXPECT_EQ(sprite->texturePath(), "fx/fire.png");
}

TEST_F(SpriteFrameCacheTest, WithoutAPictureNameTheSheetUsesItsOwnName) {
    pictures.writeText("fx/fire.plist",
                       sheetText(frameEntry("only.png", "frame", "{{0,0},{4,4}}"), ""));
    // With no metadata, the sheet's own path with its ending changed to .png is used.
    ASSERT_TRUE(cache().loadSheet("fx/fire.plist"));
    EXPECT_EQ(cache().frame("only.png")->texture->path(), "fx/fire.png");
}

TEST_F(SpriteFrameCacheTest, UnreadableSheetsAreRefused) {
    const std::string goodFrames = frameEntry("f.png", "frame", "{{0,0},{4,4}}");
    // This text breaks off inside the XML. The next two sheets are well formed, but one names a
    // missing picture and the other a path that climbs out of the folder.
    pictures.writeText("fx/damaged.plist", "<plist><dict><key>frames");
    pictures.writeText("fx/nopicture.plist", sheetText(goodFrames, pictureNamed("gone.png")));
    pictures.writeText("fx/escape.plist", sheetText(goodFrames, pictureNamed("../../fire.png")));
    for (const char* path :
         {"fx/missing.plist", "fx/damaged.plist", "fx/nopicture.plist", "fx/escape.plist"}) {
        EXPECT_FALSE(cache().loadSheet(path)) << path;
    }
    // A refused sheet leaves no frames behind, even where its entries were valid.
    EXPECT_EQ(cache().frameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, UnknownFrameNameGivesAnEmptySprite) {
    auto sprite = Sprite::fromFrameName("nothing.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size(), (Size{0, 0}));
    EXPECT_TRUE(Log::contains("nothing.png"));
}

TEST(FrameRectTest, ParsesTheBracedShapeOnly) {
    struct Case {
        const char* text;
        std::optional<Rect> rect;
    };
    // A space after a comma and fractions are accepted. A missing height, trailing text, a
    // negative width, a letter or empty text give no rectangle rather than a partial one.
    const Case cases[] = {
        {"{{1,2},{3,4}}", Rect{{1, 2}, {3, 4}}},
        {"{{1, 2}, {3, 4}}", Rect{{1, 2}, {3, 4}}},
        {"{{0.5,2},{30,40.25}}", Rect{{0.5f, 2}, {30, 40.25f}}},
        {"{{1,2},{3}}", std::nullopt},
        {"{{1,2},{3,4}}x", std::nullopt},
        {"{{1,2},{-3,4}}", std::nullopt},
        {"{{a,2},{3,4}}", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseFrameRect(c.text), c.rect) << c.text;
}

TEST(FrameRectTest, NumberedNames) {
    // The last number is included, so 0 to 2 gives three names; a first number above the last
    // gives an empty list.
    EXPECT_EQ(
        numberedNames("effect_fire", 0, 2, ".png"),
        (std::vector<std::string>{"effect_fire0.png", "effect_fire1.png", "effect_fire2.png"}));
    EXPECT_TRUE(numberedNames("x", 3, 2, "").empty());
}

}  // namespace
}  // namespace engine
