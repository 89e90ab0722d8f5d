/*
 * Paints labelled cards onto SDL surfaces and writes them out as PNG. A folder name is hashed to a
 * hue, and drawCard lays down a darkened border, the fill and then the name, in an ink chosen to
 * contrast with the fill. Work on the font takes a mutex shared by all painters, while filling and
 * blitting surfaces does not. SDL_ttf must be initialised before a Painter is built and stay so
 * until it is destroyed; without a font, cards are still drawn but carry no name.
 */
#include "tools/standins/Painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace standins {
namespace {

// FreeType shares one library between all faces: opening, sizing and rendering take turns.
std::mutex& fontMutex() {
    // A single mutex for the whole process, created on first use; one per painter would not
    // protect the shared library.
    static std::mutex mutex;
    return mutex;
}

// Only a starting size, as renderName sets the real one before each rendering.
constexpr int kFontOpenSize = 24;
constexpr int kMinBorder = 4;
constexpr int kMaxBorder = 8;
constexpr int kBorderDivisor = 16;
constexpr int kMinTextSize = 10;
constexpr int kMaxTextSize = 28;
constexpr int kTextSizeDivisor = 5;
constexpr int kTextMargin = 6;
constexpr float kBorderShade = 0.6f;
constexpr int kInkThreshold = 140;
constexpr Colour kDarkInk{20, 20, 30};
constexpr Colour kLightInk{250, 250, 250};

Uint32 mapColour(const SDL_Surface* surface, Colour c) {
    return SDL_MapRGBA(surface->format, c.r, c.g, c.b, SDL_ALPHA_OPAQUE);
}

// The factor has to stay between 0 and 1, or the result may not fit a byte. At 0.6, 200 becomes
// 120.
Colour shade(Colour c, float factor) {
    auto scale = [factor](Uint8 v) { return static_cast<Uint8>(static_cast<float>(v) * factor); };
    return {scale(c.r), scale(c.g), scale(c.b)};
}

Colour inkFor(Colour fill) {
    // The weights add up to 1000, so luma stays within 0 to 255. A grey of 150 gives 150, above
    // the threshold, and gets dark ink.
    int luma = (fill.r * 299 + fill.g * 587 + fill.b * 114) / 1000;
    return luma > kInkThreshold ? kDarkInk : kLightInk;
}

int borderFor(const SDL_Rect& area) {
    int side = std::min(area.w, area.h);
    // The quarter-side limit comes last, so a tiny card keeps an inside: a side of 100 gives 6,
    // 260 gives 8, and 10 gives 2 rather than 4.
    return std::min(std::clamp(side / kBorderDivisor, kMinBorder, kMaxBorder), side / 4);
}

// Hue from the hash, with a fixed saturation and brightness so every name stays readable.
Colour colourFromHash(std::uint32_t hash) {
    constexpr float kSaturation = 0.45f;
    constexpr float kValue = 0.82f;
    // Hue runs from 0 to just under 6, one unit per sector. A remainder of 90 gives 1.5: sector 1,
    // f 0.5, and the colour (162, 209, 115).
    float hue = static_cast<float>(hash % 360) / 60.0f;
    int sector = static_cast<int>(hue);
    float f = hue - static_cast<float>(sector);
    float p = kValue * (1 - kSaturation);
    float q = kValue * (1 - kSaturation * f);
    float t = kValue * (1 - kSaturation * (1 - f));
    float r = 0, g = 0, b = 0;
    switch (sector) {
        case 0:
            r = kValue, g = t, b = p;
            break;
        case 1:
            r = q, g = kValue, b = p;
            break;
        case 2:
            r = p, g = kValue, b = t;
            break;
        case 3:
            r = p, g = q, b = kValue;
            break;
        case 4:
            r = t, g = p, b = kValue;
            break;
        default:
            r = kValue, g = p, b = q;
            break;
    }
    auto byte = [](float v) { return static_cast<Uint8>(v * 255.0f); };
    return {byte(r), byte(g), byte(b)};
}

}  // namespace

Colour folderColour(const std::string& folder) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    // Reading bytes as unsigned keeps non-ASCII names from being sign-extended. Unlike std::hash,
    // this gives the same value on every platform.
    for (unsigned char c : folder) {
        hash ^= c;
        hash *= 16777619u;
    }
    return colourFromHash(hash);
}

Painter::Painter(const std::filesystem::path& fontFile) {
    std::lock_guard lock(fontMutex());
    // Failure leaves font_ null instead of throwing; ready() reports it.
    font_ = TTF_OpenFont(fontFile.c_str(), kFontOpenSize);
}

Painter::~Painter() {
    std::lock_guard lock(fontMutex());
    if (font_ != nullptr) TTF_CloseFont(font_);
}

SurfacePtr Painter::blank(int width, int height, Colour fill) {
    SurfacePtr picture(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (picture) SDL_FillRect(picture.get(), nullptr, mapColour(picture.get(), fill));
    return picture;
}

void Painter::clear(SDL_Surface* target, const SDL_Rect& area) {
    SDL_FillRect(target, &area, SDL_MapRGBA(target->format, 0, 0, 0, SDL_ALPHA_TRANSPARENT));
}

SurfacePtr Painter::renderName(const std::string& name, int pointSize, Colour ink) {
    // Held across sizing and rendering, since the size is a state of the face. The returned
    // surface is separate and needs no lock.
    std::lock_guard lock(fontMutex());
    if (font_ == nullptr || TTF_SetFontSize(font_, pointSize) != 0) return nullptr;
    SDL_Color colour{ink.r, ink.g, ink.b, SDL_ALPHA_OPAQUE};
    return SurfacePtr(TTF_RenderUTF8_Blended(font_, name.c_str(), colour));
}

void Painter::drawCard(SDL_Surface* target, const SDL_Rect& area, Colour fill,
                       const std::string& name) {
    SDL_Rect outer = area;
    SDL_FillRect(target, &outer, mapColour(target, shade(fill, kBorderShade)));
    int border = borderFor(area);
    SDL_Rect inner{area.x + border, area.y + border, area.w - 2 * border, area.h - 2 * border};
    if (inner.w <= 0 || inner.h <= 0) return;
    SDL_FillRect(target, &inner, mapColour(target, fill));

    // A height of 100 gives 20 points; 40 is raised to 10 and 200 is cut to 28.
    int pointSize = std::clamp(area.h / kTextSizeDivisor, kMinTextSize, kMaxTextSize);
    SurfacePtr text = renderName(name, pointSize, inkFor(fill));
    if (!text) return;

    // Shrink a name that is wider than the card; keep its proportions.
    int room = std::max(1, inner.w - 2 * kTextMargin);
    int textW = text->w;
    int textH = text->h;
    if (textW > room) {
        // The height is scaled before textW is overwritten. With room 232, a 464 by 40 name
        // becomes 232 by 20.
        textH = std::max(1, textH * room / textW);
        textW = room;
    }
    textH = std::min(textH, inner.h);
    // The top-left corner keeps the middle free for the captions and figures drawn over a picture.
    int margin = std::min(kTextMargin, std::max(0, inner.w - textW));
    SDL_Rect place{inner.x + margin, inner.y + std::min(kTextMargin, inner.h - textH), textW,
                   textH};
    // Glyph edges are partly transparent, so blending lets the card's fill show through them.
    SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(text.get(), nullptr, target, &place);
}

bool Painter::savePng(SDL_Surface* picture, const std::filesystem::path& file, std::string& error) {
    if (IMG_SavePNG(picture, file.c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace standins
