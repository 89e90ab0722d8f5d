#pragma once

#include <memory>

#include "engine/core/Scene.h"

namespace engine {

// Leaves one scene for another through black: the first half darkens the leaving scene, the second
// half reveals the entering one, which is on stage from the start.
class FadeTransition : public Scene {
  public:
    static std::shared_ptr<FadeTransition> create(std::shared_ptr<Scene> leaving,
                                                  std::shared_ptr<Scene> entering, float duration);
    void onEnter() override;

    Scene* entering() const { return entering_.get(); }
    // Hands the entering scene over, still on stage.
    std::shared_ptr<Scene> releaseEntering();

  private:
    std::shared_ptr<Scene> leaving_;
    std::shared_ptr<Scene> entering_;
    Node* black_ = nullptr;
    float duration_ = 0.0f;
};

}  // namespace engine
