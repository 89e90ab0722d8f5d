/*
 * Shows one picture while the title's pictures are read ahead, then fades to the title. init()
 * places the picture and starts the reading, onEnter() sets the timer, and the timer calls
 * finishSplash().
 */
#include "scenes/shell/SplashScene.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "ui/Pictures.h"
#include "ui/SceneChange.h"

namespace {

constexpr const char* kPicture = "show_bg/show_bg.png";
constexpr const char* kFinishTimer = "finishSplash";

}  // namespace

std::shared_ptr<engine::Scene> SplashScene::createScene() {
    auto scene = engine::Scene::create();
    auto layer = create();
    // If either part could not be made the caller gets null, never a scene without its splash
    // layer.
    if (!scene || !layer) return nullptr;
    scene->add(std::move(layer));
    return scene;
}

std::shared_ptr<SplashScene> SplashScene::create() {
    return engine::makeNode<SplashScene>();
}

SplashScene::~SplashScene() = default;

bool SplashScene::init() {
    if (!Layer::init()) return false;
    auto picture = engine::Sprite::create(kPicture);
    picture->setPivot({0, 0});
    add(std::move(picture), 0);
    engine::TextureCache::instance().readAhead({pictures::kTitle.begin(), pictures::kTitle.end()});
    return true;
}

void SplashScene::onEnter() {
    Layer::onEnter();
    // Started on entering rather than in init(), so time between building and showing is not
    // counted.
    after(kShowSeconds, kFinishTimer, [this](float elapsed) { finishSplash(elapsed); });
}

void SplashScene::finishSplash(float) {
    exit_.withFade(SceneId::Main);
}
