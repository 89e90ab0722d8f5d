/*
 * Connects the game to the engine's start, pause and resume events. Construction fills the scene
 * registry and stores a factory for the first scene; launch sets up the surface, timing and
 * scaling, and only then calls that factory, so the first scene is built against a configured
 * display.
 */
#include "app/AppDelegate.h"

#include <algorithm>

#include "app/SceneTable.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/host/HostBridge.h"
#include "scenes/city/ShopScene.h"
#include "ui/SceneChange.h"

namespace {

constexpr engine::Size kDesignSize{1242, 2688};
constexpr engine::Size kSmallReferenceSize{480, 320};
constexpr engine::Size kMediumReferenceSize{768, 1024};
constexpr engine::Size kLargeReferenceSize{1242, 2688};
constexpr float kFrameInterval = 1.0f / 60.0f;
constexpr const char* kSurfaceTitle = "Quorvendale";

// The smaller axis ratio wins, so the scaled design fits the reference both ways: 768x1024 gives
// min(0.618, 0.381) = 0.381.
float fitScale(engine::Size reference) {
    return std::min(reference.width / kDesignSize.width, reference.height / kDesignSize.height);
}

}  // namespace

AppDelegate::AppDelegate() : AppDelegate(scene_change::to(SceneId::Splash)) {}

AppDelegate::AppDelegate(FirstScene firstScene) : firstScene_(std::move(firstScene)) {
    registerScenes();
}

AppDelegate::~AppDelegate() = default;

engine::SurfaceAttributes AppDelegate::surfaceAttributes() const {
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8, .samples = 0};
}

// Both comparisons are strict, so a height of exactly 1024 still takes the medium scale and
// exactly 320 the small one.
float AppDelegate::contentScaleForFrameHeight(float frameHeight) {
    if (frameHeight > kMediumReferenceSize.height) return fitScale(kLargeReferenceSize);
    if (frameHeight > kSmallReferenceSize.height) return fitScale(kMediumReferenceSize);
    return fitScale(kSmallReferenceSize);
}

bool AppDelegate::onLaunch() {
    auto& director = engine::Director::instance();
    // A surface that already exists is kept. This must precede the frameSize() read below.
    if (director.surface() == nullptr) director.createSurface(kSurfaceTitle);
    director.showFrameStats(false);
    director.setFrameInterval(kFrameInterval);
    director.setDesignResolution(kDesignSize, engine::ResolutionPolicy::ShowAll);
    director.setContentScaleFactor(contentScaleForFrameHeight(director.frameSize().height));
    // The host's one call into the game: the advertisement button may be used again.
    engine::HostBridge::instance().setCallback(&ShopScene::onBatteryStatus);
    // An empty factory starts no scene, yet launch still reports success.
    if (firstScene_) director.run(firstScene_());
    return true;
}

void AppDelegate::onBackground() {
    engine::Director::instance().pauseLoop();
}

void AppDelegate::onForeground() {
    engine::Director::instance().resumeLoop();
}
