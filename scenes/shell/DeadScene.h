#pragma once

#include <memory>

#include "engine/core/Scene.h"
#include "ui/SceneChange.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The collapse cut-scene: the streamer faints from exhaustion, is taken to hospital and wakes two
// days later, told in taps; the last tap leads to the hospital. It touches no save data.
class DeadScene : public engine::Scene {
  public:
    // The dialogue step, 1 to 7; 1 when the scene is built.
    static inline int clickint = 1;

    static std::shared_ptr<DeadScene> createScene();
    static std::shared_ptr<DeadScene> create();
    static void resetStatics() { clickint = 1; }

    ~DeadScene() override;
    bool init() override;

  private:
    void tapped();

    engine::Sprite* upperBubble_ = nullptr;
    engine::Sprite* lowerBubble_ = nullptr;
    engine::Label* upperText_ = nullptr;
    engine::Label* lowerText_ = nullptr;
    engine::Label* caption_ = nullptr;
    SceneExit exit_;
};
