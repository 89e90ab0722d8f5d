#include "engine/graphics/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/MappedFile.h"
#include "engine/graphics/Texture.h"

namespace engine {

// One opened face of a font file, shared by all its sizes and outline widths: SDL_ttf changes a
// face's size and outline in place at almost no cost, while opening a face of a large CJK
// collection takes milliseconds. The file is mapped, never read whole.
class FontFace {
  public:
    // Every path of one file shares one face (the game's two font names may be one file); nullptr
    // when the file cannot be mapped or is not a font.
    static std::shared_ptr<FontFace> open(const std::string& file);
    static int openedCount() { return opened_; }

    FontFace(std::unique_ptr<MappedFile> file, TTF_Font* face)
        : file_(std::move(file)), face_(face) {}
    ~FontFace() { TTF_CloseFont(face_); }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The face set to a size and an outline width, for metrics and rendering until the next call.
    TTF_Font* at(int size, int outline);

  private:
    static inline int opened_ = 0;

    std::unique_ptr<MappedFile> file_;
    TTF_Font* face_;
    int size_ = 0;
    int outline_ = 0;
};

namespace {

constexpr long kFirstFace = 0;
// A face is opened at some size before the first font sets its own.
constexpr int kOpeningSize = 12;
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

std::shared_ptr<FontFace> FontFace::open(const std::string& file) {
    static std::map<std::string, std::weak_ptr<FontFace>> faces;
    if (auto face = faces[file].lock()) return face;
    auto mapped = MappedFile::open(file);
    if (!mapped) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(mapped->data(), static_cast<int>(mapped->size()));
    if (stream == nullptr) return nullptr;
    TTF_Font* opened = TTF_OpenFontIndexRW(stream, 1, kOpeningSize, kFirstFace);
    if (opened == nullptr) return nullptr;
    ++opened_;
    auto face = std::make_shared<FontFace>(std::move(mapped), opened);
    face->size_ = kOpeningSize;
    faces[file] = face;
    return face;
}

TTF_Font* FontFace::at(int size, int outline) {
    if (size != size_ && TTF_SetFontSize(face_, size) == 0) size_ = size;
    if (outline != outline_) {
        TTF_SetFontOutline(face_, outline);
        outline_ = outline;
    }
    return face_;
}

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
    auto face = FontFace::open(file);
    if (face == nullptr) {
        log("not a font file: %s", path.c_str());
        failedPaths().insert(path);
        return nullptr;
    }
    auto font = std::make_shared<Font>(std::move(face), file, size);
    fontsByFile().emplace(key, font);
    fontsByName().emplace(name, font);
    return font;
}

void Font::releaseAll() {
    fontsByName().clear();
    fontsByFile().clear();
    failedPaths().clear();
}

int Font::facesOpened() {
    return FontFace::openedCount();
}

Font::Font(std::shared_ptr<FontFace> face, std::string path, int size)
    : face_(std::move(face)), path_(std::move(path)), size_(size) {
    TTF_Font* plain = face_->at(size_, 0);
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(plain));
    ascent_ = static_cast<float>(TTF_FontAscent(plain));
    height_ = static_cast<float>(TTF_FontHeight(plain));
}

Font::~Font() = default;

float Font::advance(char32_t codePoint) {
    if (codePoint < kFirstPrintable) return 0.0f;
    if (auto it = advances_.find(codePoint); it != advances_.end()) return it->second;
    int advance = 0;
    if (TTF_GlyphMetrics32(face_->at(size_, 0), codePoint, nullptr, nullptr, nullptr, nullptr,
                           &advance) != 0) {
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
    if (TTF_GlyphMetrics32(face_->at(size_, 0), codePoint, &minX, nullptr, nullptr, nullptr,
                           nullptr) != 0) {
        return image;
    }
    const int ring = style == GlyphStyle::Fill ? 0 : width;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(face_->at(size_, ring), codePoint,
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
