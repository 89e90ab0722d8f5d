#pragma once

#include "engine/core/Geometry.h"
#include "engine/ui/Menu.h"
#include "ui/Layout.h"

namespace engine {
class Node;
}

// The bed's dialog: whether to rest to the next day, with its yes and back buttons.
class RestDialog {
  public:
    // Builds the dialog parked into `scene`, laid out on its `visible` size.
    void build(engine::Node& scene, engine::Size visible, engine::MenuItem::Callback sleep,
               engine::MenuItem::Callback back);
    void show() { nodes_.show(); }
    void park() { nodes_.park(); }

  private:
    layout::Placed nodes_;
};
