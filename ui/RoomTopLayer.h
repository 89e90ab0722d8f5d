#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "save/SaveStore.h"

namespace engine {
class Label;
class MenuItem;
class Sprite;
}  // namespace engine
class SlotView;

// The top status bar: the current slot's money, stamina, best audience, fans, hour and day, a sun
// or a moon, and the portrait that opens the attributes tab. It reads the save once when built, or
// takes its host's copy, and never writes it; host scenes set its labels after their own changes.
class RoomTopLayer : public engine::Layer {
  public:
    // 1: the host draws its own top picture, so the bar draws no backdrop.
    static inline int isScene = 0;
    // 1: the portrait does nothing.
    static inline int isHeadAble = 0;

    static std::shared_ptr<RoomTopLayer> create();
    // Built from the host's copy, which has just been read and not yet changed, instead of a read
    // of its own.
    static std::shared_ptr<RoomTopLayer> create(const SaveStore& hostSave);
    explicit RoomTopLayer(const SaveStore* hostSave = nullptr) : hostSave_(hostSave) {}
    static void resetStatics();
    ~RoomTopLayer() override;
    bool init() override;

    // The portrait's button: opens the attributes tab at once, unless `isHeadAble` is 1.
    void goDetails(engine::MenuItem* sender);
    // After the host's change: money, stamina, hour and day from `slot`, as the bar shows them
    // when built (the audience and the fans keep what the stream sets).
    void showSlot(const SlotView& slot);
    // The stream's running total of fans, kept within its column.
    void showFans(long long total);
    // Sets one of the figure labels below and keeps it within its column (scaled down when too
    // wide); hosts change the figures through this.
    void show(engine::Label* figure, std::string text);

    // Built only when `isScene` was not 1.
    engine::Sprite* bgMorning = nullptr;
    engine::Sprite* bgAfternoon = nullptr;
    engine::Sprite* bgNight = nullptr;
    engine::Sprite* powerIcon = nullptr;
    engine::Sprite* powerGlow = nullptr;
    engine::Label* moneyLabel = nullptr;
    engine::Label* peopleLabel = nullptr;
    engine::Label* fansLabel = nullptr;
    engine::Label* powerLabel = nullptr;
    engine::Label* hourLabel = nullptr;
    engine::Label* dayLabel = nullptr;

  private:
    void buildBackdrop(int hour);
    void buildFigures(const SlotView& slot);
    void buildPortrait(const SaveStore& save, const SlotView& slot);
    struct Column {
        engine::Label* figure;
        float width;
    };
    void fit(const Column& column);

    // The host's copy, only while built; else the bar reads one of its own.
    const SaveStore* hostSave_;
    std::vector<Column> columns_;
};
