/*
 * Sets up nodes that fill the visible canvas. Their size is taken from the director once, in init,
 * so a later change of the canvas does not reach them.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"
#include "engine/graphics/Canvas.h"

namespace engine {

namespace {
void coverCanvas(Node& node) {
    node.setPivot({0, 0});
    node.setPosition({0, 0});
    node.setSize(Director::instance().visibleSize());
}
}  // namespace

std::shared_ptr<Scene> Scene::create() {
    return makeNode<Scene>();
}

bool Scene::init() {
    coverCanvas(*this);
    return true;
}

std::shared_ptr<Layer> Layer::create() {
    return makeNode<Layer>();
}

bool Layer::init() {
    coverCanvas(*this);
    return true;
}

std::shared_ptr<ColourLayer> ColourLayer::create(Colour color) {
    auto layer = makeNode<ColourLayer>();
    layer->fill_ = color;
    // Drawing takes its alpha from the node's opacity, not from fill_, so the colour's alpha moves
    // there and setOpacity can fade the layer.
    layer->setOpacity(color.a);
    return layer;
}

void ColourLayer::draw(Canvas& canvas, const Transform& nodeToWorld) {
    Colour color = fill_;
    color.a = opacity();
    canvas.fillRect(nodeToWorld.applyToRect({{0, 0}, size()}), color);
}

}  // namespace engine
