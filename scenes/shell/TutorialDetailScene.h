#pragma once

#include <string>
#include <vector>

#include "ui/GuidedScene.h"

namespace engine {
class Label;
class MenuItem;
class Sprite;
}  // namespace engine

// The attributes tutorial, last of the first-run tutorials: what each of the six attributes does,
// over a mock of the attributes tab. Its last tap marks the tutorials done and opens the hub.
class TutorialDetailScene : public GuidedScene<TutorialDetailScene> {
  public:
    void tutorialBg(engine::MenuItem* sender);
    void bannedBg(engine::MenuItem* sender);

  protected:
    std::vector<std::string> pictureList() const override;
    void setup() override;

  private:
    void explainAttribute(int row);
    void pointAtBack();

    engine::MenuItem* dialogueBox_ = nullptr;
    engine::Label* dialogueLabel_ = nullptr;
    engine::Sprite* continueHint_ = nullptr;
    engine::Node* pointer_ = nullptr;
    engine::MenuItem* hotspot_ = nullptr;
};
