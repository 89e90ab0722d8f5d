/*
 * Writes small pictures with engine::writeRgbPng into a temporary folder and decodes them with
 * readPngStrictly, so the writer is judged by a reader that also checks chunk structure and
 * checksums. The first test compares the decoded pixels with the generator that drew them. The
 * second damages a good file in several ways and expects a matching refusal, which shows that an
 * empty fault in the first test means something.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/graphics/PngWriter.h"
#include "tests/support/StrictPng.h"

namespace {

using Bytes = std::vector<char>;

class PngWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("qv-png-writer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path file(const std::string& name) const { return folder_ / name; }

    static Bytes read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const std::filesystem::path& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::ssize(bytes));
    }

    std::filesystem::path folder_;
};

// A gradient, so that the rows differ from the ones above them.
engine::RgbRows gradient(int width, int height) {
    // The lambda copies width, since it runs long after gradient has returned. Values wrap at 256
    // through the cast: in row 20 the green byte is 20 * 13 = 260, stored as 4.
    return {width, height, [width](int y, std::uint8_t* out) {
                for (int x = 0; x < width; ++x) {
                    *out++ = static_cast<std::uint8_t>(x * 7);
                    *out++ = static_cast<std::uint8_t>(y * 13);
                    *out++ = static_cast<std::uint8_t>(x + y);
                }
            }};
}

TEST_F(PngWriterTest, WritesAPictureAStrictReaderDecodesAsDrawn) {
    constexpr int kWidth = 37;
    constexpr int kHeight = 21;
    ASSERT_TRUE(engine::writeRgbPng(gradient(kWidth, kHeight), file("gradient.png")));
    const StrictPngReading reading = readPngStrictly(file("gradient.png"));
    // The fault is checked before the size and pixels, because those mean nothing after a refused
    // read.
    ASSERT_EQ(reading.fault, "");
    ASSERT_EQ(reading.width, kWidth);
    ASSERT_EQ(reading.height, kHeight);
    std::vector<std::uint8_t> row(kWidth * 3);
    for (int y = 0; y < kHeight; ++y) {
        gradient(kWidth, kHeight).row(y, row.data());
        for (int x = 0; x < kWidth; ++x) {
            // The reader gives four bytes a pixel and the generator three, so pixel (2, 1) at
            // width 37 starts at (37 + 2) * 4 = 156 here but at 6 in its row. Alpha must come back
            // as 255.
            const std::uint8_t* pixel = &reading.rgba[(y * kWidth + x) * 4];
            ASSERT_EQ((std::vector<int>{pixel[0], pixel[1], pixel[2], pixel[3]}),
                      (std::vector<int>{row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255}))
                << x << "," << y;
        }
    }
}

// The damage the strict reader must see, each made to a good file.
TEST_F(PngWriterTest, TheStrictReaderRefusesWhatStrictViewersRefuse) {
    ASSERT_TRUE(engine::writeRgbPng(gradient(8, 8), file("good.png")));
    const Bytes good = read(file("good.png"));
    // An IEND chunk has no data: four bytes of length, four of type and four of CRC.
    constexpr std::size_t kIendBytes = 12;
    const struct {
        const char* damage;
        std::function<void(Bytes&)> apply;
        const char* refusal;
    } cases[] = {
        {"IEND's CRC 0", [](Bytes& b) { std::fill(b.end() - 4, b.end(), 0); }, "IEND: CRC"},
        {"a byte of the pixels changed", [](Bytes& b) { b[b.size() - kIendBytes - 6] ^= 1; },
         "IDAT: CRC"},
        {"bytes after IEND", [](Bytes& b) { b.push_back(0); }, "bytes after IEND"},
        {"no IEND", [](Bytes& b) { b.resize(b.size() - kIendBytes); }, "no IEND"},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so damage does not add up.
        Bytes damaged = good;
        c.apply(damaged);
        write(file("damaged.png"), damaged);
        EXPECT_NE(readPngStrictly(file("damaged.png")).fault.find(c.refusal), std::string::npos)
            << c.damage << ": " << readPngStrictly(file("damaged.png")).fault;
    }
}

}  // namespace
