#pragma once

#include <string>
#include <vector>

#include "ui/FramedScene.h"

// The character choice of a new game. A stand-in until the real screen lands: its loading screen
// and a plain page.
class SelectPersonScene : public Framed<SelectPersonScene> {
  protected:
    std::vector<std::string> pictureList() const override;
    LoadingLook loadingLook() const override;
    void setup() override;
};
