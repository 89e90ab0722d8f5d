#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class Texture;

// One picture drawn into a world rectangle: the `source` part of the texture (in pixels, origin at
// the picture's top-left) fills `destination`, mirrored when `flipX`.
struct TextureQuad {
    Rect destination;
    Rect source;
    bool flipX = false;
    std::uint8_t opacity = 255;
    Tint tint;
    BlendFunc blend = blend::kNormal;
};

// Where the scene graph draws itself: the window host, the screenshot renderer and render targets.
class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual void drawTexture(const Texture& texture, const TextureQuad& quad) = 0;
    virtual void fillRect(const Rect& destination, Colour color) = 0;
};

}  // namespace engine
