#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "ui/FramedScene.h"
#include "ui/Layout.h"

namespace engine {
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

// The city map: the town two screens wide, dragged sideways, with a button per place and home.
// At night four places are closed and answer with a short notice. It only reads the save.
class EgressScene : public Framed<EgressScene> {
  public:
    // A button of the map, with its name tag and its destination.
    struct Place;

    // 1 when the map was last built at night.
    static inline int isClose = 0;
    static void resetStatics() {
        Framed::resetStatics();
        isClose = 0;
    }

    void companyItem(engine::MenuItem* sender);
    void keyItem(engine::MenuItem* sender);
    void hospitalItem(engine::MenuItem* sender);
    void clothesItem(engine::MenuItem* sender);
    void schoolItem(engine::MenuItem* sender);
    void go_home(engine::MenuItem* sender);
    void go_KTV(engine::MenuItem* sender);
    void go_wangba(engine::MenuItem* sender);
    void go_disco(engine::MenuItem* sender);
    void supermarketItem(engine::MenuItem* sender);

    // How far the map is dragged: 0 shows the left half of the town, minus the visible width the
    // right half.
    float offset() const;

  protected:
    std::vector<std::string> pictureList() const override;
    LoadingLook loadingLook() const override;
    void setup() override;

  private:
    struct Follower {
        engine::Sprite* sprite;
        engine::Point place;
    };

    using Row = layout::Row<EgressScene>;

    engine::Sprite* buildOne(const Row& row);
    void addOverlay(int hour);
    void addPlaces();
    void listenForDrags();
    void dragBy(float dx);
    void go(const Place& place);
    void showClosedNotice();

    engine::Sprite* map_ = nullptr;
    engine::Sprite* overlay_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::Sprite* notice_ = nullptr;
    // The decor and the name tags, with their places at offset 0.
    std::vector<Follower> followers_;
};
