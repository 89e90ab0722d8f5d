#include "engine/core/Scene.h"

#include "engine/core/Director.h"
#include "engine/graphics/Canvas.h"

namespace engine {

namespace {
void coverCanvas(Node& node) {
    node.setPivot({0, 0});
    node.setPosition({0, 0});
    node.setContentSize(Director::instance().visibleSize());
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

std::shared_ptr<ColorLayer> ColorLayer::create(Color4B color) {
    auto layer = makeNode<ColorLayer>();
    layer->fill_ = color;
    layer->setOpacity(color.a);
    return layer;
}

void ColorLayer::draw(Canvas& canvas, const Transform& nodeToWorld) {
    Color4B color = fill_;
    color.a = opacity();
    canvas.fillRect(nodeToWorld.applyToRect({{0, 0}, contentSize()}), color);
}

}  // namespace engine
