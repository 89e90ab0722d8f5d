#pragma once

#include <memory>

#include "engine/core/Geometry.h"

namespace engine {
class RenderTarget;
}

// A full-screen dark layer with exactly one clear rectangle, laid over a mock screen to show
// where the player is to look or tap. It is a plain picture: it takes no touches.
namespace highlight {

// The alpha of the dark layer.
inline constexpr float kDimLevel = 0.6f;

// The overlay target: the visible area cut to whole points, centred on it; not yet drawn.
std::shared_ptr<engine::RenderTarget> makeTarget();
// Redraws `target` dark everywhere but `hole` (in design points), which becomes fully clear. A
// hole of size zero dims everything; each call replaces the previous hole.
void setHighlightRect(engine::RenderTarget& target, engine::Rect hole);

}  // namespace highlight
