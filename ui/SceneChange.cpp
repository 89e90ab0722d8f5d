#include "ui/SceneChange.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/graphics/TextureCache.h"

namespace scene_change {

namespace {

std::shared_ptr<engine::Scene> make(const SceneMaker& next, Textures textures) {
    if (textures == Textures::Release) engine::TextureCache::instance().releaseAll();
    auto scene = next ? next() : nullptr;
    if (!scene) engine::log("next scene could not be made; staying");
    return scene;
}

}  // namespace

void throughCover(engine::Node& cover, float seconds, SceneMaker next, Textures textures) {
    cover.run(engine::sequence(engine::fadeIn(seconds),
                               engine::callFunction([next = std::move(next), textures] {
                                   if (auto scene = make(next, textures)) {
                                       engine::Director::instance().replace(scene);
                                   }
                               })));
}

void withFade(SceneMaker next, Textures textures, float seconds) {
    if (auto scene = make(next, textures)) {
        engine::Director::instance().replaceWithFade(scene, seconds);
    }
}

void immediately(SceneMaker next) {
    if (auto scene = make(next, Textures::Release)) {
        engine::Director::instance().replace(scene);
    }
}

}  // namespace scene_change
