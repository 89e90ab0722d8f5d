#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scenes/city/MoneyShop.h"
#include "ui/FramedScene.h"

class RoomTopLayer;
namespace engine {
class MenuItem;
}

// The clothing shop: the current character's outfits for money at the charm-discounted price.
class ClothesScene : public Framed<ClothesScene> {
  public:
    // Outfits on sale.
    static inline int zzz = 0;
    static inline int pageInt = 0;
    // The selected outfit's place in the sale list, and its price now.
    static inline int selectClo = 0;
    static inline int nowPrice = 0;
    static void resetStatics();

    void leftItem(engine::MenuItem* sender);
    void rightItem(engine::MenuItem* sender);
    void goBack(engine::MenuItem* sender);
    void goBuy(engine::MenuItem* sender);
    // Shows page `pageInt` with nothing selected.
    void setInfo();

  protected:
    std::vector<std::string> pictureList() const override;
    LoadingLook loadingLook() const override;
    void setup() override;

  private:
    void selectIcon(std::size_t index);

    std::optional<MoneyShop> shop_;
    RoomTopLayer* topBar_ = nullptr;
    money_shop::Counter counter_;
    engine::MenuItem* buyButton_ = nullptr;
};
