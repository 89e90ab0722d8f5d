#pragma once

#include <memory>

#include "engine/core/Scene.h"
#include "ui/SceneChange.h"

// The first screen: one picture for a second, then a fade into the title.
class SplashScene : public engine::Layer {
  public:
    static constexpr float kShowSeconds = 1.0f;

    // A plain scene holding one splash layer.
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<SplashScene> create();

    ~SplashScene() override;
    void onEnter() override;
    bool init() override;

    void finishSplash(float elapsed);

  private:
    SceneExit exit_;
};
