#pragma once

#include "engine/core/Geometry.h"
#include "ui/Toast.h"

// The toast looks several scenes share: a blue success panel and a sand-coloured failure panel,
// both shown at the same height. The room and its overlay build both; the shell, the stream and the
// character sheet show the failure one when a save cannot be written.
namespace toast_looks {

inline constexpr float kHeight = 1359;

// What a scene tells the player when its save cannot be written: a purchase that did not go
// through, or any other change that could not be kept.
inline constexpr const char* kNotBoughtText = "购买失败！";
inline constexpr const char* kNotSavedText = "保存失败！";

Toast::Look success(int z, engine::Point parkedAt);
Toast::Look failure(int z, engine::Point parkedAt);

}  // namespace toast_looks
