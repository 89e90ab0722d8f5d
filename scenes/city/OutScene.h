#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"
#include "save/SaveStore.h"
#include "ui/SceneChange.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine

// The older city map: one fixed screen of seven places, its pictures by the hour, five places
// closed at night. It builds at once, without a loading screen, and no screen opens it.
class OutScene : public engine::Scene {
  public:
    // A button of the map and where it leads.
    struct Place;

    // 1 when the map was built at night.
    static inline int isClose = 0;
    static void resetStatics() { isClose = 0; }

    static std::shared_ptr<OutScene> create();
    static std::shared_ptr<OutScene> createScene() { return create(); }
    bool init() override;

    void companyItem(engine::MenuItem* sender);
    void keyItem(engine::MenuItem* sender);
    void hospitalItem(engine::MenuItem* sender);
    void clothesItem(engine::MenuItem* sender);
    void schoolItem(engine::MenuItem* sender);
    void supermarketItem(engine::MenuItem* sender);
    void go_home(engine::MenuItem* sender);

  private:
    void go(const Place& place);

    engine::Size visibleSize;
    SaveStore saveData;
    engine::Sprite* notice_ = nullptr;
    SceneExit exit_;
};
