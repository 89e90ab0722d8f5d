#pragma once

#include <functional>
#include <memory>

#include "engine/core/Application.h"

namespace engine {
class Scene;
}

// The game as the host starts it: configures the surface and the display, then runs the first
// scene.
class AppDelegate : public engine::Application {
  public:
    using FirstScene = std::function<std::shared_ptr<engine::Scene>()>;

    // The game starts on the splash.
    AppDelegate();
    // Starts on another scene (the layer's own demos and tests).
    explicit AppDelegate(FirstScene firstScene);
    ~AppDelegate() override;

    bool onLaunch() override;
    void onBackground() override;
    void onForeground() override;
    engine::SurfaceAttributes surfaceAttributes() const override;

    // The content scale for a frame `frameHeight` pixels high.
    static float contentScaleForFrameHeight(float frameHeight);

  private:
    FirstScene firstScene_;
};
