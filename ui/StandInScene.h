#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/FramedScene.h"
#include "ui/SceneId.h"

namespace engine {
class MenuItem;
}

// What a scene that is not built yet shows under its id: the loading screen, the scene's name and
// a back button that leads where the scene's own would.
class StandInScene : public Framed<StandInScene> {
  public:
    struct WayBack {
        SceneId to;
        float coverSeconds;
    };

    StandInScene(std::string standsFor, WayBack back)
        : standsFor_(std::move(standsFor)), back_(back) {}
    static std::shared_ptr<StandInScene> createFor(std::string standsFor, WayBack back);

    const std::string& standsFor() const { return standsFor_; }
    void goBack(engine::MenuItem* sender);

  protected:
    std::vector<std::string> pictureList() const override;
    void setup() override;

  private:
    std::string standsFor_;
    WayBack back_;
};
