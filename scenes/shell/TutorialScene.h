#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/GuidedScene.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

// The hall tutorial, first of the three first-run tutorials: how to start a stream, shown over a
// mock of the hub with the computer, the stream types and the content list.
class TutorialScene : public GuidedScene<TutorialScene> {
  public:
    void continue_btn(engine::MenuItem* sender);
    void enterLiving(engine::MenuItem* sender);
    void enterLiving1(engine::MenuItem* sender);
    void enterLiving2(engine::MenuItem* sender);

  protected:
    std::vector<std::string> pictureList() const override;
    void setup() override;

  private:
    // Types a page after the first.
    void typePage(const char* text);
    void showComputer();
    void showStreamTypes();
    void showSongs();
    void showLockedSongs();
    void showOverlayMock(int shown);

    std::array<engine::Sprite*, 3> overlayMocks_{};
    engine::MenuItem* dialogueBox_ = nullptr;
    engine::Label* dialogueLabel_ = nullptr;
    engine::Sprite* continueHint_ = nullptr;
    engine::Node* pointer_ = nullptr;
    engine::MenuItem* enterLivingSpot_ = nullptr;
    engine::MenuItem* enterLiving1Spot_ = nullptr;
    engine::MenuItem* enterLiving2Spot_ = nullptr;
};
