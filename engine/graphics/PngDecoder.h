#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/graphics/ImageFile.h"

namespace engine {

// The quick way through the only kind of PNG the game ships: 8-bit RGBA, not interlaced. It
// inflates into the picture's own buffer, undoes the row filters and premultiplies in place, so a
// decode makes one full-size buffer. Anything it does not read whole and exactly as libpng would
// (another colour type, interlacing, a colour chunk, a bad checksum, damage) gives nothing, and the
// caller takes the general path.
std::optional<DecodedPicture> decodeRgbaPng(std::span<const std::uint8_t> file);

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The width and height in a PNG's header (its first 33 bytes), or nothing when they are not a
// PNG's.
std::optional<PictureSize> readPngSize(std::span<const std::uint8_t> head);

// How many leading bytes `readPngSize` needs.
inline constexpr std::size_t kPngHeadBytes = 33;

}  // namespace engine
