/*
 * Paints textures and rectangles into a buffer of premultiplied RGBA bytes whose rows run from the
 * top, while the rectangles it is given have y pointing up. A drawing first turns its rectangle
 * into a clipped span of pixels with spanOf(). drawTexture() then works out the samples of the
 * span's columns and rows once, and for each pixel reads a texel, shades it and blends it in;
 * fillRect() blends a single colour and cutRect() zeroes the bytes. Blending and shading use
 * integers, with 255 standing for 1. The row arithmetic relies on the buffer holding exactly
 * width_ * height_ * 4 bytes.
 */
#include "engine/graphics/SoftwareCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace engine {

namespace {

constexpr int kChannels = 4;
constexpr int kAlpha = 3;
constexpr int kFull = 255;
constexpr float kHalfPixel = 0.5f;

using Pixel = std::array<int, kChannels>;

// Multiplies two channels as fractions of 255, rounded to the nearest: 128 by 128 gives (16384 +
// 127) / 255 = 64. A factor of 255 returns the other value unchanged, so full opacity loses
// nothing.
int multiply(int a, int b) {
    return (a * b + kFull / 2) / kFull;
}

// Clamping first keeps the rounded value within a byte: 0.5 becomes 128, and 1.7 becomes 255.
std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * kFull));
}

// One blend factor for one channel, 0 to 255. `channel` is kAlpha for the alpha channel.
int factor(std::uint32_t kind, const Pixel& source, const Pixel& destination, int channel) {
    switch (kind) {
        case blend::kZero:
            return 0;
        case blend::kOne:
            return kFull;
        case blend::kSrcColor:
            return source[channel];
        case blend::kOneMinusSrcColor:
            return kFull - source[channel];
        case blend::kSrcAlpha:
            return source[kAlpha];
        case blend::kOneMinusSrcAlpha:
            return kFull - source[kAlpha];
        case blend::kDstAlpha:
            return destination[kAlpha];
        case blend::kOneMinusDstAlpha:
            return kFull - destination[kAlpha];
        case blend::kDstColor:
            return destination[channel];
        case blend::kOneMinusDstColor:
            return kFull - destination[channel];
        case blend::kSrcAlphaSaturate:
            // The colour channels take no more than the room left in the destination's alpha:
            // source alpha 200 over destination alpha 100 gives min(200, 155) = 155.
            return channel == kAlpha ? kFull
                                     : std::min(source[kAlpha], kFull - destination[kAlpha]);
        // An unknown factor counts as one.
        default:
            return kFull;
    }
}

// The picture's alpha cuts the destination away (render targets' holes).
constexpr BlendFunc kMask{blend::kZero, blend::kOneMinusSrcAlpha};

// The source must be premultiplied, with channels from 0 to 255. The normal blend and the mask
// have short paths of their own because this runs once per painted pixel; other blends resolve
// their factors per channel.
void blendInto(std::uint8_t* out, const Pixel& source, BlendFunc blend) {
    if (blend == blend::kNormal) {
        if (source[kAlpha] == kFull) {
            for (int c = 0; c < kChannels; ++c) out[c] = static_cast<std::uint8_t>(source[c]);
            return;
        }
        // The source is added as it is, since its colour already contains its alpha. Half-covering
        // red (128, 0, 0, 128) over opaque blue (0, 0, 255, 255) keeps 127 parts of the blue and
        // gives (128, 0, 127, 255). The cap matters only for a source channel greater than its own
        // alpha.
        const int keep = kFull - source[kAlpha];
        for (int c = 0; c < kChannels; ++c) {
            out[c] = static_cast<std::uint8_t>(std::min(kFull, source[c] + multiply(out[c], keep)));
        }
        return;
    }
    if (blend == kMask) {
        // The general sum below with a zero source term, without resolving factors per channel;
        // an opaque texel clears the pixel, a clear one keeps it.
        const int keep = kFull - source[kAlpha];
        if (keep == kFull) return;
        for (int c = 0; c < kChannels; ++c) {
            out[c] = keep == 0 ? 0 : static_cast<std::uint8_t>(multiply(out[c], keep));
        }
        return;
    }
    const Pixel destination{out[0], out[1], out[2], out[3]};
    for (int c = 0; c < kChannels; ++c) {
        // Each term is at most 255 but their sum can be 510, so it is capped before it becomes a
        // byte; 200 added to 100 ends at 255 and does not wrap round.
        const int value =
            multiply(source[c], factor(blend.source, source, destination, c)) +
            multiply(destination[c], factor(blend.destination, source, destination, c));
        out[c] = static_cast<std::uint8_t>(std::min(kFull, value));
    }
}

// Weights run from 0 to 256 inclusive, so 256 means the second texel alone and dividing by the
// total is a shift.
constexpr int kWeightBits = 8;
constexpr int kWeightOne = 1 << kWeightBits;

// Where one destination column (or row) samples the picture: two neighbouring texels and the
// weight of the second (0 when sampling the nearest texel). Indices are clamped to the part being
// drawn, so neighbouring sheet frames never bleed in.
struct AxisSample {
    int first;
    int second;
    int weight;
};

// Samples for destination pixels `begin` .. `end` (exclusive) of an edge at `edge` pixels whose
// pixels each advance `step` texels from `from` (backwards when `mirrored`).
std::vector<AxisSample> axisSamples(int begin, int end, float edge, float step, float from,
                                    float to, bool mirrored, int low, int high, bool bilinear) {
    std::vector<AxisSample> samples;
    samples.reserve(static_cast<std::size_t>(std::max(0, end - begin)));
    for (int i = begin; i < end; ++i) {
        // Measured from the pixel's centre to the unclipped edge, so a picture cut off by the
        // canvas border keeps its alignment. With the edge at 10 and a step of 0.5, pixel 13 lies
        // (13.5 - 10) * 0.5 = 1.75 texels along.
        const float along = (static_cast<float>(i) + kHalfPixel - edge) * step;
        // Mirroring counts back from the far end: in a part from 0 to 4, 1.75 becomes 2.25.
        const float at = mirrored ? to - along : from + along;
        if (!bilinear) {
            const int index = std::clamp(static_cast<int>(std::floor(at)), low, high);
            samples.push_back({index, index, 0});
            continue;
        }
        // Texel centres lie at halves, so the position is shifted to make whole numbers fall on
        // centres. Position 1.75 becomes 1.25: texels 1 and 2, with weight 64 for the second.
        const float centred = at - kHalfPixel;
        const float whole = std::floor(centred);
        const int index = static_cast<int>(whole);
        const int weight = static_cast<int>(std::lround((centred - whole) * kWeightOne));
        // At the border both indices clamp to the same texel, which repeats the edge: position
        // 0.25 in a part starting at 0 gives texels -1 and 0, both clamped to 0.
        samples.push_back({std::clamp(index, low, high), std::clamp(index + 1, low, high), weight});
    }
    return samples;
}

Pixel readTexel(const std::uint8_t* p) {
    return {p[0], p[1], p[2], p[3]};
}

// The sampled texel of two picture rows at one column sample.
Pixel sampleTexel(const std::uint8_t* rowA, const std::uint8_t* rowB, int rowWeight,
                  const AxisSample& column) {
    const std::uint8_t* a = rowA + column.first * kChannels;
    // Nearest sampling always ends here, and so does bilinear sampling that falls exactly on a
    // texel's centre.
    if (column.weight == 0 && rowWeight == 0) return readTexel(a);
    const std::uint8_t* b = rowA + column.second * kChannels;
    const std::uint8_t* c = rowB + column.first * kChannels;
    const std::uint8_t* d = rowB + column.second * kChannels;
    const int wx = column.weight;
    const int wy = rowWeight;
    Pixel mixed{};
    for (int i = 0; i < kChannels; ++i) {
        const int top = a[i] * (kWeightOne - wx) + b[i] * wx;
        const int bottom = c[i] * (kWeightOne - wx) + d[i] * wx;
        // Both weights multiply the channel by 256, so the sum is shifted by 16 bits after half of
        // 65536 is added for rounding. It stays below 2^24 and fits an int. Halfway between 255
        // and 0 in a row gives 128.
        mixed[i] = (top * (kWeightOne - wy) + bottom * wy + kWeightOne * kWeightOne / 2) >>
                   (2 * kWeightBits);
    }
    return mixed;
}

struct SourceBounds {
    int minX, minY, maxX, maxY;  // inclusive
};

// Texels the rectangle only partly covers are included: 1.5 to 3.2 gives 1 to 3. The range is
// clipped to the picture, and nothing is returned when no texel is left, as for a picture of 0 x
// 0, whose last index would be -1.
std::optional<SourceBounds> boundsOf(const Texture& texture, const Rect& source) {
    const int minX = std::max(0, static_cast<int>(std::floor(source.minX())));
    const int minY = std::max(0, static_cast<int>(std::floor(source.minY())));
    const int maxX = std::min(texture.pixelWidth(), static_cast<int>(std::ceil(source.maxX()))) - 1;
    const int maxY =
        std::min(texture.pixelHeight(), static_cast<int>(std::ceil(source.maxY()))) - 1;
    if (minX > maxX || minY > maxY) return std::nullopt;
    return SourceBounds{minX, minY, maxX, maxY};
}

// Tint and opacity on a premultiplied texel.
Pixel shade(Pixel texel, Tint tint, int opacity) {
    const int tints[] = {tint.r, tint.g, tint.b};
    // Opacity scales the colour as well as the alpha to keep the texel premultiplied, while the
    // tint leaves alpha alone. An opaque white texel, untinted, at opacity 128 becomes 128 in all
    // four channels.
    for (int c = 0; c < kAlpha; ++c) texel[c] = multiply(multiply(texel[c], tints[c]), opacity);
    texel[kAlpha] = multiply(texel[kAlpha], opacity);
    return texel;
}

}  // namespace

// Negative sizes become 0 and a scale that is not above 0 becomes 1. The buffer's length uses the
// corrected width_ and height_, which are declared before it and so are set first. The canvas
// starts transparent.
SoftwareCanvas::SoftwareCanvas(int width, int height, float scale)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      scale_(scale > 0 ? scale : 1.0f),
      rgba_(static_cast<std::size_t>(width_) * height_ * kChannels, 0) {}

// Only the capacity of the storage is of use: clear() discards its contents and sets the right
// length, so memory of another size will do.
SoftwareCanvas::SoftwareCanvas(int width, int height, ColourF fill,
                               std::vector<std::uint8_t> storage)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      scale_(1.0f),
      rgba_(std::move(storage)) {
    clear(fill);
}

// Row by row into the emptied buffer, so each byte is written once, also into a new buffer.
void SoftwareCanvas::clear(ColourF colour) {
    const std::uint8_t value[] = {toByte(colour.r), toByte(colour.g), toByte(colour.b),
                                  toByte(colour.a)};
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width_) * kChannels);
    for (std::size_t i = 0; i < row.size(); i += kChannels) std::memcpy(&row[i], value, kChannels);
    // Emptying a vector keeps its capacity, so the reserve allocates only when the memory held is
    // too small.
    rgba_.clear();
    rgba_.reserve(row.size() * height_);
    for (int y = 0; y < height_; ++y) rgba_.insert(rgba_.end(), row.begin(), row.end());
}

SoftwareCanvas::PixelSpan SoftwareCanvas::spanOf(const Rect& world, float& left, float& top,
                                                 float& pixelWidth, float& pixelHeight) const {
    left = world.minX() * scale_;
    // Flips y: on a canvas 100 pixels high at scale 1, a rectangle from y 20 to 50 has its top
    // edge at pixel 50 and covers rows 50 to 79.
    top = static_cast<float>(height_) - world.maxY() * scale_;
    pixelWidth = world.size.width * scale_;
    pixelHeight = world.size.height * scale_;
    // A pixel is inside when its centre is: first index = ceil(edge - 0.5).
    auto firstInside = [](float edge) { return static_cast<int>(std::ceil(edge - kHalfPixel)); };
    PixelSpan span;
    // Both ends use the same rule, so rectangles sharing an edge neither overlap nor leave a gap.
    // From 2.5 to 4.5 the columns are 2 and 3. Only the indices are clipped; left and top keep the
    // true edges, which the sampling needs.
    span.firstColumn = std::max(0, firstInside(left));
    span.endColumn = std::min(width_, firstInside(left + pixelWidth));
    span.firstRow = std::max(0, firstInside(top));
    span.endRow = std::min(height_, firstInside(top + pixelHeight));
    return span;
}

void SoftwareCanvas::drawTexture(const Texture& texture, const TextureQuad& quad) {
    float left = 0, top = 0, pixelWidth = 0, pixelHeight = 0;
    const PixelSpan span = spanOf(quad.destination, left, top, pixelWidth, pixelHeight);
    // The sizes are divisors below, so zero must be turned away here.
    if (span.isEmpty() || pixelWidth <= 0 || pixelHeight <= 0) return;
    const auto bounds = boundsOf(texture, quad.source);
    if (!bounds) return;
    const bool bilinear = sampling_ == Sampling::Bilinear;
    const Rect& source = quad.source;
    // Computed once per column and reused for each row. Texels outside the source part are never
    // read, because the indices are clamped to its bounds.
    const auto columns =
        axisSamples(span.firstColumn, span.endColumn, left, source.size.width / pixelWidth,
                    source.minX(), source.maxX(), quad.flipX, bounds->minX, bounds->maxX, bilinear);
    // Both the span and the picture count rows from the top, so no flip is needed here.
    const auto rows =
        axisSamples(span.firstRow, span.endRow, top, source.size.height / pixelHeight,
                    source.minY(), source.maxY(), false, bounds->minY, bounds->maxY, bilinear);
    // A drawing with the default tint and full opacity skips shade() for its pixels.
    const bool plain = quad.tint == Tint{} && quad.opacity == kFull;
    const std::uint8_t* picture = texture.pixels().data();
    const std::size_t pictureRow = static_cast<std::size_t>(texture.pixelWidth()) * kChannels;
    for (int row = span.firstRow; row < span.endRow; ++row) {
        const AxisSample& rowSample = rows[static_cast<std::size_t>(row - span.firstRow)];
        const std::uint8_t* rowA = picture + rowSample.first * pictureRow;
        const std::uint8_t* rowB = picture + rowSample.second * pictureRow;
        std::uint8_t* out =
            rgba_.data() + (static_cast<std::size_t>(row) * width_ + span.firstColumn) * kChannels;
        for (const AxisSample& column : columns) {
            const Pixel texel = sampleTexel(rowA, rowB, rowSample.weight, column);
            blendInto(out, plain ? texel : shade(texel, quad.tint, quad.opacity), quad.blend);
            out += kChannels;
        }
    }
}

void SoftwareCanvas::fillRect(const Rect& destination, Colour colour) {
    float left = 0, top = 0, pixelWidth = 0, pixelHeight = 0;
    const PixelSpan span = spanOf(destination, left, top, pixelWidth, pixelHeight);
    if (span.isEmpty()) return;
    // Straight alpha is turned into the premultiplied form blendInto() expects: (255, 0, 0, 128)
    // becomes (128, 0, 0, 128).
    const Pixel source{multiply(colour.r, colour.a), multiply(colour.g, colour.a),
                       multiply(colour.b, colour.a), colour.a};
    for (int row = span.firstRow; row < span.endRow; ++row) {
        std::uint8_t* out =
            rgba_.data() + (static_cast<std::size_t>(row) * width_ + span.firstColumn) * kChannels;
        for (int column = span.firstColumn; column < span.endColumn; ++column, out += kChannels) {
            blendInto(out, source, blend::kNormal);
        }
    }
}

void SoftwareCanvas::cutRect(const Rect& destination) {
    float left = 0, top = 0, pixelWidth = 0, pixelHeight = 0;
    const PixelSpan span = spanOf(destination, left, top, pixelWidth, pixelHeight);
    if (span.isEmpty()) return;
    const auto rowBytes = static_cast<std::size_t>(span.endColumn - span.firstColumn) * kChannels;
    for (int row = span.firstRow; row < span.endRow; ++row) {
        // Colour is zeroed along with alpha, since any colour left behind would still be added by
        // later premultiplied blending.
        std::memset(
            rgba_.data() + (static_cast<std::size_t>(row) * width_ + span.firstColumn) * kChannels,
            0, rowBytes);
    }
}

Colour SoftwareCanvas::pixelAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p =
        rgba_.data() + (static_cast<std::size_t>(row) * width_ + column) * kChannels;
    return {p[0], p[1], p[2], p[3]};
}

Texture SoftwareCanvas::snapshot() const {
    return Texture(width_, height_, rgba_);
}

void SoftwareCanvas::copyFrom(const Texture& picture) {
    // Taking pixels of another size would break the match between the buffer's length and width_
    // and height_.
    if (picture.pixelWidth() != width_ || picture.pixelHeight() != height_) return;
    rgba_ = picture.pixels();
}

}  // namespace engine
