#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Texture;

// Pixels decoded from a picture file: RGBA8, premultiplied alpha, rows from the top.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes a PNG (or any format SDL2_image reads); nothing when the file cannot be decoded, with
// the reason in `error`. Safe to call from the loader's worker thread.
std::optional<DecodedPicture> decodePictureFile(const std::filesystem::path& file,
                                                std::string* error = nullptr);

// The same through SDL2_image alone, the way for what the quick PNG path does not read; kept
// callable so tests and benchmarks can hold the two side by side.
std::optional<DecodedPicture> decodePictureFileThroughSdl(const std::filesystem::path& file,
                                                          std::string* error = nullptr);

// Frees what decoding keeps per thread (the decoder's error text); a thread that decoded calls it
// before it ends.
void releaseDecoderThreadState();

// Writes a texture as a PNG (screenshots, test pictures); false with the reason in `error`.
bool savePictureFile(const Texture& texture, const std::filesystem::path& file,
                     std::string* error = nullptr);

}  // namespace engine
