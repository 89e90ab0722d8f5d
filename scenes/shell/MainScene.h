#pragma once

#include <memory>

#include "engine/core/Scene.h"
#include "save/SaveStore.h"
#include "ui/SceneChange.h"

namespace engine {
class MenuItem;
}

// The title: makes sure the save file exists, plays the title music at the stored volumes and
// leads to the save slots.
class MainScene : public engine::Scene {
  public:
    static std::shared_ptr<MainScene> createScene();
    static std::shared_ptr<MainScene> create();

    ~MainScene() override;
    bool init() override;

    // The start button: a fade into the save slots.
    void EnterLoadScene(engine::MenuItem* sender);

    engine::MenuItem* startButton() const { return startButton_; }
    const SaveStore& save() const { return saveData; }

  private:
    void startAudio();

    SaveStore saveData;
    engine::MenuItem* startButton_ = nullptr;
    SceneExit exit_;
};
