#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/FramedScene.h"
#include "ui/Layout.h"
#include "ui/Toast.h"

namespace engine {
class Label;
class MenuItem;
class Sprite;
class Value;
}  // namespace engine

// The character choice of a new game: two playable characters and a locked third, the highlighted
// one's portrait, story, starting levels and talents. Confirming starts the game in the current
// slot and opens the comic intro.
class SelectPersonScene : public Framed<SelectPersonScene> {
  public:
    static constexpr int kLevels = 6;
    static constexpr int kTalents = 2;

    // The highlighted character, 0 or 1; 0 whenever the screen is built.
    static inline int selectInt = 0;
    static void resetStatics() {
        Framed::resetStatics();
        selectInt = 0;
    }

    ~SelectPersonScene() override;

    // Portrait buttons: highlight character 0 or 1; the locked third does nothing.
    void selectItem0(engine::MenuItem* sender);
    void selectItem1(engine::MenuItem* sender);
    void selectItem2(engine::MenuItem* sender);
    // Shows the highlighted character's texts and portrait.
    void setInfo();
    // The confirm button: starts the new game in the current slot, once.
    void determineItem(engine::MenuItem* sender);

    engine::MenuItem* portraitButton(int index) const;
    engine::MenuItem* confirmButton() const { return confirmButton_; }
    // The large portrait above the texts.
    engine::Sprite* portrait() const { return bigPortrait_; }

  protected:
    std::vector<std::string> pictureList() const override;
    LoadingLook loadingLook() const override;
    void setup() override;

  private:
    static constexpr int kPortraits = 3;

    // The large portrait's row in the screen's table.
    static constexpr std::size_t kBigPortraitRow = 4;

    std::vector<layout::Row<SelectPersonScene>> screenRows() const;
    void highlight(int index);
    const engine::Value& person(int index) const;

    engine::Sprite* bigPortrait_ = nullptr;
    engine::Label* description_ = nullptr;
    std::array<engine::Label*, kLevels> levels_{};
    std::array<engine::Label*, kTalents> talentNames_{};
    std::array<engine::Label*, kTalents> talentTexts_{};
    std::array<engine::MenuItem*, kPortraits> portraitButtons_{};
    engine::MenuItem* confirmButton_ = nullptr;
    Toast notSaved_;
};
