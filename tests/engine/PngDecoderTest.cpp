/*
 * Holds the quick PNG decoder to the pixels that the general SDL path gives for the same file.
 * Pictures come from the shipped assets or are written into a temporary folder that each test
 * makes and deletes. Other tests read the size from the leading bytes alone, hand over damaged
 * copies that must be refused, and check that a kind the quick path turns down still loads through
 * decodePictureFile.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/graphics/ImageFile.h"
#include "engine/graphics/PngDecoder.h"
#include "engine/graphics/Texture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PngDecoderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder carries the running test's name, so tests run side by side do not delete each
        // other's files.
        folder_ = fs::temp_directory_path() /
                  ("qv-png-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A picture whose every pixel differs, with partial alpha, written by the general path.
    fs::path writeGradient(int width, int height) {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto alpha = static_cast<std::uint8_t>((x * 37 + y * 11) % 256);
                // Colours are stored already multiplied by alpha. At x = 10, y = 0 alpha is 370 %
                // 256 = 114 and red is 70 * 114 / 255 = 31.
                const auto channel = [alpha](int v) {
                    return static_cast<std::uint8_t>((v % 256) * alpha / 255);
                };
                rgba.insert(rgba.end(), {channel(x * 7), channel(y * 13), channel(x * y), alpha});
            }
        }
        const fs::path file = folder_ / "gradient.png";
        Texture texture(width, height, std::move(rgba));
        std::string error;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(savePictureFile(texture, file, &error)) << error;
        return file;
    }

    fs::path folder_;
};

void expectSamePixels(const fs::path& file) {
    const auto quick = decodeRgbaPng(readBytes(file));
    const auto general = decodePictureFileThroughSdl(file);
    // Both results must exist before they are dereferenced. A failed ASSERT leaves just this
    // helper, so a loop over files goes on to the next.
    ASSERT_TRUE(quick.has_value()) << file;
    ASSERT_TRUE(general.has_value()) << file;
    EXPECT_EQ(quick->width, general->width) << file;
    EXPECT_EQ(quick->height, general->height) << file;
    EXPECT_TRUE(quick->rgba == general->rgba) << file;
}

TEST_F(PngDecoderTest, GivesTheGeneralPathsPixelsForEveryShippedPicture) {
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(QV_TEST_ASSET_DIR)) {
        if (entry.path().extension() != ".png") continue;
        expectSamePixels(entry.path());
        ++compared;
    }
    // Without this, a wrong or empty asset folder would pass with nothing compared.
    EXPECT_GT(compared, 100);
}

TEST_F(PngDecoderTest, GivesTheGeneralPathsPixelsForPartialAlphaInEveryRowFilter) {
    expectSamePixels(writeGradient(67, 41));
}

TEST_F(PngDecoderTest, ReadsTheSizeFromTheHeaderAlone) {
    const auto bytes = readBytes(writeGradient(67, 41));
    const auto size = readPngSize(std::span<const std::uint8_t>(bytes).first(kPngHeadBytes));
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 67);
    EXPECT_EQ(size->height, 41);
    // In a PNG the width takes bytes 16 to 19 and the height 20 to 23, so the first 20 bytes stop
    // short of the height.
    EXPECT_FALSE(readPngSize(std::span<const std::uint8_t>(bytes).first(20)).has_value());
}

struct Damage {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> apply;
};

// Offsets in a file that the general path wrote: signature 8, header chunk 25, then the data.
constexpr std::size_t kHeaderChunkEnd = 33;

TEST_F(PngDecoderTest, TurnsDownDamagedFilesWithoutReadingPastThem) {
    const std::vector<std::uint8_t> good = readBytes(writeGradient(67, 41));
    ASSERT_TRUE(decodeRgbaPng(good).has_value());
    // The closing chunk takes the last 12 bytes, so size - 13 is the last byte of the checksum
    // before it. Byte 32 ends the header's checksum. Byte 33 is the top byte of the next chunk's
    // length, and 0x7f there claims about two thousand million bytes. The width starts at byte 16.
    const Damage damages[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"signature", [](auto& b) { b[1] = 'Q'; }},
        {"cut in the header", [](auto& b) { b.resize(20); }},
        {"cut in the data", [](auto& b) { b.resize(b.size() / 2); }},
        {"no end chunk", [](auto& b) { b.resize(b.size() - 12); }},
        {"header checksum", [](auto& b) { b[kHeaderChunkEnd - 1] ^= 1; }},
        {"data checksum", [](auto& b) { b[b.size() - 13] ^= 1; }},
        {"chunk longer than the file", [](auto& b) { b[kHeaderChunkEnd] = 0x7f; }},
        {"zero width", [](auto& b) { std::fill_n(b.begin() + 16, 4, 0); }},
    };
    for (const auto& damage : damages) {
        // Each damage gets a fresh copy, so one case cannot fail because of another's change.
        std::vector<std::uint8_t> bytes = good;
        damage.apply(bytes);
        EXPECT_FALSE(decodeRgbaPng(bytes).has_value()) << damage.name;
    }
}

TEST_F(PngDecoderTest, LeavesOtherKindsToTheGeneralPath) {
    // An opaque surface is written as RGB without alpha, which the quick path does not take.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 10, 200, 30));
    const fs::path file = folder_ / "opaque.png";
    ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
    SDL_FreeSurface(surface);

    EXPECT_FALSE(decodeRgbaPng(readBytes(file)).has_value());
    const auto picture = decodePictureFile(file);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 5);
    // The file has no alpha, so the general path fills it in as 255.
    EXPECT_EQ(std::vector<std::uint8_t>(picture->rgba.begin(), picture->rgba.begin() + 4),
              (std::vector<std::uint8_t>{10, 200, 30, 255}));
}

}  // namespace
}  // namespace engine
