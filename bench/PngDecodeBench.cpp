// Decoding the game's own pictures (the build's asset folder) by today's general path and by the
// candidates for a quicker one. Each gives premultiplied RGBA rows, as the textures hold them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/graphics/ImageFile.h"
#include "engine/graphics/PngDecoder.h"

#ifdef QV_BENCH_SPNG
#include <spng.h>
#endif
#ifdef QV_BENCH_STB
#include <stb_image.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char* kBackdrop = "Main_Scene/main_bg.png";

// The SDL path opens the file by its path, while the other decoders take the bytes already in
// memory, so only the SDL timings include reading the file.
struct PictureFile {
    fs::path path;
    std::vector<std::uint8_t> bytes;
};

// A file that cannot be opened yields empty bytes and still gets an entry.
PictureFile readPicture(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {path, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
}

const std::vector<PictureFile>& backdrop() {
    static const std::vector<PictureFile> files{
        readPicture(fs::path(QV_BENCH_ASSET_DIR) / kBackdrop)};
    return files;
}

// Gathered once and shared by the benchmarks that follow. The extension match is case-sensitive,
// so a file ending in ".PNG" is left out.
const std::vector<PictureFile>& everyPicture() {
    static const std::vector<PictureFile> files = [] {
        std::vector<PictureFile> all;
        for (const auto& entry : fs::recursive_directory_iterator(QV_BENCH_ASSET_DIR)) {
            if (entry.path().extension() == ".png") all.push_back(readPicture(entry.path()));
        }
        return all;
    }();
    return files;
}

// Expects four bytes per pixel with alpha last. Adding 127 rounds to the nearest value: 201 at
// alpha 128 is 100.89 and becomes 101. Opaque pixels would come out unchanged, so they are
// skipped.
[[maybe_unused]] void premultiply(std::uint8_t* rgba, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; i += 4) {
        const unsigned alpha = rgba[i + 3];
        if (alpha == 255) continue;
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * alpha + 127) / 255);
    }
}

// One iteration decodes the whole list. The callers pass the list as an argument, so the files are
// loaded before timing starts. Each decoder returns its pixel count, which makes the
// items-per-second figure pixels per second; a picture that fails to decode adds 0 but still
// counts in "pictures".
template <class Decode>
void decodeAll(benchmark::State& state, const std::vector<PictureFile>& files, Decode decode) {
    std::size_t pixels = 0;
    for (auto _ : state) {
        for (const auto& file : files) pixels += decode(file);
    }
    state.counters["pictures"] = static_cast<double>(files.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(pixels));
}

std::size_t throughSdl(const PictureFile& file) {
    auto picture = engine::decodePictureFileThroughSdl(file.path);
    return picture ? picture->rgba.size() / 4 : 0;
}

std::size_t quick(const PictureFile& file) {
    auto picture = engine::decodeRgbaPng(file.bytes);
    return picture ? picture->rgba.size() / 4 : 0;
}

#ifdef QV_BENCH_SPNG
// Asks for the decoded size first, because the caller provides the buffer. Zero means success in
// both calls; if either fails, pixels stays 0 and the context is still freed. The library returns
// straight alpha, so premultiplying is part of the timed work.
std::size_t throughSpng(const PictureFile& file) {
    spng_ctx* context = spng_ctx_new(0);
    spng_set_png_buffer(context, file.bytes.data(), file.bytes.size());
    std::size_t size = 0;
    std::size_t pixels = 0;
    if (spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size) == 0) {
        std::vector<std::uint8_t> rgba(size);
        if (spng_decode_image(context, rgba.data(), size, SPNG_FMT_RGBA8, 0) == 0) {
            premultiply(rgba.data(), size);
            pixels = size / 4;
        }
    }
    spng_ctx_free(context);
    return pixels;
}
#endif

#ifdef QV_BENCH_STB
// The final 4 forces RGBA output whatever the file holds, so the buffer is width x height x 4
// bytes and channels goes unused. The buffer belongs to stb and is released with its own function.
std::size_t throughStb(const PictureFile& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(file.bytes.data(), static_cast<int>(file.bytes.size()),
                                          &width, &height, &channels, 4);
    if (rgba == nullptr) return 0;
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    premultiply(rgba, pixels * 4);
    stbi_image_free(rgba);
    return pixels;
}
#endif

void backdropThroughSdl(benchmark::State& state) {
    decodeAll(state, backdrop(), throughSdl);
}
void backdropQuick(benchmark::State& state) {
    decodeAll(state, backdrop(), quick);
}
void everyPictureThroughSdl(benchmark::State& state) {
    decodeAll(state, everyPicture(), throughSdl);
}
void everyPictureQuick(benchmark::State& state) {
    decodeAll(state, everyPicture(), quick);
}
// The unit only affects how times are reported. The backdrop pair times a single picture, the
// other pair every picture in the asset folder.
BENCHMARK(backdropThroughSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(backdropQuick)->Unit(benchmark::kMillisecond);
BENCHMARK(everyPictureThroughSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(everyPictureQuick)->Unit(benchmark::kMillisecond);

#ifdef QV_BENCH_SPNG
void backdropThroughSpng(benchmark::State& state) {
    decodeAll(state, backdrop(), throughSpng);
}
void everyPictureThroughSpng(benchmark::State& state) {
    decodeAll(state, everyPicture(), throughSpng);
}
// Registered only when the build defines the library's macro, over the same two lists as above, so
// the rows compare directly.
BENCHMARK(backdropThroughSpng)->Unit(benchmark::kMillisecond);
BENCHMARK(everyPictureThroughSpng)->Unit(benchmark::kMillisecond);
#endif

#ifdef QV_BENCH_STB
void backdropThroughStb(benchmark::State& state) {
    decodeAll(state, backdrop(), throughStb);
}
void everyPictureThroughStb(benchmark::State& state) {
    decodeAll(state, everyPicture(), throughStb);
}
BENCHMARK(backdropThroughStb)->Unit(benchmark::kMillisecond);
BENCHMARK(everyPictureThroughStb)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
