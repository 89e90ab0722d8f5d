#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class ProgressBar;
class Sprite;
}  // namespace engine

// The heat bar over the comments: its frame, the bar filled to the heat, the marker riding its
// end, and the action line's animation under it.
class HeatBar {
  public:
    // The bar is the scene's child with `barTag`.
    void build(engine::Node& scene, engine::Size screen, int heat, int barTag);
    void show(int heat);

  private:
    engine::ProgressBar* bar_ = nullptr;
    engine::Sprite* marker_ = nullptr;
};
