#pragma once

#include <string>
#include <vector>

#include "scenes/character/FanBoard.h"
#include "ui/FramedScene.h"
#include "ui/Layout.h"

namespace engine {
class MenuItem;
}

// The assets tab of the character sheet: the ten fans who gave most, the fan total, the best
// audience, the money, bars of hater, passer-by and loyal fans, and the gift counts. It only reads.
class AssetsScene : public Framed<AssetsScene> {
  public:
    // The slot's three fan counts and six gift counts, read at each build.
    static inline long long fansNum1 = 0;
    static inline long long fansNum2 = 0;
    static inline long long fansNum3 = 0;
    static inline long long giftNum0 = 0;
    static inline long long giftNum1 = 0;
    static inline long long giftNum2 = 0;
    static inline long long giftNum3 = 0;
    static inline long long giftNum4 = 0;
    static inline long long giftNum5 = 0;

    static void resetStatics();

    ~AssetsScene() override;

    void back(engine::MenuItem* sender);
    void attributeItem(engine::MenuItem* sender);
    void assetsItem(engine::MenuItem* sender);

  protected:
    std::vector<std::string> pictureList() const override;
    void setup() override;

  private:
    void showBoard();
    void showTotals();
    void showBars();
    void showGifts();

    layout::Placed tabBar_;
    // Pools 0 to 3 ranked; the board shows the first ten.
    std::vector<fan_board::Fan> fans_;
};
