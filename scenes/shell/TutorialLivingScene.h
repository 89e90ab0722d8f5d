#pragma once

#include <string>
#include <vector>

#include "ui/GuidedScene.h"

namespace engine {
class Label;
class MenuItem;
class Sprite;
}  // namespace engine

// The stream tutorial, second of the first-run tutorials: audience, fans, comments, the row tools,
// red packets, stamina and the results panel, over a mock of a live stream.
class TutorialLivingScene : public GuidedScene<TutorialLivingScene> {
  public:
    void tutorialBg(engine::MenuItem* sender);
    void bannedBg(engine::MenuItem* sender);

    // A page that the dialogue box opens by typing a text.
    struct TypedPage;

  protected:
    std::vector<std::string> pictureList() const override;
    void setup() override;

  private:
    void typePage(const TypedPage& page);
    void pointAtMute();
    void showMutePanel();
    void pointAtClose();

    engine::MenuItem* dialogueBox_ = nullptr;
    engine::Sprite* continueHint_ = nullptr;
    engine::Label* dialogueLabel_ = nullptr;
    engine::Node* pointer_ = nullptr;
    engine::Node* leftPointer_ = nullptr;
    engine::Sprite* mutePanel_ = nullptr;
    engine::MenuItem* hotspot_ = nullptr;
    engine::Sprite* resultsMock_ = nullptr;
};
