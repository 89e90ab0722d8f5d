#include "engine/graphics/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/graphics/Texture.h"

namespace engine {

namespace {

constexpr long kFirstFace = 0;
constexpr std::uint8_t kOpaque = 255;
// Code points below this are controls: no advance, no ink.
constexpr char32_t kFirstPrintable = 0x20;
// The glow's blur runs this many box passes each way, which comes close to a gaussian.
constexpr int kGlowBlurPasses = 2;

bool ttfReady() {
    static const bool ready = [] {
        if (TTF_WasInit() != 0 || TTF_Init() == 0) return true;
        log("SDL_ttf cannot start: %s", TTF_GetError());
        return false;
    }();
    return ready;
}

// The font file behind an asset path, links followed so that names of one file share it.
std::string locateFontFile(const std::string& path) {
    auto file = FileUtils::instance().resolveAsset(path);
    if (!file) return {};
    std::error_code error;
    auto canonical = std::filesystem::canonical(*file, error);
    return error ? file->string() : canonical.string();
}

// Paths that failed, so that a missing font is reported once and not looked for again.
std::set<std::string>& failedPaths() {
    static std::set<std::string> paths;
    return paths;
}

// Every path of one file shares one copy of its bytes (the game's two font names may be one file).
std::shared_ptr<const std::string> readFontFile(const std::string& file) {
    static std::map<std::string, std::weak_ptr<const std::string>> loaded;
    if (auto bytes = loaded[file].lock()) return bytes;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    std::string content(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(content.data(), static_cast<std::streamsize>(content.size()))) return nullptr;
    auto bytes = std::make_shared<const std::string>(std::move(content));
    loaded[file] = bytes;
    return bytes;
}

TTF_Font* openFace(const std::string& bytes, int size) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) return nullptr;
    return TTF_OpenFontIndexRW(stream, 1, size, kFirstFace);
}

struct FontKey {
    std::string path;
    int size;
    friend auto operator<=>(const FontKey&, const FontKey&) = default;
};

using FontTable = std::map<FontKey, std::shared_ptr<Font>>;

// By file and size: the fonts themselves.
FontTable& fontsByFile() {
    static FontTable fonts;
    return fonts;
}

// By the asset path asked for and size, so that a known font is found without the file system.
FontTable& fontsByName() {
    static FontTable fonts;
    return fonts;
}

std::uint64_t imageKey(char32_t codePoint, GlyphStyle style, int width) {
    return static_cast<std::uint64_t>(codePoint) | static_cast<std::uint64_t>(style) << 32 |
           static_cast<std::uint64_t>(static_cast<std::uint16_t>(width)) << 40;
}

// A glyph picture as coverage, one byte per pixel.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

Coverage coverageOf(SDL_Surface* surface) {
    Coverage result;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) return result;
    result.width = argb->w;
    result.height = argb->h;
    result.alpha.resize(static_cast<std::size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            result.alpha[static_cast<std::size_t>(y) * argb->w + x] =
                static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return result;
}

// One box-blur pass of `radius` along rows (step 1) or columns (step = width).
void boxBlur(Coverage& image, int radius, bool alongRows) {
    const int lines = alongRows ? image.height : image.width;
    const int length = alongRows ? image.width : image.height;
    const int step = alongRows ? 1 : image.width;
    const int lineStep = alongRows ? image.width : 1;
    const int window = 2 * radius + 1;
    std::vector<std::uint8_t> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        std::uint8_t* first = image.alpha.data() + static_cast<std::ptrdiff_t>(l) * lineStep;
        for (int i = 0; i < length; ++i) line[i] = first[static_cast<std::ptrdiff_t>(i) * step];
        int sum = 0;
        for (int i = 0; i < std::min(radius, length); ++i) sum += line[i];
        for (int i = 0; i < length; ++i) {
            if (i + radius < length) sum += line[i + radius];
            if (i - radius - 1 >= 0) sum -= line[i - radius - 1];
            first[static_cast<std::ptrdiff_t>(i) * step] = static_cast<std::uint8_t>(sum / window);
        }
    }
}

// A soft halo: the coverage padded by `radius` on every side and blurred.
Coverage blurred(const Coverage& sharp, int radius) {
    Coverage soft;
    soft.width = sharp.width + 2 * radius;
    soft.height = sharp.height + 2 * radius;
    soft.alpha.assign(static_cast<std::size_t>(soft.width) * soft.height, 0);
    for (int y = 0; y < sharp.height; ++y) {
        std::copy_n(
            sharp.alpha.data() + static_cast<std::ptrdiff_t>(y) * sharp.width, sharp.width,
            soft.alpha.data() + static_cast<std::ptrdiff_t>(y + radius) * soft.width + radius);
    }
    for (int pass = 0; pass < kGlowBlurPasses; ++pass) {
        boxBlur(soft, radius, true);
        boxBlur(soft, radius, false);
    }
    return soft;
}

std::shared_ptr<const Texture> whiteTexture(const Coverage& coverage) {
    if (std::none_of(coverage.alpha.begin(), coverage.alpha.end(),
                     [](std::uint8_t a) { return a != 0; })) {
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(coverage.alpha.size() * 4);
    for (std::size_t i = 0; i < coverage.alpha.size(); ++i) {
        std::fill_n(rgba.begin() + static_cast<std::ptrdiff_t>(i) * 4, 4, coverage.alpha[i]);
    }
    return Texture::fromPixels(coverage.width, coverage.height, std::move(rgba));
}

}  // namespace

std::shared_ptr<Font> Font::open(const std::string& path, int size) {
    if (size <= 0 || !ttfReady() || failedPaths().contains(path)) return nullptr;
    const FontKey name{path, size};
    if (auto it = fontsByName().find(name); it != fontsByName().end()) return it->second;
    const std::string file = locateFontFile(path);
    if (file.empty()) {
        log("font not found: %s", path.c_str());
        failedPaths().insert(path);
        return nullptr;
    }
    const FontKey key{file, size};
    if (auto it = fontsByFile().find(key); it != fontsByFile().end()) {
        fontsByName().emplace(name, it->second);
        return it->second;
    }
    auto bytes = readFontFile(file);
    TTF_Font* face = bytes ? openFace(*bytes, size) : nullptr;
    if (face == nullptr) {
        log("not a font file: %s", path.c_str());
        failedPaths().insert(path);
        return nullptr;
    }
    auto font = std::make_shared<Font>(std::move(bytes), file, size, face);
    fontsByFile().emplace(key, font);
    fontsByName().emplace(name, font);
    return font;
}

void Font::releaseAll() {
    fontsByName().clear();
    fontsByFile().clear();
    failedPaths().clear();
}

Font::Font(std::shared_ptr<const std::string> fileBytes, std::string path, int size, TTF_Font* face)
    : fileBytes_(std::move(fileBytes)), path_(std::move(path)), size_(size) {
    faces_.emplace(0, face);
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(face));
    ascent_ = static_cast<float>(TTF_FontAscent(face));
    height_ = static_cast<float>(TTF_FontHeight(face));
}

Font::~Font() {
    for (auto& [outline, face] : faces_) TTF_CloseFont(face);
}

TTF_Font* Font::faceWithOutline(int outline) {
    if (auto it = faces_.find(outline); it != faces_.end()) return it->second;
    TTF_Font* face = openFace(*fileBytes_, size_);
    if (face == nullptr) return faces_.at(0);
    TTF_SetFontOutline(face, outline);
    faces_.emplace(outline, face);
    return face;
}

float Font::advance(char32_t codePoint) {
    if (codePoint < kFirstPrintable) return 0.0f;
    if (auto it = advances_.find(codePoint); it != advances_.end()) return it->second;
    int advance = 0;
    if (TTF_GlyphMetrics32(faces_.at(0), codePoint, nullptr, nullptr, nullptr, nullptr, &advance) !=
        0) {
        advance = 0;
    }
    return advances_[codePoint] = static_cast<float>(advance);
}

const GlyphImage& Font::image(char32_t codePoint, GlyphStyle style, int width) {
    if (style == GlyphStyle::Fill || width < 0) width = 0;
    const std::uint64_t key = imageKey(codePoint, style, width);
    if (auto it = images_.find(key); it != images_.end()) return it->second;
    return images_[key] = render(codePoint, style, width);
}

// SDL_ttf puts the pen point of a plain glyph at (max(0, -minx), ascent) of its picture; an outline
// of width w grows the picture by w on every side and moves the pen point by w right and down.
GlyphImage Font::render(char32_t codePoint, GlyphStyle style, int width) {
    GlyphImage image;
    if (codePoint < kFirstPrintable) return image;
    int minX = 0;
    if (TTF_GlyphMetrics32(faces_.at(0), codePoint, &minX, nullptr, nullptr, nullptr, nullptr) !=
        0) {
        return image;
    }
    const int ring = style == GlyphStyle::Fill ? 0 : width;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(faceWithOutline(ring), codePoint,
                                                     SDL_Color{kOpaque, kOpaque, kOpaque, kOpaque});
    if (surface == nullptr) return image;
    Coverage coverage = coverageOf(surface);
    SDL_FreeSurface(surface);
    int pad = ring;
    if (style == GlyphStyle::Glow && width > 0) {
        coverage = blurred(coverage, width);
        pad += width;
    }
    image.texture = whiteTexture(coverage);
    image.originX = static_cast<float>(std::max(0, -minX) + pad);
    image.originY = ascent_ + static_cast<float>(pad);
    return image;
}

}  // namespace engine
