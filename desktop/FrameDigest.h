#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/graphics/Canvas.h"

namespace desktop {

class SdlCanvas;

// What a frame would draw, listed without drawing it: every picture and fill in order, so a frame
// that would show what the last one drawn showed need not be drawn again, and the pictures it would
// first have to upload to the window's canvas.
class FrameDigest : public engine::Canvas {
  public:
    explicit FrameDigest(const SdlCanvas& window) : window_(window) {}

    void drawTexture(const engine::Texture& texture, const engine::TextureQuad& quad) override;
    void fillRect(const engine::Rect& destination, engine::Colour color) override;

    // The same drawing calls in the same order.
    bool showsTheSameAs(const FrameDigest& other) const { return draws_ == other.draws_; }
    // The pictures the window does not hold yet, in drawing order, and their bytes.
    const std::vector<const engine::Texture*>& toUpload() const { return toUpload_; }
    std::uint64_t bytesToUpload() const { return bytesToUpload_; }

  private:
    struct Draw {
        std::uint64_t texture = 0;  // none for a fill
        engine::Rect destination;
        engine::Rect source;
        bool flipX = false;
        std::uint8_t opacity = 0;
        engine::Tint tint;
        engine::BlendFunc blend;
        engine::Colour fill;
        friend bool operator==(const Draw&, const Draw&) = default;
    };

    const SdlCanvas& window_;
    std::vector<Draw> draws_;
    std::vector<const engine::Texture*> toUpload_;
    std::unordered_set<std::uint64_t> counted_;
    std::uint64_t bytesToUpload_ = 0;
};

}  // namespace desktop
