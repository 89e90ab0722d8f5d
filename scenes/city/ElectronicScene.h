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

// The equipment shop: keyboards, fill lights, microphones and computers for money, a tab each,
// at the charm-discounted price.
class ElectronicScene : public Framed<ElectronicScene> {
  public:
    // The shown category: 0 keyboards, 1 fill lights, 2 microphones, 3 computers.
    static inline int selectItem = 0;
    // Items on sale in the shown category.
    static inline int zzz = 0;
    static inline int pageInt = 0;
    // The selected item's place in its category's sale list.
    static inline int select = 0;
    // The price now of the last item selected in each category.
    static inline int keynowPrice = 0;
    static inline int lignowPrice = 0;
    static inline int micnowPrice = 0;
    static inline int comnowPrice = 0;
    static void resetStatics();

    void mouseItem(engine::MenuItem* sender);
    void lightItem(engine::MenuItem* sender);
    void microphoneItem(engine::MenuItem* sender);
    void computerItem(engine::MenuItem* sender);
    void leftItem(engine::MenuItem* sender);
    void rightItem(engine::MenuItem* sender);
    void goBack(engine::MenuItem* sender);
    void goBuy(engine::MenuItem* sender);
    // Shows page `pageInt` of the shown category with nothing selected.
    void setInfo();

  protected:
    std::vector<std::string> pictureList() const override;
    void setup() override;

  private:
    void showCategory(int category);
    void selectIcon(int category, std::size_t index);

    std::optional<MoneyShop> shop_;
    RoomTopLayer* topBar_ = nullptr;
    money_shop::Counter counter_;
    std::vector<engine::MenuItem*> tabs_;
    engine::MenuItem* buyButton_ = nullptr;
};
