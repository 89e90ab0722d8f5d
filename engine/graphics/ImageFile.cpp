/*
 * Converts between picture files and RGBA8 pixels with premultiplied alpha. Reading tries the
 * quick PNG decoder on the file's bytes first and falls back to SDL2_image, whose straight-alpha
 * result is premultiplied here. Saving goes the other way: it copies the texture's pixels, divides
 * the alpha back out and writes a PNG through an SDL surface.
 */
#include "engine/graphics/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <memory>

#include "engine/graphics/PngDecoder.h"
#include "engine/graphics/Texture.h"

namespace engine {

namespace {

// Lets every early return in this file free its surface; SDL_FreeSurface accepts null.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

constexpr int kChannels = 4;
constexpr int kMaxChannel = 255;

// Multiplies each colour by alpha / 255, rounded to nearest by adding half the divisor: 200 at
// alpha 128 becomes 100. Opaque pixels would not change and are skipped.
void premultiply(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += kChannels) {
        const unsigned alpha = rgba[i + 3];
        if (alpha == kMaxChannel) continue;
        for (int c = 0; c < 3; ++c) {
            rgba[i + c] =
                static_cast<std::uint8_t>((rgba[i + c] * alpha + kMaxChannel / 2) / kMaxChannel);
        }
    }
}

// Undoes premultiply() as far as 8 bits allow: 100 at alpha 128 comes back as 199, not 200. Alpha
// 0 is skipped because it would divide by zero.
void unpremultiply(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += kChannels) {
        const unsigned alpha = rgba[i + 3];
        if (alpha == kMaxChannel || alpha == 0) continue;
        for (int c = 0; c < 3; ++c) {
            // A colour greater than its alpha would exceed the range, such as 200 at alpha 100
            // giving 510, so the result is capped at 255.
            const unsigned value = (rgba[i + c] * kMaxChannel + alpha / 2) / alpha;
            rgba[i + c] = static_cast<std::uint8_t>(value > kMaxChannel ? kMaxChannel : value);
        }
    }
}

void setError(std::string* error, const std::string& text) {
    if (error != nullptr) *error = text;
}

// Opening at the end makes tellg() report the size. A missing, empty or unreadable file gives an
// empty vector, with no reason reported.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff size = in.tellg();
    if (size <= 0) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
    return bytes;
}

std::optional<DecodedPicture> decodeThroughSdl(const std::filesystem::path& file,
                                               std::string* error) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    if (!loaded) {
        setError(error, IMG_GetError());
        return std::nullopt;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        setError(error, SDL_GetError());
        return std::nullopt;
    }
    DecodedPicture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * kChannels;
    picture.rgba.resize(rowBytes * rgba->h);
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because SDL may pad them: pitch can be larger than rowBytes,
        // while DecodedPicture holds them without gaps.
        std::copy_n(source + static_cast<std::size_t>(y) * rgba->pitch, rowBytes,
                    picture.rgba.begin() + static_cast<std::ptrdiff_t>(y * rowBytes));
    }
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    premultiply(picture.rgba);
    return picture;
}

}  // namespace

std::optional<DecodedPicture> decodePictureFile(const std::filesystem::path& file,
                                                std::string* error) {
    // The quick result is returned without going through premultiply(), and `error` stays
    // untouched. When there is none, the SDL path opens the file again and supplies the reason for
    // a failure.
    if (auto quick = decodeRgbaPng(fileBytes(file))) return quick;
    return decodeThroughSdl(file, error);
}

std::optional<DecodedPicture> decodePictureFileThroughSdl(const std::filesystem::path& file,
                                                          std::string* error) {
    return decodeThroughSdl(file, error);
}

// SDL keeps its error text in thread-local storage and this call frees only the calling thread's,
// so it has to run on the thread that decoded.
void releaseDecoderThreadState() {
    SDL_TLSCleanup();
}

bool savePictureFile(const Texture& texture, const std::filesystem::path& file,
                     std::string* error) {
    if (texture.pixelWidth() <= 0 || texture.pixelHeight() <= 0) {
        setError(error, "empty picture");
        return false;
    }
    std::vector<std::uint8_t> straight = texture.pixels();
    unpremultiply(straight);
    // The surface borrows these pixels without copying them. `straight` is declared first and so
    // destroyed last, which keeps the memory alive until the surface is freed.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        straight.data(), texture.pixelWidth(), texture.pixelHeight(), 32,
        texture.pixelWidth() * kChannels, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        setError(error, SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        setError(error, IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
