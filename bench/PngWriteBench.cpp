// Writing a screenshot-sized picture (the title's backdrop, 1242 x 2688): the whole PNG write,
// and its compression by the candidates side by side on the same filtered rows, with the bytes
// each leaves.
#include <benchmark/benchmark.h>
#include <isa-l/igzip_lib.h>
#include <libdeflate.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/graphics/ImageFile.h"
#include "engine/graphics/PngWriter.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kBackdrop = "Main_Scene/main_bg.png";
constexpr int kChannels = 3;

// Decoded on the first call and kept until the program ends, so the row source that rowsOf()
// builds from it can hold a reference.
const engine::DecodedPicture& backdrop() {
    static const engine::DecodedPicture picture =
        *engine::decodePictureFile(fs::path(QV_BENCH_ASSET_DIR) / kBackdrop);
    return picture;
}

// The returned row callback captures the picture by reference, so the picture must outlive it.
// Each call steps four bytes in and three out, dropping alpha; the caller's buffer needs width * 3
// bytes.
engine::RgbRows rowsOf(const engine::DecodedPicture& picture) {
    return {picture.width, picture.height, [&picture](int y, std::uint8_t* out) {
                const std::uint8_t* in =
                    picture.rgba.data() + static_cast<std::size_t>(y) * picture.width * 4;
                for (int x = 0; x < picture.width; ++x, in += 4) {
                    *out++ = in[0];
                    *out++ = in[1];
                    *out++ = in[2];
                }
            }};
}

// The rows as the writer hands them to the compressor: each after a filter byte, all but the
// first as the difference from the row above.
std::vector<std::uint8_t> filteredRows(const engine::DecodedPicture& picture) {
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * kChannels;
    std::vector<std::uint8_t> rows(rowBytes * picture.height);
    const engine::RgbRows rgb = rowsOf(picture);
    for (int y = 0; y < picture.height; ++y) rgb.row(y, rows.data() + y * rowBytes);
    std::vector<std::uint8_t> filtered;
    // One extra byte per row for the filter type: at 1242 x 2688 that is 3727 * 2688 = 10018176
    // bytes.
    filtered.reserve((rowBytes + 1) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        // PNG filter types: 0 leaves the row as it is, 2 (Up) stores the difference from the row
        // above. The first row has none above it.
        filtered.push_back(y == 0 ? 0 : 2);
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const std::uint8_t above = y == 0 ? 0 : rows[(y - 1) * rowBytes + i];
            // The cast wraps modulo 256, as PNG filtering requires: 10 below 250 is stored as 16,
            // and a reader gets 10 back from 16 + 250 = 266.
            filtered.push_back(static_cast<std::uint8_t>(rows[y * rowBytes + i] - above));
        }
    }
    return filtered;
}

// Filtered once and shared, so both compressors get identical bytes. They call this before their
// timed loops, which keeps decoding and filtering out of the figures.
const std::vector<std::uint8_t>& filteredBackdrop() {
    static const std::vector<std::uint8_t> filtered = filteredRows(backdrop());
    return filtered;
}

void BM_ScreenshotPngWrite(benchmark::State& state) {
    const fs::path file = fs::temp_directory_path() / "qv-bench-screenshot.png";
    const engine::RgbRows rows = rowsOf(backdrop());
    for (auto _ : state) benchmark::DoNotOptimize(engine::writeRgbPng(rows, file));
    // Every iteration writes the same path, so this is the size of the last file written; it has
    // to be read before the remove.
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
    fs::remove(file);
}

void BM_CompressLibdeflateLevel1(benchmark::State& state) {
    const auto& in = filteredBackdrop();
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(1), libdeflate_free_compressor);
    // The bound covers the worst case for this input size, so the output always fits. Compressor
    // and buffer are made once, outside the timing.
    std::vector<std::uint8_t> out(libdeflate_zlib_compress_bound(compressor.get(), in.size()));
    std::size_t size = 0;
    for (auto _ : state) {
        size = libdeflate_zlib_compress(compressor.get(), in.data(), in.size(), out.data(),
                                        out.size());
        benchmark::DoNotOptimize(size);
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_CompressIgzipLevel0(benchmark::State& state) {
    const auto& in = filteredBackdrop();
    std::vector<std::uint8_t> out(in.size() + in.size() / 1000 + 1024);
    std::size_t size = 0;
    for (auto _ : state) {
        isal_zstream stream;
        // Set up anew each round, because compressing advances the stream's pointers and counts.
        isal_deflate_stateless_init(&stream);
        stream.level = 0;
        // Adds the zlib header and checksum, so the byte count compares directly with libdeflate's
        // zlib output.
        stream.gzip_flag = IGZIP_ZLIB;
        stream.end_of_stream = 1;
        stream.next_in = const_cast<std::uint8_t*>(in.data());
        stream.avail_in = static_cast<std::uint32_t>(in.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<std::uint32_t>(out.size());
        benchmark::DoNotOptimize(isal_deflate_stateless(&stream));
        size = stream.total_out;
    }
    state.counters["bytes"] = static_cast<double>(size);
}

BENCHMARK(BM_ScreenshotPngWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressLibdeflateLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressIgzipLevel0)->Unit(benchmark::kMillisecond);

}  // namespace
