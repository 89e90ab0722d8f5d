#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "ui/Layout.h"
#include "ui/SceneChange.h"
#include "ui/Toast.h"

class RoomTopLayer;
class SaveStore;

namespace engine {
class Label;
class Menu;
class MenuItem;
class Sprite;
class Value;
}  // namespace engine

// The hub's stream-start overlay: it picks a stream type, a content group and an item, sells
// single-player games and online-game levels, and hands the choice to the live stream through the
// class-wide members below, which the stream reads once when it builds its screen. It carries the
// hub's top bar and works on the hub's save copy.
class RoomLayer : public engine::Layer {
  public:
    // The page shown: 0 the type row, 1 the group grid, 2 the item list.
    static inline int selectCasterlevel = 0;
    // The chosen stream type, group position and item position.
    static inline int selectCasterType = 0;
    static inline int selectcst1 = 0;
    static inline int selectcst2 = 0;
    // Trending bonus: +1 for a trending type, +1 for the group's trending item.
    static inline int isFire = 0;
    // The day's two trending stream types, lower code first.
    static inline int fireA1 = 0;
    static inline int fireA2 = 0;
    // Position of the trending item in the item list drawn last.
    static inline int fireB1 = 0;
    // 1 while a hub action runs: the hub's hotspots and shop button then ignore taps.
    static inline int goLayerInt = 0;

    static constexpr std::size_t kPlaces = 8;

    static void resetStatics();
    static std::shared_ptr<RoomLayer> create(SaveStore& hubSave);
    explicit RoomLayer(SaveStore& hubSave) : save_(hubSave) {}
    bool init() override;

    // The chair: shows the type row with flames on the day's two trending types.
    void open();

    void casterType1(engine::MenuItem* sender);
    void casterType2(engine::MenuItem* sender);
    void casterType3(engine::MenuItem* sender);
    void casterType4(engine::MenuItem* sender);
    void casterType5(engine::MenuItem* sender);
    void casterType6(engine::MenuItem* sender);
    void backItem(engine::MenuItem* sender);
    void allBackItem(engine::MenuItem* sender);
    void singleGameBuy(engine::MenuItem* sender);
    void singleGameBack(engine::MenuItem* sender);
    void onlineGameBuy(engine::MenuItem* sender);
    void onlineGameBack(engine::MenuItem* sender);
    void onlineGameGo(engine::MenuItem* sender);

    RoomTopLayer* topBar() const { return topBar_; }
    engine::Sprite* listButton(std::size_t i) const { return listButtons_[i]; }
    engine::Label* listLabel(std::size_t i) const { return listLabels_[i]; }
    engine::Sprite* flame(std::size_t i) const { return flames_[i]; }
    const std::vector<engine::Sprite*>& segments() const { return segments_; }

  private:
    // The type row is shown by the chair or by going back from the group grid; each writes its
    // own debug line per trending type.
    enum class TypeRowFrom { Chair, GroupGrid };

    void buildFlames();
    void buildTypeRow();
    void buildLists();
    void buildPanels();
    void chooseType(int type);
    void showGroups();
    void drawItems();
    void tapList(std::size_t button);
    void startStream();
    void openPanel(bool online);
    void closePanel();
    void showTypeRow(TypeRowFrom from);
    void placeTypeFlames(TypeRowFrom from);
    void drawBar(const engine::Value& item, engine::Point first, float step);
    void clearSegments();
    void setTypeLabelsOpacity(std::uint8_t opacity);
    void showMoney();
    bool saved(const engine::Value& before);
    engine::Value& slot();

    SaveStore& save_;
    RoomTopLayer* topBar_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Menu* typeMenu_ = nullptr;
    std::vector<engine::Label*> typeLabels_;
    engine::Label* backLabel_ = nullptr;
    engine::Menu* upMenu_ = nullptr;
    std::array<engine::Sprite*, kPlaces> listButtons_{};
    std::array<engine::Label*, kPlaces> listLabels_{};
    std::array<engine::Sprite*, 3> flames_{};
    std::vector<engine::Sprite*> segments_;
    bool listHasTrending_ = false;
    layout::Placed panelPieces_;
    layout::Placed singlePanel_;
    layout::Placed onlinePanel_;
    Toast successToast_;
    Toast failureToast_;
    SceneExit exit_;
};
