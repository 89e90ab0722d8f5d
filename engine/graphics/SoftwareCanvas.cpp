#include "engine/graphics/SoftwareCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace engine {

namespace {

constexpr int kChannels = 4;
constexpr int kAlpha = 3;
constexpr int kFull = 255;
constexpr float kHalfPixel = 0.5f;
constexpr std::uint32_t kSrcAlphaSaturate = 0x0308;

using Pixel = std::array<int, kChannels>;

int multiply(int a, int b) {
    return (a * b + kFull / 2) / kFull;
}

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
        case kSrcAlphaSaturate:
            return channel == kAlpha ? kFull
                                     : std::min(source[kAlpha], kFull - destination[kAlpha]);
        default:
            return kFull;
    }
}

void blendInto(std::uint8_t* out, const Pixel& source, BlendFunc blend) {
    if (blend == blend::kNormal) {
        const int keep = kFull - source[kAlpha];
        for (int c = 0; c < kChannels; ++c) {
            out[c] = static_cast<std::uint8_t>(std::min(kFull, source[c] + multiply(out[c], keep)));
        }
        return;
    }
    const Pixel destination{out[0], out[1], out[2], out[3]};
    for (int c = 0; c < kChannels; ++c) {
        const int value =
            multiply(source[c], factor(blend.source, source, destination, c)) +
            multiply(destination[c], factor(blend.destination, source, destination, c));
        out[c] = static_cast<std::uint8_t>(std::min(kFull, value));
    }
}

// A texel of the picture, clamped to the part being drawn so neighbouring sheet frames never
// bleed in.
struct SourceWindow {
    const std::uint8_t* pixels;
    int textureWidth;
    int minX, minY, maxX, maxY;  // inclusive

    Pixel at(int x, int y) const {
        x = std::clamp(x, minX, maxX);
        y = std::clamp(y, minY, maxY);
        const std::uint8_t* p =
            pixels + (static_cast<std::size_t>(y) * textureWidth + x) * kChannels;
        return {p[0], p[1], p[2], p[3]};
    }
    Pixel nearest(float x, float y) const {
        return at(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    }
    Pixel bilinear(float x, float y) const {
        const float fx = x - kHalfPixel;
        const float fy = y - kHalfPixel;
        const int x0 = static_cast<int>(std::floor(fx));
        const int y0 = static_cast<int>(std::floor(fy));
        const float wx = fx - static_cast<float>(x0);
        const float wy = fy - static_cast<float>(y0);
        const Pixel a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
        Pixel mixed{};
        for (int i = 0; i < kChannels; ++i) {
            const float top = static_cast<float>(a[i]) * (1 - wx) + static_cast<float>(b[i]) * wx;
            const float bottom =
                static_cast<float>(c[i]) * (1 - wx) + static_cast<float>(d[i]) * wx;
            mixed[i] = static_cast<int>(std::lround(top * (1 - wy) + bottom * wy));
        }
        return mixed;
    }
};

std::optional<SourceWindow> windowOf(const Texture& texture, const Rect& source) {
    const int minX = std::max(0, static_cast<int>(std::floor(source.minX())));
    const int minY = std::max(0, static_cast<int>(std::floor(source.minY())));
    const int maxX = std::min(texture.pixelWidth(), static_cast<int>(std::ceil(source.maxX()))) - 1;
    const int maxY =
        std::min(texture.pixelHeight(), static_cast<int>(std::ceil(source.maxY()))) - 1;
    if (minX > maxX || minY > maxY) return std::nullopt;
    return SourceWindow{texture.pixels().data(), texture.pixelWidth(), minX, minY, maxX, maxY};
}

// Tint and opacity on a premultiplied texel.
Pixel shade(Pixel texel, Color3B tint, int opacity) {
    const int tints[] = {tint.r, tint.g, tint.b};
    for (int c = 0; c < kAlpha; ++c) texel[c] = multiply(multiply(texel[c], tints[c]), opacity);
    texel[kAlpha] = multiply(texel[kAlpha], opacity);
    return texel;
}

}  // namespace

SoftwareCanvas::SoftwareCanvas(int width, int height, float scale)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      scale_(scale > 0 ? scale : 1.0f),
      rgba_(static_cast<std::size_t>(width_) * height_ * kChannels, 0) {}

void SoftwareCanvas::clear(Color4F colour) {
    const std::uint8_t value[] = {toByte(colour.r), toByte(colour.g), toByte(colour.b),
                                  toByte(colour.a)};
    for (std::size_t i = 0; i < rgba_.size(); i += kChannels) {
        std::copy(std::begin(value), std::end(value),
                  rgba_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

SoftwareCanvas::PixelSpan SoftwareCanvas::spanOf(const Rect& world, float& left, float& top,
                                                 float& pixelWidth, float& pixelHeight) const {
    left = world.minX() * scale_;
    top = static_cast<float>(height_) - world.maxY() * scale_;
    pixelWidth = world.size.width * scale_;
    pixelHeight = world.size.height * scale_;
    // A pixel is inside when its centre is: first index = ceil(edge - 0.5).
    auto firstInside = [](float edge) { return static_cast<int>(std::ceil(edge - kHalfPixel)); };
    PixelSpan span;
    span.firstColumn = std::max(0, firstInside(left));
    span.endColumn = std::min(width_, firstInside(left + pixelWidth));
    span.firstRow = std::max(0, firstInside(top));
    span.endRow = std::min(height_, firstInside(top + pixelHeight));
    return span;
}

void SoftwareCanvas::drawTexture(const Texture& texture, const TextureQuad& quad) {
    float left = 0, top = 0, pixelWidth = 0, pixelHeight = 0;
    const PixelSpan span = spanOf(quad.destination, left, top, pixelWidth, pixelHeight);
    if (span.isEmpty() || pixelWidth <= 0 || pixelHeight <= 0) return;
    const auto window = windowOf(texture, quad.source);
    if (!window) return;
    const float stepX = quad.source.size.width / pixelWidth;
    const float stepY = quad.source.size.height / pixelHeight;
    const bool bilinear = sampling_ == Sampling::Bilinear;
    for (int row = span.firstRow; row < span.endRow; ++row) {
        const float sourceY =
            quad.source.minY() + (static_cast<float>(row) + kHalfPixel - top) * stepY;
        std::uint8_t* out =
            rgba_.data() + (static_cast<std::size_t>(row) * width_ + span.firstColumn) * kChannels;
        for (int column = span.firstColumn; column < span.endColumn; ++column, out += kChannels) {
            const float along = (static_cast<float>(column) + kHalfPixel - left) * stepX;
            const float sourceX =
                quad.flipX ? quad.source.maxX() - along : quad.source.minX() + along;
            const Pixel texel =
                bilinear ? window->bilinear(sourceX, sourceY) : window->nearest(sourceX, sourceY);
            blendInto(out, shade(texel, quad.tint, quad.opacity), quad.blend);
        }
    }
}

void SoftwareCanvas::fillRect(const Rect& destination, Color4B colour) {
    float left = 0, top = 0, pixelWidth = 0, pixelHeight = 0;
    const PixelSpan span = spanOf(destination, left, top, pixelWidth, pixelHeight);
    if (span.isEmpty()) return;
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

Color4B SoftwareCanvas::pixelAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p =
        rgba_.data() + (static_cast<std::size_t>(row) * width_ + column) * kChannels;
    return {p[0], p[1], p[2], p[3]};
}

Texture SoftwareCanvas::snapshot() const {
    return Texture(width_, height_, rgba_);
}

}  // namespace engine
