/*
 * Turns a PNG held in memory into premultiplied RGBA rows. The signature is checked, then one
 * chunk reader serves both the header step and the image data step, so the two must run in that
 * order. The gathered data is inflated into the picture's own buffer, where the rows are
 * unfiltered, packed and premultiplied. Each step gives nothing at the first thing it cannot take,
 * so no partial picture is returned. Reading just the size is separate: it looks at the leading
 * bytes and checks no checksum.
 */
#include "engine/graphics/PngDecoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kChunkFrame = 12;  // length, type and checksum around the data
constexpr std::size_t kHeaderBytes = 13;
constexpr std::uint8_t kEightBits = 8;
constexpr std::uint8_t kColourRgba = 6;
constexpr int kChannels = 4;
constexpr unsigned kMaxChannel = 255;
// libpng's own limit on a side.
constexpr std::uint32_t kMaxSide = 1000000;
// Deflate cannot expand data more than about this; a header that claims more is damaged, and
// nothing that large is allocated for it.
constexpr std::size_t kMaxInflateRatio = 1100;

// Ancillary chunks that would change the pixels libpng gives; with one of them the general path
// decides.
constexpr std::array<std::string_view, 6> kColourChunks{"tRNS", "gAMA", "sRGB",
                                                        "iCCP", "cHRM", "sBIT"};

std::uint32_t bigEndian(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// Bit 5 of the first letter is its lower-case bit: "IDAT" is critical, "tEXt" is not.
bool isCritical(std::string_view type) {
    return (type[0] & 0x20) == 0;
}

// Both members are views into the file's bytes, so a chunk must not outlive them.
struct Chunk {
    std::string_view type;
    std::span<const std::uint8_t> data;
};

// Walks the chunks after the signature, checking each one's bounds and checksum.
class ChunkReader {
  public:
    // The file must hold at least the signature, as decodeRgbaPng checks beforehand; with less,
    // the unsigned subtraction in next() would wrap.
    explicit ChunkReader(std::span<const std::uint8_t> file)
        : file_(file), at_(kSignature.size()) {}

    // Steps past a chunk only once it has passed the checks; otherwise the position stays where it
    // was.
    std::optional<Chunk> next() {
        if (file_.size() - at_ < kChunkFrame) return std::nullopt;
        const std::uint32_t length = bigEndian(&file_[at_]);
        // Subtracting on the right avoids a sum that a huge length could overflow, and the check
        // above keeps the difference from wrapping. With 20 bytes left, a length of up to 8
        // passes.
        if (length > file_.size() - at_ - kChunkFrame) return std::nullopt;
        const std::uint8_t* typeAndData = &file_[at_ + 4];
        const std::uint32_t stored = bigEndian(typeAndData + 4 + length);
        // The checksum covers the type and the data but not the length field, hence 4 + length
        // bytes starting at the type.
        if (libdeflate_crc32(0, typeAndData, 4 + length) != stored) return std::nullopt;
        at_ += kChunkFrame + length;
        return Chunk{{reinterpret_cast<const char*>(typeAndData), 4}, {typeAndData + 4, length}};
    }

  private:
    std::span<const std::uint8_t> file_;
    std::size_t at_;
};

struct Header {
    std::uint32_t width;
    std::uint32_t height;
};

std::optional<Header> rgbaHeader(const Chunk& chunk) {
    // The exact size makes the fixed offsets below, up to byte 12, valid.
    if (chunk.type != "IHDR" || chunk.data.size() != kHeaderBytes) return std::nullopt;
    const Header header{bigEndian(&chunk.data[0]), bigEndian(&chunk.data[4])};
    const std::uint8_t* rest = &chunk.data[8];  // depth, colour, compression, filter, interlace
    if (header.width == 0 || header.height == 0 || header.width > kMaxSide ||
        header.height > kMaxSide) {
        return std::nullopt;
    }
    if (rest[0] != kEightBits || rest[1] != kColourRgba || rest[2] != 0 || rest[3] != 0 ||
        rest[4] != 0) {
        return std::nullopt;
    }
    return header;
}

// The image data of the file, joined when it comes in several chunks; nothing for a file with a
// chunk the quick path does not take.
std::optional<std::span<const std::uint8_t>> imageData(ChunkReader& chunks,
                                                       std::vector<std::uint8_t>& joined) {
    // A single piece stays a view into the file and is not copied. With several, the result points
    // into `joined`, which the caller must keep alive and unchanged while using it.
    std::span<const std::uint8_t> first;
    int pieces = 0;
    bool dataEnded = false;
    while (auto chunk = chunks.next()) {
        if (chunk->type == "IEND") {
            if (pieces == 0) return std::nullopt;
            return pieces == 1 ? first : std::span<const std::uint8_t>(joined);
        }
        if (chunk->type == "IDAT") {
            // Image data chunks must follow one another directly; one that comes after some other
            // chunk is refused.
            if (dataEnded) return std::nullopt;
            // The copy starts with the second piece: for pieces of 100, 50 and 30 bytes, `joined`
            // is empty after the first, then holds 150 and 180.
            if (pieces == 1) joined.assign(first.begin(), first.end());
            if (pieces >= 1) joined.insert(joined.end(), chunk->data.begin(), chunk->data.end());
            if (pieces == 0) first = chunk->data;
            ++pieces;
            continue;
        }
        if (pieces > 0) dataEnded = true;
        // This also refuses a palette or a second header, both critical types.
        if (isCritical(chunk->type)) return std::nullopt;
        if (std::find(kColourChunks.begin(), kColourChunks.end(), chunk->type) !=
            kColourChunks.end()) {
            return std::nullopt;
        }
    }
    // The reader stopped before the end chunk, so the file is cut short or damaged.
    return std::nullopt;
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

bool inflateExactly(std::span<const std::uint8_t> compressed, std::vector<std::uint8_t>& out) {
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor) return false;
    // With no place given for the actual size, libdeflate reports success only if the data fills
    // `out` completely; too little or too much output fails.
    return libdeflate_zlib_decompress(decompressor.get(), compressed.data(), compressed.size(),
                                      out.data(), out.size(), nullptr) == LIBDEFLATE_SUCCESS;
}

// Picks the neighbour closest to left + up - upLeft. For 10, 20 and 12 the estimate is 18, the
// distances are 8, 2 and 6, and `up` wins. Ties go to left, then up, an order the PNG format
// fixes.
std::uint8_t paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
    if (toUp <= toUpLeft) return static_cast<std::uint8_t>(up);
    return static_cast<std::uint8_t>(upLeft);
}

// Undoes one row's filter in place; `above` is the row before, already unfiltered (nullptr for
// the first row, which has zeros above it).
bool unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above,
              std::size_t bytes) {
    // The order gives the filter numbers 0 to 4 that stand in the file, so it must not change.
    enum : std::uint8_t { kNone, kSub, kUp, kAverage, kPaeth };
    auto up = [above](std::size_t i) -> unsigned { return above != nullptr ? above[i] : 0u; };
    switch (filter) {
        case kNone:
            return true;
        case kSub:
            // The first pixel has nothing to its left and stays as it is. Going forwards matters,
            // since each byte needs the already restored one four places before it; sums wrap at
            // 256 by design.
            for (std::size_t i = kChannels; i < bytes; ++i) row[i] += row[i - kChannels];
            return true;
        case kUp:
            if (above == nullptr) return true;
            for (std::size_t i = 0; i < bytes; ++i) row[i] += above[i];
            return true;
        case kAverage:
            for (std::size_t i = 0; i < bytes; ++i) {
                const unsigned left = i >= kChannels ? row[i - kChannels] : 0u;
                // The sum is halved at full width: 200 and 101 give 150, where a sum cut to a byte
                // would give 22.
                row[i] += static_cast<std::uint8_t>((left + up(i)) / 2);
            }
            return true;
        case kPaeth:
            for (std::size_t i = 0; i < bytes; ++i) {
                const bool hasLeft = i >= kChannels;
                row[i] += paeth(hasLeft ? row[i - kChannels] : 0, static_cast<int>(up(i)),
                                hasLeft ? static_cast<int>(up(i - kChannels)) : 0);
            }
            return true;
        default:
            return false;
    }
}

// The same rounding as the general path's premultiply.
void premultiplyRow(std::uint8_t* row, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; i += kChannels) {
        const unsigned alpha = row[i + 3];
        // An opaque pixel would come out of the formula unchanged, so it is skipped.
        if (alpha == kMaxChannel) continue;
        for (int c = 0; c < 3; ++c) {
            // Half the divisor is added to round to nearest: channel 100 at alpha 130 gives (13000
            // + 127) / 255 = 51, not 50.
            row[i + c] =
                static_cast<std::uint8_t>((row[i + c] * alpha + kMaxChannel / 2) / kMaxChannel);
        }
    }
}

// The inflated rows each start with their filter byte. Row y is unfiltered where it lies, then
// row y - 1 (no longer needed above it) moves down to its final place, lower in the same buffer,
// and is premultiplied there.
bool finishRows(std::vector<std::uint8_t>& buffer, std::size_t height, std::size_t rowBytes) {
    const std::size_t stride = rowBytes + 1;
    auto settle = [&](std::size_t y) {
        std::uint8_t* to = buffer.data() + y * rowBytes;
        // Row y moves down by y + 1 bytes, so source and target can overlap and memcpy would not
        // do. With 8-byte rows, row 1 goes from offset 10 to offset 8.
        std::memmove(to, buffer.data() + y * stride + 1, rowBytes);
        premultiplyRow(to, rowBytes);
    };
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = buffer.data() + y * stride;
        // The row before still lies at its inflated place, one stride back; the + 1 skips its
        // filter byte.
        const std::uint8_t* above = y > 0 ? row - stride + 1 : nullptr;
        if (!unfilter(row[0], row + 1, above, rowBytes)) return false;
        // Settling lags one row behind because filters work on the stored colours; premultiplying
        // the row above any earlier would spoil this one.
        if (y > 0) settle(y - 1);
    }
    // No later row needs the last one. The header check guarantees a height of at least 1.
    settle(height - 1);
    // Drops the tail left over from the filter bytes, one per row.
    buffer.resize(height * rowBytes);
    return true;
}

}  // namespace

std::optional<PictureSize> readPngSize(std::span<const std::uint8_t> head) {
    if (head.size() < kPngHeadBytes ||
        !std::equal(kSignature.begin(), kSignature.end(), head.begin())) {
        return std::nullopt;
    }
    // From here the length is at 0, the type at 4 and the data at 8. Signature, chunk frame and 13
    // header bytes make up the 33 required above.
    const std::uint8_t* chunk = &head[kSignature.size()];
    if (bigEndian(chunk) != kHeaderBytes || std::memcmp(chunk + 4, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t width = bigEndian(chunk + 8);
    const std::uint32_t height = bigEndian(chunk + 12);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<DecodedPicture> decodeRgbaPng(std::span<const std::uint8_t> file) {
    if (file.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), file.begin())) {
        return std::nullopt;
    }
    ChunkReader chunks(file);
    const auto first = chunks.next();
    if (!first) return std::nullopt;
    const auto header = rgbaHeader(*first);
    if (!header) return std::nullopt;
    // Declared out here because `compressed` may point into it until inflation is done.
    std::vector<std::uint8_t> joined;
    const auto compressed = imageData(chunks, joined);
    if (!compressed) return std::nullopt;

    const std::size_t rowBytes = std::size_t{header->width} * kChannels;
    const std::size_t inflated = (rowBytes + 1) * header->height;
    // A 1000 x 1000 picture inflates to 4,001,000 bytes, so fewer than 3637 compressed bytes are
    // refused.
    if (inflated / kMaxInflateRatio > compressed->size()) return std::nullopt;
    DecodedPicture picture;
    picture.width = static_cast<int>(header->width);
    picture.height = static_cast<int>(header->height);
    // Sized for the filter bytes too; finishRows trims it to the plain pixels.
    picture.rgba.resize(inflated);
    if (!inflateExactly(*compressed, picture.rgba)) return std::nullopt;
    if (!finishRows(picture.rgba, header->height, rowBytes)) return std::nullopt;
    return picture;
}

}  // namespace engine
