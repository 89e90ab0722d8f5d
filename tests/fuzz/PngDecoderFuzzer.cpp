// libFuzzer's entry for the quick PNG decoder: any input either decodes to a whole picture of the
// size its header gives or is turned down, and nothing is read outside it. Checksums stop most
// random changes early, so the input is also tried with its chunk checksums set right, and as the
// rows of a small picture made into a valid file, which reaches the row filters. Run it through
// tools/fuzz.sh.
#include <libdeflate.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/graphics/PngDecoder.h"

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t get32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

void putChunk(std::vector<std::uint8_t>& out, const char* type,
              std::span<const std::uint8_t> data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, libdeflate_crc32(0, out.data() + typeAt, 4 + data.size()));
}

void check(std::span<const std::uint8_t> file) {
    const auto picture = engine::decodeRgbaPng(file);
    if (!picture) return;
    const auto header = engine::readPngSize(file);
    const auto pixels = static_cast<std::size_t>(picture->width) * picture->height;
    if (!header || header->width != picture->width || header->height != picture->height ||
        picture->rgba.size() != pixels * 4) {
        std::fprintf(stderr, "decoded %dx%d with %zu bytes against its header\n", picture->width,
                     picture->height, picture->rgba.size());
        std::abort();
    }
}

std::vector<std::uint8_t> withChecksumsSetRight(std::span<const std::uint8_t> file) {
    std::vector<std::uint8_t> fixed(file.begin(), file.end());
    std::size_t at = 8;
    while (at + 12 <= fixed.size()) {
        const std::uint32_t length = get32(&fixed[at]);
        if (length > fixed.size() - at - 12) break;
        const std::uint32_t crc = libdeflate_crc32(0, &fixed[at + 4], 4 + length);
        for (int i = 0; i < 4; ++i)
            fixed[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return fixed;
}

// The first two bytes give a width and height up to 16; the rest are the filtered rows.
std::vector<std::uint8_t> pictureOfRows(std::span<const std::uint8_t> data) {
    if (data.size() < 2) return {};
    const std::uint32_t width = data[0] % 16 + 1;
    const std::uint32_t height = data[1] % 16 + 1;
    std::vector<std::uint8_t> rows(data.begin() + 2, data.end());
    rows.resize((width * 4 + 1) * height);
    std::vector<std::uint8_t> compressed(rows.size() + 64);
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
    compressed.resize(libdeflate_zlib_compress(compressor, rows.data(), rows.size(),
                                               compressed.data(), compressed.size()));
    libdeflate_free_compressor(compressor);
    std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", compressed);
    putChunk(file, "IEND", {});
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    check(input);
    check(withChecksumsSetRight(input));
    check(pictureOfRows(input));
    return 0;
}
