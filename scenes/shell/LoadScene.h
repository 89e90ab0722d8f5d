#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/FramedScene.h"
#include "ui/Popup.h"
#include "ui/Toast.h"

namespace engine {
class MenuItem;
}

// The save-slot screen: the five slots as cards; one is highlighted, and can be deleted after a
// confirmation or entered.
class LoadScene : public Framed<LoadScene> {
  public:
    // The highlighted slot; 0 whenever the screen is built.
    static inline int selectLoadInt = 0;
    static void resetStatics() {
        Framed::resetStatics();
        selectLoadInt = 0;
    }

    ~LoadScene() override;

    // Card handlers: highlight slot 0 to 4.
    void loadItem0(engine::MenuItem* sender);
    void loadItem1(engine::MenuItem* sender);
    void loadItem2(engine::MenuItem* sender);
    void loadItem3(engine::MenuItem* sender);
    void loadItem4(engine::MenuItem* sender);
    // Delete button: asks for confirmation when the highlighted slot holds a game.
    void delItem0(engine::MenuItem* sender);
    // The confirmation's buttons: park it, or empty the slot it was opened for.
    void cancelItem(engine::MenuItem* sender);
    void delItem1(engine::MenuItem* sender);
    // Confirm button: makes the highlighted slot current and enters it.
    void enterItem(engine::MenuItem* sender);

    engine::MenuItem* card(int index) const;
    // The slot the open confirmation would empty; -1 when none is open.
    int slotToDelete() const { return confirmation_.open ? confirmation_.slot : -1; }

  protected:
    std::vector<std::string> pictureList() const override;
    void setup() override;

  private:
    static constexpr int kSlots = 5;

    // The latest delete confirmation (a new one at each opening) and the slot it was opened for.
    struct Confirmation {
        Popup popup;
        int slot = -1;
        bool open = false;
    };

    void buildCardExtras(int index);
    void selectCard(int index);
    void openConfirmation(int slot);
    bool holdsGame(int slot) const;

    void tellNotSaved();

    std::array<engine::MenuItem*, kSlots> cards_{};
    Confirmation confirmation_;
    Toast notSaved_;
};
