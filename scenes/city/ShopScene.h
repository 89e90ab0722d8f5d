#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/FramedScene.h"
#include "ui/Layout.h"
#include "ui/PagedIconGrid.h"
#include "ui/Toast.h"

namespace engine {
class Label;
class MenuItem;
class Sprite;
}  // namespace engine

// The gem shop: locked outfits and equipment unlocked for gems, for every slot that uses their
// catalogue, nine to a page on seven tabs (the last two always empty); and the advertisement
// button that asks the host for a rewarded video and grants gems.
class ShopScene : public Framed<ShopScene> {
  public:
    static constexpr int kTabCount = 7;
    static constexpr int kGrant = 10;
    // The host activity's class, whose static "showAd" "()V" shows an advertisement.
    static constexpr const char* kActivityClass = "org/quorvendale/game/AppActivity";

    // The shown tab, 0 outfits ... 4 computers, 5 and 6 empty.
    static inline int selectItem = 0;
    static inline int pageInt = 0;
    // Entries listed on the shown tab.
    static inline int zzz = 0;
    // The entry whose details are shown, by its place among the tab's entries.
    static inline int selectClo = 0;
    // The gem balance while the shop runs, as the root `gem` holds it.
    static inline long long num = 0;
    // 1 while the advertisement button may be used. The host sets it from any thread.
    static inline std::atomic<int> addNum{0};
    static void resetStatics();

    // The host's call, from any of its threads: the advertisement button may be used again.
    static void onBatteryStatus();

    void cloItem(engine::MenuItem* sender);
    void keyItem(engine::MenuItem* sender);
    void ligItem(engine::MenuItem* sender);
    void micItem(engine::MenuItem* sender);
    void comItem(engine::MenuItem* sender);
    void furItem(engine::MenuItem* sender);
    void figItem(engine::MenuItem* sender);
    void left(engine::MenuItem* sender);
    void right(engine::MenuItem* sender);
    void unlock(engine::MenuItem* sender);
    void back(engine::MenuItem* sender);
    void showAD(engine::MenuItem* sender);
    // Page `pageInt` of the shown tab, its first entry in the details.
    void setInfo();
    // Entry `selectClo` of the shown tab in the details, the frame at its icon.
    void setDetails();

  protected:
    std::vector<std::string> pictureList() const override;
    void setup() override;

  private:
    // One listed entry's three pieces: icon, price backdrop and price label.
    static constexpr std::size_t kPieces = 3;

    void buildScreen();
    void listEntries();
    void showTab(int tab);
    void showEntry(int tab, std::size_t index);
    void clearDetails();
    void pick(int tab, std::size_t index);
    void removeEntry(int tab, std::size_t index);
    void showBalance();
    std::size_t entries(int tab) const;
    bool hasShownEntries() const;

    // Icons, price backdrops and price labels step apart a little differently.
    static constexpr GridShape kIconCells{3, 3, {352, 1927}, {268, 373}};
    static constexpr GridShape kBackdropCells{3, 3, {317, 1864}, {271, 376}};
    static constexpr GridShape kPriceCells{3, 3, {491.5f, 1915.5f}, {269, 373}};

    std::array<PagedIconGrid, kPieces> grids_{PagedIconGrid(kIconCells, kTabCount),
                                              PagedIconGrid(kBackdropCells, kTabCount),
                                              PagedIconGrid(kPriceCells, kTabCount)};
    // Per tab, the catalogue positions of the listed entries.
    std::array<std::vector<std::size_t>, kTabCount> positions_;
    engine::Label* gemLabel_ = nullptr;
    engine::Label* pageLabel_ = nullptr;
    engine::Sprite* selection_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Label* textLabel_ = nullptr;
    std::array<engine::Label*, 6> bonusLabels_{};
    std::vector<engine::MenuItem*> tabs_;
    Toast success_;
    Toast failure_;
    // After an unlock the first entry is shown, but only a tap on an icon or a tab lets the unlock
    // button act again, so that a second tap spends nothing on the next entry.
    bool unlockArmed_ = true;
};
