#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The heart bar beside the fan counts: a heart, its animated bar and the hearts won on the
// latest heart step. Transparent until the first win.
class HeartBar {
  public:
    void build(engine::Node& scene, engine::Size screen);
    void hide();
    void show(int hearts);

  private:
    void setOpacity(std::uint8_t opacity);

    engine::Sprite* icon_ = nullptr;
    engine::Sprite* bar_ = nullptr;
    engine::Label* count_ = nullptr;
};
