#pragma once

#include <array>
#include <string>
#include <vector>

#include "save/SlotView.h"
#include "ui/FramedScene.h"
#include "ui/Layout.h"
#include "ui/Toast.h"

namespace engine {
class Label;
class MenuItem;
class ProgressBar;
class Sprite;
struct Touch;
class TouchEvent;
}  // namespace engine

// The attributes tab of the character sheet: the six levels with their experience, free points
// spent a tap (or a held press) at a time, and the owned talents, whose text shows while a name is
// touched. Its back button saves the spent points; its assets button leaves without saving.
class DetailsScene : public Framed<DetailsScene> {
  public:
    // Free points, levels and experience as shown, in attribute order; read from the file at each
    // build and written back by `back`.
    static inline long long free_pointV = 0;
    static inline long long healthyV = 0;
    static inline long long IQV = 0;
    static inline long long EQV = 0;
    static inline long long talentV = 0;
    static inline long long skillV = 0;
    static inline long long charmV = 0;
    static inline long long healthy_pointV = 0;
    static inline long long IQ_pointV = 0;
    static inline long long EQ_pointV = 0;
    static inline long long talent_pointV = 0;
    static inline long long skill_pointV = 0;
    static inline long long charm_pointV = 0;
    // The attribute whose add button was pressed last, and how long that press has been held.
    static inline int pointItem = 0;
    static inline float time = 0;

    static constexpr float kRepeatInterval = 0.1f;
    static constexpr float kRepeatAfter = 1.0f;

    static void resetStatics();

    ~DetailsScene() override;

    void back(engine::MenuItem* sender);
    void attributeItem(engine::MenuItem* sender);
    void assetsItem(engine::MenuItem* sender);
    // The repeat timer of a held add button.
    void longPress(float seconds);

  protected:
    std::vector<std::string> pictureList() const override;
    void setup() override;

  private:
    struct AttributeWidgets {
        engine::Label* level = nullptr;
        engine::ProgressBar* bar = nullptr;
        engine::Label* experience = nullptr;
        engine::Sprite* add = nullptr;
    };

    void readSlot(const SlotView& slot);
    void buildRows();
    void buildTalents();
    void listen();
    bool touchBegan(const engine::Touch& touch, engine::TouchEvent& event);
    void touchEnded(engine::TouchEvent& event);
    void pressAdd(int attribute);
    void releaseAdd();
    // Spends one free point on `attribute` and shows the result.
    void addPoint(int attribute);
    void showRow(int attribute);
    void showFreePoints();
    void openTalent(std::size_t place);
    void closeTalent();
    // False when the file refused them; the copy is then as the file holds it.
    bool saveSpentPoints();

    layout::Placed screen_;
    layout::Placed tabBar_;
    std::array<AttributeWidgets, kAttributeCount> rows_{};
    // One name per entry of `haveTalent`; none for an id outside `personTalent`.
    std::vector<engine::Label*> talentNames_;
    std::vector<long long> talentIds_;
    Toast notSaved_;
};
