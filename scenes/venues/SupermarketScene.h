#pragma once

#include "ui/FramedScene.h"
#include "ui/Layout.h"
#include "ui/Toast.h"

class RoomTopLayer;

namespace engine {
class MenuItem;
}

// The supermarket: a choice between buying (which leads nowhere) and studying four cooking
// courses; each tap on study is a whole paid lesson reported in one toast. Only the older city map
// opens it.
class SupermarketScene : public Framed<SupermarketScene> {
  public:
    // The last choice (0 buy, 1 study) and the selected course, both kept over visits.
    static inline int selectItem = 0;
    static inline int cookingItem = 0;
    static void resetStatics();

    void buyItem(engine::MenuItem* sender);
    void studyItem(engine::MenuItem* sender);
    void goDetermine(engine::MenuItem* sender);
    void cookingItem0(engine::MenuItem* sender);
    void cookingItem1(engine::MenuItem* sender);
    void cookingItem2(engine::MenuItem* sender);
    void cookingItem3(engine::MenuItem* sender);
    void goSupermarketBack(engine::MenuItem* sender);
    void goStudy(engine::MenuItem* sender);
    void goBack(engine::MenuItem* sender);

  protected:
    std::vector<std::string> pictureList() const override;
    LoadingLook loadingLook() const override;
    void setup() override;

  private:
    void selectCourse(int course);

    RoomTopLayer* topBar_ = nullptr;
    layout::Placed choice_;
    layout::Placed courses_;
    layout::Placed captions_;
    layout::Placed info_;
    Toast result_;
    Toast notice_;
};
