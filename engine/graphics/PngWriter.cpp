#include "engine/graphics/PngWriter.h"

#include <isa-l/igzip_lib.h>
#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t kEightBits = 8;
constexpr std::uint8_t kColourRgb = 2;
constexpr std::uint8_t kFilterUp = 2;
constexpr int kChannels = 3;

std::array<std::uint8_t, 4> bigEndian(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

void put(std::ostream& out, const std::uint8_t* bytes, std::size_t size) {
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

void putChunk(std::ostream& out, std::string_view type, const std::uint8_t* data,
              std::size_t size) {
    const auto* typeBytes = reinterpret_cast<const std::uint8_t*>(type.data());
    put(out, bigEndian(static_cast<std::uint32_t>(size)).data(), 4);
    put(out, typeBytes, type.size());
    std::uint32_t crc = libdeflate_crc32(0, typeBytes, type.size());
    // Not over an empty chunk's data: libdeflate_crc32 answers 0 for a null buffer, whatever the
    // CRC so far.
    if (size > 0) {
        put(out, data, size);
        crc = libdeflate_crc32(crc, data, size);
    }
    put(out, bigEndian(crc).data(), 4);
}

// Every row but the first as its difference from the row above: cheap, and it shrinks the flat
// areas of a screen well.
// Bytes left unset until written: a screen's worth is not cleared first only to be overwritten.
struct Bytes {
    // Plain `new` leaves the bytes unset, whereas a vector or std::make_unique would zero them.
    explicit Bytes(std::size_t count) : data(new std::uint8_t[count]), size(count) {}
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size;
};

// Asks for each row once, in ascending order, and lays it out behind its filter byte, which makes
// a stride of rowBytes + 1.
Bytes filteredRows(const RgbRows& picture) {
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * kChannels;
    Bytes filtered((rowBytes + 1) * picture.height);
    std::vector<std::uint8_t> above(rowBytes);
    std::vector<std::uint8_t> row(rowBytes);
    for (int y = 0; y < picture.height; ++y) {
        picture.row(y, row.data());
        std::uint8_t* out = filtered.data.get() + y * (rowBytes + 1);
        // The first row has nothing above it, so it is stored unfiltered, as type 0.
        out[0] = y == 0 ? 0 : kFilterUp;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // The difference wraps at 256 and the reader's addition wraps back: 5 below 10 is
            // stored as 251, and 251 + 10 gives 5 again.
            out[i + 1] = static_cast<std::uint8_t>(row[i] - (y == 0 ? 0 : above[i]));
        }
        // The row just read becomes `above`; the older buffer is reused, so the callback must fill
        // all of it.
        row.swap(above);
    }
    return filtered;
}

// igzip's lowest level, as a zlib stream: a screen in about a millisecond, where libdeflate's
// fastest took twenty, for a file some six times larger (still a few hundred kilobytes at most).
Bytes compressedRows(const Bytes& filtered) {
    // Data that will not shrink is stored, in blocks of at most 64 KiB with a 5-byte header each.
    constexpr std::size_t kStoredBlock = 65535;
    constexpr std::size_t kStoredHeader = 5;
    constexpr std::size_t kZlibWrapping = 6;
    Bytes compressed(filtered.size + (filtered.size / kStoredBlock + 1) * kStoredHeader +
                     kZlibWrapping + ISAL_DEF_MAX_HDR_SIZE);
    isal_zstream stream;
    isal_deflate_stateless_init(&stream);
    stream.level = 0;
    stream.gzip_flag = IGZIP_ZLIB;
    stream.end_of_stream = 1;
    stream.flush = NO_FLUSH;
    stream.next_in = filtered.data.get();
    stream.avail_in = static_cast<std::uint32_t>(filtered.size);
    stream.next_out = compressed.data.get();
    stream.avail_out = static_cast<std::uint32_t>(compressed.size);
    compressed.size = isal_deflate_stateless(&stream) == COMP_OK ? stream.total_out : 0;
    return compressed;
}

void setError(std::string* error, const std::string& text) {
    if (error != nullptr) *error = text;
}

}  // namespace

bool writeRgbPng(const RgbRows& picture, const std::filesystem::path& file, std::string* error) {
    if (picture.width <= 0 || picture.height <= 0 || !picture.row) {
        setError(error, "empty picture");
        return false;
    }
    const Bytes compressed = compressedRows(filteredRows(picture));
    if (compressed.size == 0) {
        setError(error, "cannot compress");
        return false;
    }

    std::array<std::uint8_t, 13> header{};
    const auto width = bigEndian(static_cast<std::uint32_t>(picture.width));
    const auto height = bigEndian(static_cast<std::uint32_t>(picture.height));
    std::copy(width.begin(), width.end(), header.begin());
    std::copy(height.begin(), height.end(), header.begin() + 4);
    header[8] = kEightBits;
    header[9] = kColourRgb;  // then compression, filter method and interlacing, all 0

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    put(out, kSignature.data(), kSignature.size());
    putChunk(out, "IHDR", header.data(), header.size());
    putChunk(out, "IDAT", compressed.data.get(), compressed.size);
    putChunk(out, "IEND", nullptr, 0);
    out.close();
    if (!out) {
        setError(error, "cannot write the file");
        return false;
    }
    return true;
}

}  // namespace engine
