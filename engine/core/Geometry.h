#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// A point or a displacement in points. The canvas has its origin at the lower-left corner, y
// upward.
struct Point {
    float x = 0.0f;
    float y = 0.0f;

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, float k) { return {a.x * k, a.y * k}; }
    Point& operator+=(Point b) {
        x += b.x;
        y += b.y;
        return *this;
    }
    friend bool operator==(Point a, Point b) = default;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(Size a, Size b) = default;
};

// An axis-aligned rectangle given by its lower-left corner and its size.
struct Rect {
    Point origin;
    Size size;

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    Point centre() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
    bool contains(Point p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    friend bool operator==(const Rect& a, const Rect& b) = default;
};

struct Tint {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    friend bool operator==(Tint a, Tint b) = default;
};

struct Colour {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    friend bool operator==(Colour a, Colour b) = default;
};

struct ColourF {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

// Source and destination factors of a blend, as the graphics constants (GL_ZERO = 0, GL_ONE = 1,
// GL_SRC_ALPHA = 0x0302, GL_ONE_MINUS_SRC_ALPHA = 0x0303, ...).
struct BlendFunc {
    std::uint32_t source = 1;
    std::uint32_t destination = 0x0303;
    friend bool operator==(BlendFunc a, BlendFunc b) = default;
};

namespace blend {
inline constexpr std::uint32_t kZero = 0;
inline constexpr std::uint32_t kOne = 1;
inline constexpr std::uint32_t kSrcColor = 0x0300;
inline constexpr std::uint32_t kOneMinusSrcColor = 0x0301;
inline constexpr std::uint32_t kSrcAlpha = 0x0302;
inline constexpr std::uint32_t kOneMinusSrcAlpha = 0x0303;
inline constexpr std::uint32_t kDstAlpha = 0x0304;
inline constexpr std::uint32_t kOneMinusDstAlpha = 0x0305;
inline constexpr std::uint32_t kDstColor = 0x0306;
inline constexpr std::uint32_t kOneMinusDstColor = 0x0307;
inline constexpr std::uint32_t kSrcAlphaSaturate = 0x0308;

// Pictures are stored with premultiplied alpha, so the normal blend is ONE, ONE_MINUS_SRC_ALPHA.
inline constexpr BlendFunc kNormal{kOne, kOneMinusSrcAlpha};
inline constexpr BlendFunc kAdditive{kSrcAlpha, kOne};
}  // namespace blend

// Scale and translation from a node's space to its parent's or the world's; nodes do not rotate.
struct Transform {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    Point apply(Point p) const { return {p.x * scaleX + offsetX, p.y * scaleY + offsetY}; }
    Point applyInverse(Point p) const {
        return {scaleX != 0 ? (p.x - offsetX) / scaleX : 0.0f,
                scaleY != 0 ? (p.y - offsetY) / scaleY : 0.0f};
    }
    // The transform that first applies `inner`, then this one.
    Transform combine(const Transform& inner) const {
        return {scaleX * inner.scaleX, scaleY * inner.scaleY, inner.offsetX * scaleX + offsetX,
                inner.offsetY * scaleY + offsetY};
    }
    Rect applyToRect(const Rect& r) const {
        Point a = apply(r.origin);
        Point b = apply({r.maxX(), r.maxY()});
        return {{std::min(a.x, b.x), std::min(a.y, b.y)},
                {std::max(a.x, b.x) - std::min(a.x, b.x), std::max(a.y, b.y) - std::min(a.y, b.y)}};
    }
};

}  // namespace engine
