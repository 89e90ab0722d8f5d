#pragma once

#include "engine/core/Geometry.h"
#include "ui/Toast.h"

// The hub's two toasts, which the room and its overlay each build: a blue success panel and a
// sand-coloured failure panel, both shown at the same height.
namespace hub_toasts {

inline constexpr float kHeight = 1359;

Toast::Look success(int z, engine::Point parkedAt);
Toast::Look failure(int z, engine::Point parkedAt);

}  // namespace hub_toasts
