#pragma once

#include <string>
#include <vector>

#include "ui/FramedScene.h"

namespace engine {
class MenuItem;
}

// The hospital venue. Waiting for the study venues: for now its loading screen, the backdrop of
// the hour, the top status bar and the way out.
class HospitalScene : public Framed<HospitalScene> {
  public:
    // "返  回": out to the hub, until the city map exists to return to.
    void goBack(engine::MenuItem* sender);

  protected:
    std::vector<std::string> pictureList() const override;
    void setup() override;
};
