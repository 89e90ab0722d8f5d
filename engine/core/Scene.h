#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace engine {

// The root of a screen. It covers the visible canvas, pivot at its lower-left corner.
class Scene : public Node {
  public:
    static std::shared_ptr<Scene> create();
    bool init() override;
};

// A full-canvas group of nodes inside a scene, pivot at its lower-left corner.
class Layer : public Node {
  public:
    static std::shared_ptr<Layer> create();
    bool init() override;
};

// A full-canvas rectangle of one colour.
class ColourLayer : public Layer {
  public:
    static std::shared_ptr<ColourLayer> create(Colour color);
    void draw(Canvas& canvas, const Transform& nodeToWorld) override;

  private:
    Colour fill_;
};

}  // namespace engine
