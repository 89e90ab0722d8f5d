/*
 * Carries out scene changes and guards them so that one exit starts at most one. A SceneExit call
 * passes through begin(), which refuses a second change and can block touches, and then hands over
 * to the scene_change function of the same name. Those functions share make(), which yields the
 * next scene or null, and the Director is only called when there is a scene.
 */
#include "ui/SceneChange.h"

#include <limits>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/graphics/TextureCache.h"
#include "engine/input/Touch.h"
#include "ui/SceneRegistry.h"

namespace scene_change {

namespace {

// Textures go before the next scene is made; releasing afterwards would also drop what that scene
// had just cached. An empty `next` counts as a maker that returned null.
std::shared_ptr<engine::Scene> make(const SceneMaker& next, Textures textures) {
    if (textures == Textures::Release) engine::TextureCache::instance().releaseAll();
    auto scene = next ? next() : nullptr;
    if (!scene) engine::log("next scene could not be made; staying");
    return scene;
}

}  // namespace

void throughCover(engine::Node& cover, float seconds, SceneMaker next, Textures textures) {
    // The callback outlives this call, so it owns `next` and copies `textures`. Release and
    // creation therefore wait until the fade has ended, `seconds` later.
    cover.run(engine::sequence(engine::fadeIn(seconds),
                               engine::callFunction([next = std::move(next), textures] {
                                   if (auto scene = make(next, textures)) {
                                       engine::Director::instance().replace(scene);
                                   }
                               })));
}

void withFade(SceneMaker next, Textures textures, float seconds) {
    // Unlike the cover, the scene is made right here, before the transition starts.
    if (auto scene = make(next, textures)) {
        engine::Director::instance().replaceWithFade(scene, seconds);
    }
}

void immediately(SceneMaker next, Textures textures) {
    if (auto scene = make(next, textures)) {
        engine::Director::instance().replace(scene);
    }
}

SceneMaker to(SceneId next) {
    return [next] { return scene_registry::make(next); };
}

}  // namespace scene_change

namespace {

// Above everything a scene builds: claims every touch, so nothing under it sees one.
constexpr int kTouchStopZ = std::numeric_limits<int>::max();

void stopTouches(engine::Node& scene) {
    auto stop = engine::Node::create();
    auto listener = engine::TouchListener::create();
    listener->onBegan = [](const engine::Touch&, engine::TouchEvent&) { return true; };
    listener->setSwallows(true);
    stop->addTouchListener(std::move(listener));
    scene.add(std::move(stop), kTouchStopZ);
}

}  // namespace

bool SceneExit::begin() {
    if (leaving_) {
        engine::log("already leaving this scene; change ignored");
        return false;
    }
    // Set before the change starts, so a second request during a long fade is already refused.
    leaving_ = true;
    if (touchesStopOn_ != nullptr) stopTouches(*touchesStopOn_);
    return true;
}

bool SceneExit::throughCover(engine::Node& cover, float seconds, SceneId next,
                             scene_change::Textures textures) {
    // Leaves begin() to the overload it calls; calling it here as well would make that overload
    // refuse this very change.
    return throughCover(cover, seconds, scene_change::to(next), textures);
}

bool SceneExit::throughCover(engine::Node& cover, float seconds, scene_change::SceneMaker next,
                             scene_change::Textures textures) {
    if (!begin()) return false;
    scene_change::throughCover(cover, seconds, std::move(next), textures);
    return true;
}

bool SceneExit::withFade(SceneId next, scene_change::Textures textures, float seconds) {
    if (!begin()) return false;
    scene_change::withFade(scene_change::to(next), textures, seconds);
    return true;
}

bool SceneExit::immediately(SceneId next, scene_change::Textures textures) {
    if (!begin()) return false;
    scene_change::immediately(scene_change::to(next), textures);
    return true;
}
