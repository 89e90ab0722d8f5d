/*
 * Measures the cost of one director step over a prepared scene. The scene is built and handed to
 * the director before timing, and the director is reset on both sides so nothing carries over.
 */
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

constexpr int kNodes = 500;
constexpr int kRunningActions = 100;

// One frame step of a busy screen: 500 nodes in a shallow tree, 100 of them moving and fading.
void frameStepWithBusyScene(benchmark::State& state) {
    auto& director = engine::Director::instance();
    director.reset();
    auto scene = engine::Scene::create();
    std::vector<engine::Node*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        // Node 0, 10, 20 and so on hang on the scene and the rest on the node before them, giving
        // 50 chains of ten.
        engine::Node* parent = nodes.empty() || i % 10 == 0 ? scene.get() : nodes.back();
        nodes.push_back(parent->add(engine::Node::create(), i % 3));
    }
    for (int i = 0; i < kRunningActions; ++i) {
        // The stride is 500 / 100 = 5, so nodes 0, 5, 10 up to 495 run an action.
        nodes[i * (kNodes / kRunningActions)]->run(engine::repeatForever(
            engine::sequence(engine::moveBy(0.5f, {10, 0}), engine::fadeTo(0.5f, 100),
                             engine::moveBy(0.5f, {-10, 0}), engine::fadeTo(0.5f, 255))));
    }
    director.run(scene);
    for (auto _ : state) director.stepFrame();
    director.reset();
}
BENCHMARK(frameStepWithBusyScene);

}  // namespace
