#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// An opaque picture to write as an 8-bit RGB PNG, one row at a time: `row(y, out)` fills `out`
// with the 3 * width bytes of row y.
struct RgbRows {
    int width = 0;
    int height = 0;
    std::function<void(int y, std::uint8_t* out)> row;
};

// Writes quickly rather than small (the fastest compression level); false with the reason in
// `error`.
bool writeRgbPng(const RgbRows& picture, const std::filesystem::path& file,
                 std::string* error = nullptr);

}  // namespace engine
