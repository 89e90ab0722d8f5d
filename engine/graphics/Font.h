#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Geometry.h"

namespace engine {

class Texture;

// How a glyph picture is drawn: the glyph itself, its outline ring, or a soft halo around it.
enum class GlyphStyle : std::uint8_t { Fill, Outline, Glow };

// A rendered glyph: a white picture (premultiplied) and where the pen point lies in it.
struct GlyphImage {
    std::shared_ptr<const Texture> texture;  // none for glyphs without ink (spaces, controls)
    // The pen point on the baseline, in pixels from the picture's top-left corner.
    float originX = 0.0f;
    float originY = 0.0f;
};

class FontFace;

// A TrueType face at one size. Fonts are opened once per (file, size) and shared by every label
// that uses them; advances and glyph pictures are cached per code point. All sizes of one file
// share one face, opened once for the process from the file mapped into memory. Main thread only.
class Font {
  public:
    // The shared font of an asset path (see FileUtils::resolveAsset); nullptr, logged once per
    // path, when no asset root has it or it is not a font. A .ttc collection opens its first face.
    static std::shared_ptr<Font> open(const std::string& path, int size);
    // Forgets the shared fonts and the paths that failed (after the asset roots change); labels
    // keep their fonts alive.
    static void releaseAll();
    // How many times a font file has been opened as a face by this process.
    static int facesOpened();

    Font(std::shared_ptr<FontFace> face, std::string path, int size);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    int size() const { return size_; }
    // The font's own distance between baselines.
    float lineSkip() const { return lineSkip_; }
    // From the top of a glyph picture (without outline) to the baseline.
    float ascent() const { return ascent_; }
    // The height of a glyph picture without outline.
    float height() const { return height_; }
    // How far the pen moves after the code point; 0 for control characters.
    float advance(char32_t codePoint);
    // The cached picture of the code point in a style; `width` is the outline or glow width
    // (ignored for Fill). Never null; the texture is empty for glyphs without ink.
    const GlyphImage& image(char32_t codePoint, GlyphStyle style, int width);

  private:
    GlyphImage render(char32_t codePoint, GlyphStyle style, int width);

    std::shared_ptr<FontFace> face_;
    std::string path_;
    int size_;
    float lineSkip_ = 0.0f;
    float ascent_ = 0.0f;
    float height_ = 0.0f;
    std::unordered_map<char32_t, float> advances_;
    std::unordered_map<std::uint64_t, GlyphImage> images_;
};

}  // namespace engine
