/*
 * Builds one overview picture out of many. Each file is loaded, converted to a common 32-bit
 * format and shrunk by block averaging; the small pictures are kept until the largest width and
 * height among them are known, since these set the cell size of the grid. Then the sheet is
 * allocated, filled, pasted and saved. A failed load, conversion or allocation ends the work
 * before the output file is touched.
 */
#include "desktop/ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "desktop/SdlOwned.h"
#include "engine/base/Log.h"

namespace desktop {

namespace {

constexpr int kShrink = 6;
constexpr int kColumns = 8;
constexpr int kGap = 12;
constexpr Uint8 kGround = 40;
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_RGB888;

using Surface = SurfacePtr;

Surface readPicture(const std::filesystem::path& file) {
    Surface loaded(IMG_Load(file.c_str()));
    if (!loaded) {
        engine::log("contact sheet: cannot read %s: %s", file.c_str(), IMG_GetError());
        return nullptr;
    }
    // pixelAt reads four bytes per pixel, so a palette or 24-bit picture has to be converted
    // before it gets there.
    Surface converted(SDL_ConvertSurfaceFormat(loaded.get(), kPixelFormat, 0));
    if (!converted)
        engine::log("contact sheet: cannot convert %s: %s", file.c_str(), SDL_GetError());
    return converted;
}

Uint32 pixelAt(const SDL_Surface& surface, int x, int y) {
    // Rows are pitch bytes apart, which may be more than width * 4, so the row is found in bytes
    // before the pointer is treated as pixels.
    const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
    return reinterpret_cast<const Uint32*>(row)[x];
}

void setPixel(SDL_Surface& surface, int x, int y, Uint32 pixel) {
    auto* row = static_cast<Uint8*>(surface.pixels) + y * surface.pitch;
    reinterpret_cast<Uint32*>(row)[x] = pixel;
}

Surface makeSurface(int width, int height) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat));
    if (!surface)
        engine::log("contact sheet: cannot make a %dx%d picture: %s", width, height,
                    SDL_GetError());
    return surface;
}

// Each pixel of the small picture is the mean of the block of pixels it stands for.
Surface shrunk(SDL_Surface& picture) {
    // A side shorter than six pixels would divide to 0; it is raised to 1 so that the surface
    // still has an area.
    Surface small = makeSurface(std::max(1, picture.w / kShrink), std::max(1, picture.h / kShrink));
    if (!small) return nullptr;
    // Counts whole blocks only. A picture 1244 wide gives 207 columns and leaves out the last two
    // pixels; one 4 wide gives 0, so the loops do not run and the single pixel stays as created.
    const int width = std::min(small->w, picture.w / kShrink);
    const int height = std::min(small->h, picture.h / kShrink);
    constexpr std::uint32_t kBlock = kShrink * kShrink;
    SDL_LockSurface(&picture);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A block sums to at most 36 * 255 = 9180 per channel, far within 32 bits, and the
            // division by 36 brings it back into a byte.
            std::uint32_t sums[3] = {0, 0, 0};
            for (int dy = 0; dy < kShrink; ++dy) {
                for (int dx = 0; dx < kShrink; ++dx) {
                    Uint8 rgb[3];
                    SDL_GetRGB(pixelAt(picture, x * kShrink + dx, y * kShrink + dy), picture.format,
                               &rgb[0], &rgb[1], &rgb[2]);
                    for (int c = 0; c < 3; ++c) sums[c] += rgb[c];
                }
            }
            setPixel(*small, x, y,
                     SDL_MapRGB(small->format, static_cast<Uint8>(sums[0] / kBlock),
                                static_cast<Uint8>(sums[1] / kBlock),
                                static_cast<Uint8>(sums[2] / kBlock)));
        }
    }
    SDL_UnlockSurface(&picture);
    return small;
}

}  // namespace

bool writeContactSheet(const std::vector<std::filesystem::path>& pictures,
                       const std::filesystem::path& sheet) {
    if (pictures.empty()) {
        engine::log("contact sheet: no pictures for %s", sheet.c_str());
        return false;
    }
    std::vector<Surface> small;
    int cellWidth = 1;
    int cellHeight = 1;
    for (const auto& file : pictures) {
        Surface picture = readPicture(file);
        if (!picture) return false;
        small.push_back(shrunk(*picture));
        if (!small.back()) return false;
        cellWidth = std::max(cellWidth, small.back()->w);
        cellHeight = std::max(cellHeight, small.back()->h);
    }
    const int count = static_cast<int>(small.size());
    // With fewer than eight pictures the sheet is only as wide as its single row.
    const int columns = std::min(kColumns, count);
    // Rounds up: 8 pictures give 15 / 8 = 1 row and 9 give 16 / 8 = 2.
    const int rows = (count + kColumns - 1) / kColumns;
    Surface canvas =
        makeSurface(kGap + columns * (cellWidth + kGap), kGap + rows * (cellHeight + kGap));
    if (!canvas) return false;
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGB(canvas->format, kGround, kGround, kGround));
    for (std::size_t i = 0; i < small.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        // The blit uses only the position and takes the size from the source, so the zeros do no
        // harm and a smaller picture sits at its cell's top left. Picture 9 goes to column 1, row
        // 1.
        SDL_Rect place{kGap + column * (cellWidth + kGap), kGap + row * (cellHeight + kGap), 0, 0};
        SDL_BlitSurface(small[i].get(), nullptr, canvas.get(), &place);
    }
    if (IMG_SavePNG(canvas.get(), sheet.c_str()) != 0) {
        engine::log("contact sheet: cannot write %s: %s", sheet.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace desktop
