#pragma once

#include <string>
#include <vector>

#include "ui/FramedScene.h"

namespace engine {
class MenuItem;
}

// The attributes tab of the character sheet. Waiting for the character screens: for now its
// loading screen, a plain page and the way back to the hub.
class DetailsScene : public Framed<DetailsScene> {
  public:
    // "返  回": back to the hub.
    void goBack(engine::MenuItem* sender);

  protected:
    std::vector<std::string> pictureList() const override;
    void setup() override;
};
