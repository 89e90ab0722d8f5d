#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/Canvas.h"
#include "engine/graphics/Texture.h"

namespace engine {

// A canvas that paints into memory: RGBA8 with premultiplied alpha, rows from the top. World
// points (origin lower-left, y up) map to pixels by `scale` (1: one point is one pixel; below 1
// for smaller screenshots). A pixel is painted when its centre lies inside the destination.
// Blending follows the graphics constants' factor table for every source and destination factor.
// Used by render targets, screenshots and tests.
class SoftwareCanvas : public Canvas {
  public:
    enum class Sampling { Nearest, Bilinear };

    SoftwareCanvas(int width, int height, float scale = 1.0f);
    // One point per pixel, every pixel the colour as given (see `clear`), in `storage` when it is
    // memory to reuse.
    SoftwareCanvas(int width, int height, ColourF fill, std::vector<std::uint8_t> storage = {});

    int width() const { return width_; }
    int height() const { return height_; }
    float scale() const { return scale_; }
    void setSampling(Sampling sampling) { sampling_ = sampling; }
    Sampling sampling() const { return sampling_; }

    // Sets every pixel to the colour as given (channels 0 to 1, not premultiplied again).
    void clear(ColourF colour);
    void drawTexture(const Texture& texture, const TextureQuad& quad) override;
    // A rectangle of a colour with straight alpha, drawn with the normal blend.
    void fillRect(const Rect& destination, Colour colour) override;
    // The pixels of a rectangle become transparent: what an opaque picture drawn there with the
    // blend (ZERO, ONE_MINUS_SRC_ALPHA) leaves.
    void cutRect(const Rect& destination);

    // The pixel at a column and a row counted from the top; transparent outside.
    Colour pixelAt(int column, int row) const;
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }
    // A copy of the pixels as a picture of its own.
    Texture snapshot() const;
    // Takes over a picture's pixels; ignored for a picture of another size.
    void copyFrom(const Texture& picture);
    // The pixels themselves, for a canvas that is done with.
    std::vector<std::uint8_t> takePixels() && { return std::move(rgba_); }

  private:
    struct PixelSpan {
        int firstColumn = 0;
        int endColumn = 0;
        int firstRow = 0;
        int endRow = 0;
        bool isEmpty() const { return firstColumn >= endColumn || firstRow >= endRow; }
    };
    // The pixels whose centres lie in a world rectangle, clipped to the buffer; `left` and `top`
    // get the rectangle's edges in pixels.
    PixelSpan spanOf(const Rect& world, float& left, float& top, float& pixelWidth,
                     float& pixelHeight) const;

    int width_;
    int height_;
    float scale_;
    Sampling sampling_ = Sampling::Nearest;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace engine
