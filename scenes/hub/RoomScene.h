#pragma once

#include <string>
#include <vector>

#include "ui/FramedScene.h"

// The home hub. Waiting for the hub's subsystem: for now its loading screen of 37 pictures, the
// flags every hub build sets for the top bar, the backdrop of the hour and the top bar itself.
class RoomScene : public Framed<RoomScene> {
  protected:
    std::vector<std::string> pictureList() const override;
    LoadingLook loadingLook() const override;
    void setup() override;
};
