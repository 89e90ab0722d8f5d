#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/FramedScene.h"

namespace engine {
class Sprite;
}

// The comic intro of a new game: the chosen character's six pages, one tap each. The sixth tap
// leads to the first tutorial on the very first game, else to the hub.
class StoryScene : public Framed<StoryScene> {
  public:
    static constexpr int kPages = 6;
    static constexpr float kSlideSeconds = 0.5f;

    // Taps since the screen was built.
    static inline int clickint = 0;
    static void resetStatics() {
        Framed::resetStatics();
        clickint = 0;
    }

    ~StoryScene() override;

    // The page at `index` (0 to 5); nullptr when the character has no comic.
    engine::Sprite* page(int index) const;

  protected:
    std::vector<std::string> pictureList() const override;
    void setup() override;

  private:
    void tapped();
    void slide(int shown);
    void finish();

    std::array<engine::Sprite*, kPages> pages_{};
};
