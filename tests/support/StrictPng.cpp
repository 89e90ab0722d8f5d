/*
 * Checks a PNG in two passes that both report a fault as text, with an empty string meaning none.
 * The first walks the raw chunks and checks their bounds, CRCs and order; the second has libspng
 * decode the picture and fills in the reading. The second runs only when the first found nothing,
 * and the first fault ends the check.
 */
#include "tests/support/StrictPng.h"

#include <spng.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Length, type and CRC around each chunk's data.
constexpr std::size_t kLengthBytes = 4;
constexpr std::size_t kTypeBytes = 4;
constexpr std::size_t kCrcBytes = 4;

using Bytes = std::vector<std::uint8_t>;

// The caller must make sure that four bytes are there. Bytes 0, 0, 1, 2 give 258; the casts come
// before the shifts so that a high first byte does not run into the sign bit of an int.
std::uint32_t bigEndianAt(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 |
           static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

// The chunks in order, each CRC checked with zlib's crc32 over the type and the data.
std::string chunkFault(const Bytes& bytes) {
    if (bytes.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        return "no PNG signature";
    }
    std::size_t at = kSignature.size();
    std::string first;
    while (at < bytes.size()) {
        // Twelve bytes is the smallest chunk, one without data. Past this test the length and type
        // can be read, and the subtraction in the next bounds test cannot wrap below zero.
        if (bytes.size() - at < kLengthBytes + kTypeBytes + kCrcBytes)
            return "a chunk cut short at byte " + std::to_string(at);
        const std::uint32_t length = bigEndianAt(bytes, at);
        const std::size_t dataAt = at + kLengthBytes + kTypeBytes;
        const std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at + kLengthBytes),
                               bytes.begin() + static_cast<std::ptrdiff_t>(dataAt));
        // The length comes from the file, so it is compared with the room left instead of being
        // added to an offset. In a 33-byte file with the first chunk at 8, data starts at 16 and
        // 33 - 16 - 4 leaves room for 13 bytes.
        if (length > bytes.size() - dataAt - kCrcBytes)
            return type + " runs past the end of the file";
        // The CRC covers the type and the data but not the length field, so it starts four bytes
        // into the chunk.
        const uLong computed = crc32(crc32(0L, Z_NULL, 0), bytes.data() + at + kLengthBytes,
                                     static_cast<uInt>(kTypeBytes + length));
        const std::uint32_t stored = bigEndianAt(bytes, dataAt + length);
        if (computed != stored) {
            char text[64];
            std::snprintf(text, sizeof text, "%s: CRC %08x, should be %08lx", type.c_str(), stored,
                          computed);
            return text;
        }
        // A type is four characters long, so `first` is empty only until the first chunk has
        // passed its CRC.
        if (first.empty()) {
            first = type;
            if (type != "IHDR") return "the first chunk is " + type + ", not IHDR";
        }
        // Moving on before the IEND test makes `at` the end of that chunk, which must also be the
        // end of the file.
        at = dataAt + length + kCrcBytes;
        if (type == "IEND") {
            if (length != 0) return "IEND carries data";
            if (at != bytes.size()) return "bytes after IEND";
            return {};
        }
    }
    // Reached when the chunks end cleanly without IEND, or when the signature is all there is.
    return "no IEND";
}

// Lets unique_ptr free the context on every early return of decodeFault.
struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

std::string spngFault(const char* step, int code) {
    return std::string("libspng: ") + step + ": " + spng_strerror(code);
}

// The picture decoded whole, then the chunks after it read up to IEND.
std::string decodeFault(const Bytes& bytes, StrictPngReading& reading) {
    std::unique_ptr<spng_ctx, ContextDeleter> context(spng_ctx_new(0));
    if (!context) return "libspng: out of memory";
    // Set before any data is read, for critical and ancillary chunks alike, so that a bad CRC in
    // either stops the decoding.
    spng_set_crc_action(context.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    // libspng reads from this buffer in place, so `bytes` must outlive the context.
    if (int code = spng_set_png_buffer(context.get(), bytes.data(), bytes.size()))
        return spngFault("buffer", code);
    spng_ihdr header{};
    if (int code = spng_get_ihdr(context.get(), &header)) return spngFault("header", code);
    std::size_t size = 0;
    if (int code = spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size))
        return spngFault("size", code);
    reading.rgba.resize(size);
    if (int code = spng_decode_image(context.get(), reading.rgba.data(), reading.rgba.size(),
                                     SPNG_FMT_RGBA8, 0))
        return spngFault("image", code);
    if (int code = spng_decode_chunks(context.get()))
        return spngFault("chunks after the image", code);
    // The size is set only after everything passed; a failed decoding leaves it 0 by 0 even though
    // rgba may already have been resized.
    reading.width = static_cast<int>(header.width);
    reading.height = static_cast<int>(header.height);
    return {};
}

}  // namespace

StrictPngReading readPngStrictly(const std::filesystem::path& file) {
    StrictPngReading reading;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reading.fault = "cannot open " + file.string();
        return reading;
    }
    const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    reading.fault = chunkFault(bytes);
    if (reading.fault.empty()) reading.fault = decodeFault(bytes, reading);
    // Faults from both passes get the file name in front; the open failure above returns earlier
    // with its full path.
    if (!reading.fault.empty()) reading.fault = file.filename().string() + ": " + reading.fault;
    return reading;
}
