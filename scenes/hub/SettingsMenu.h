#pragma once

#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/ui/Menu.h"
#include "ui/Layout.h"

namespace engine {
class Node;
class ProgressBar;
class Sprite;
class Value;
}  // namespace engine

// The hub's settings menu, opened from the potted plant: the music and sound sliders with their
// fills, and the buttons to the shop, the saves, the title and back.
class SettingsMenu {
  public:
    struct Buttons {
        engine::MenuItem::Callback shop;
        engine::MenuItem::Callback load;
        engine::MenuItem::Callback title;
        engine::MenuItem::Callback back;
    };
    // A knob let go: the music's or the sound's.
    using Released = std::function<void(bool music, engine::Node& knob)>;

    // Builds the menu parked into `scene`; the sliders move `music` and `sound`, which live on
    // after the menu.
    void build(engine::Node& scene, float width, float& music, float& sound, Buttons buttons,
               Released released);
    // Shows the menu with the knobs where the save file put them.
    void open(const engine::Value& root);
    void close();
    // The fill and the mixer follow the slider's volume.
    void showVolume(bool music);
    float& volume(bool music) { return music ? *music_ : *sound_; }

  private:
    struct FillPlace {
        engine::ProgressBar* bar;
        engine::Point place;
    };

    engine::ProgressBar* addFill(engine::Node& scene, engine::Point place, float volume);
    static float volumeAt(float x);
    void dragKnob(engine::Node& knob, engine::Point delta);

    layout::Placed nodes_;
    float* music_ = nullptr;
    float* sound_ = nullptr;
    std::vector<FillPlace> fillPlaces_;
    engine::ProgressBar* musicFill_ = nullptr;
    engine::ProgressBar* soundFill_ = nullptr;
    engine::Sprite* musicKnob_ = nullptr;
    engine::Sprite* soundKnob_ = nullptr;
};
