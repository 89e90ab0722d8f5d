#pragma once

#include <string>
#include <vector>

#include "engine/data/Value.h"
#include "save/Catalogue.h"
#include "ui/FramedScene.h"
#include "ui/Layout.h"
#include "ui/PagedIconGrid.h"
#include "ui/Toast.h"

namespace engine {
class Label;
class MenuItem;
class Sprite;
}  // namespace engine

// The wardrobe: one owned item per category is equipped. Five tabs page the slot's owned outfits
// and equipment nine at a time; a tapped item shows its name, text and bonuses and can be
// equipped, which saves at once; a row totals the bonuses of everything owned.
class WarehouseScene : public Framed<WarehouseScene> {
  public:
    // The shown tab (0 outfits .. 4 computers), the tapped place in its owned list, the shown
    // page and the number of owned items in the tab.
    static inline int selectItem = 0;
    static inline int select = 0;
    static inline int pageInt = 0;
    static inline int zzz = 0;
    // The totals row's sums while the screen is built, in attribute order.
    static inline long long hAll = 0;
    static inline long long IAll = 0;
    static inline long long EAll = 0;
    static inline long long tAll = 0;
    static inline long long sAll = 0;
    static inline long long cAll = 0;

    static void resetStatics();

    WarehouseScene();
    ~WarehouseScene() override;

    void selectItem0(engine::MenuItem* sender);
    void selectItem1(engine::MenuItem* sender);
    void selectItem2(engine::MenuItem* sender);
    void selectItem3(engine::MenuItem* sender);
    void selectItem4(engine::MenuItem* sender);
    // Redraws the shown tab's page `pageInt`.
    void setInfo();
    void left(engine::MenuItem* sender);
    void right(engine::MenuItem* sender);
    void equip(engine::MenuItem* sender);
    void back(engine::MenuItem* sender);

  protected:
    std::vector<std::string> pictureList() const override;
    void setup() override;

  private:
    // The owned ids of one tab, copied when the screen is built, and each one's catalogue entry
    // (none for an id outside the catalogue).
    struct Tab {
        engine::ValueList owned;
        std::vector<std::optional<catalogue::ItemRecord>> records;
    };

    void buildTab(catalogue::Category category);
    void showTab(int tab);
    void picked(int tab, std::size_t index);
    std::optional<catalogue::ItemRecord> firstOf(catalogue::Category category) const;
    void showInfo(const std::optional<catalogue::ItemRecord>& record);
    void showTotals();
    void parkMarker();
    void markCell(int cell);

    layout::Placed screen_;
    PagedIconGrid grid_;
    std::vector<Tab> tabs_;
    Toast notSaved_;
};
