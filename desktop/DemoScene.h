#pragma once

#include <memory>

#include "engine/core/Scene.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// A small screen of the layer itself, shown by the program until the game's own first scene exists:
// a picture, a caption, a button that moves the picture, and a clock that counts seconds.
class DemoScene : public engine::Scene {
  public:
    static std::shared_ptr<engine::Scene> createScene();
    bool init() override;

  private:
    void startDemo();
    void countSecond(float elapsed);

    engine::Sprite* picture_ = nullptr;
    engine::Label* status_ = nullptr;
    engine::Label* clock_ = nullptr;
    int seconds_ = 0;
};
