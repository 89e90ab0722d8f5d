/*
 * Builds and runs a settings panel with two volume sliders and four buttons. Everything is created
 * parked out of view by build(), which has to run first because the other methods use the nodes it
 * stores; open() and close() then only move them. A drag changes the volume, the fill and the
 * sound at once, while letting go calls the caller's callback, so the panel itself saves nothing.
 * The volumes live in the caller's two floats, and open() reads just the knobs' places from the
 * save.
 */
#include "scenes/hub/SettingsMenu.h"

#include "engine/audio/Audio.h"
#include "engine/base/SaturatingCast.h"
#include "engine/data/Value.h"
#include "engine/graphics/ProgressBar.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/Touch.h"
#include "save/Keys.h"
#include "scenes/hub/HubText.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"

namespace {

using engine::Point;
using Row = layout::Row<SettingsMenu>;

constexpr const char* kKnobPicture = "SystemMenu_Scene/room_music_bar_0.png";
// Positions in the rows table of build(), counted from 0; a row added above the knobs shifts both.
enum SettingsRow { kMusicKnob = 4, kSoundKnob = 5 };
// The knob's x runs from 500 to 963; left of 500 it rests at 495.
constexpr float kKnobLeast = 500;
constexpr float kKnobMost = 963;
constexpr float kKnobRestsLeft = 495;
// The span between the two ends, 963 - 500, so that the volume comes out between 0 and 1.
constexpr float kKnobRange = 463;
constexpr float kMusicKnobY = 1821;
constexpr float kSoundKnobY = 1691;
constexpr float kFullPercent = 100;

}  // namespace

// Keeps the addresses of music and sound, so both floats must outlive this menu.
void SettingsMenu::build(engine::Node& scene, float width, float& music, float& sound,
                         Buttons buttons, Released released) {
    music_ = &music;
    sound_ = &sound;
    const float w = width;
    const auto parked = layout::parkAt(parking::kNear);
    const auto picture = [&](const char* source, Point place, Point pivot, int z) {
        return Row{.source = source,
                   .place = place,
                   .pivot = pivot,
                   .z = z,
                   .parked = parked,
                   .startsParked = true};
    };
    const auto button = [&](const char* source, Point place, Point pivot) {
        return Row{.kind = layout::Kind::Button,
                   .source = source,
                   .place = place,
                   .pivot = pivot,
                   .parked = parked,
                   .startsParked = true};
    };
    const Row rows[] = {
        picture("SystemMenu_Scene/room_bg2_pop.png", {w / 2, 936}, layout::kBottomMiddle, 101),
        picture("SystemMenu_Scene/room_icon_music.png", {195, 1697}, layout::kLowerLeft, 102),
        picture("SystemMenu_Scene/room_music_bar_1.png", {499, 1836}, layout::kLowerLeft, 102),
        picture("SystemMenu_Scene/room_music_bar_1.png", {499, 1706}, layout::kLowerLeft, 102),
        picture(kKnobPicture, {0, kMusicKnobY}, layout::kLowerLeft, 104),
        picture(kKnobPicture, {0, kSoundKnobY}, layout::kLowerLeft, 104),
        {.kind = layout::Kind::Menu, .z = 103},
        button("SystemMenu_Scene/room_btn_pop_shop.png", {180.5f, 1348}, layout::kLowerLeft),
        button("SystemMenu_Scene/room_btn_pop_load.png", {w / 2, 1348}, layout::kBottomMiddle),
        button("SystemMenu_Scene/room_btn_pop_hoom.png", {w - 180.5f, 1348}, {1, 0}),
        button(pictures::kNarrowButton, {w / 2, 1089}, layout::kBottomMiddle),
        {.kind = layout::Kind::Label,
         .source = "返  回",
         .place = {w / 2, 1165.5f},
         .z = 104,
         .parked = parked,
         .style = text::plain(hub_text::kFont, 60),
         .startsParked = true},
    };
    nodes_ = layout::buildInto(scene, *this, rows);
    const std::vector<engine::MenuItem*> tapped = nodes_.buttons();
    // The buttons come in the order of their rows: shop, load, title, back. Moving a row without
    // its line here would swap what the buttons do.
    tapped[0]->setCallback(std::move(buttons.shop));
    tapped[1]->setCallback(std::move(buttons.load));
    tapped[2]->setCallback(std::move(buttons.title));
    tapped[3]->setCallback(std::move(buttons.back));
    musicKnob_ = nodes_.picture(kMusicKnob);
    soundKnob_ = nodes_.picture(kSoundKnob);
    // The fills are not rows of the table, so nodes_ does not move them; open() and close() do so
    // through fillPlaces_.
    musicFill_ = addFill(scene, {767, 1865}, music);
    soundFill_ = addFill(scene, {767, 1735}, sound);

    auto listener = engine::TouchListener::create();
    listener->setSwallows(true);
    // Accepts a touch only inside the knob's own box, edges included, measured in the knob's local
    // coordinates.
    listener->onBegan = [](const engine::Touch& touch, engine::TouchEvent& event) {
        engine::Node* knob = event.currentTarget();
        const Point local = knob->toLocal(touch.location);
        return local.x >= 0 && local.y >= 0 && local.x <= knob->size().width &&
               local.y <= knob->size().height;
    };
    listener->onMoved = [this](const engine::Touch& touch, engine::TouchEvent& event) {
        dragKnob(*event.currentTarget(), touch.delta());
    };
    // Both knobs carry a clone of this listener, so the event's target tells which was let go; the
    // callback gets true for the music knob.
    listener->onEnded = [this, released = std::move(released)](const engine::Touch&,
                                                               engine::TouchEvent& event) {
        engine::Node& knob = *event.currentTarget();
        released(&knob == musicKnob_, knob);
    };
    musicKnob_->addTouchListener(listener->clone());
    soundKnob_->addTouchListener(listener->clone());
}

// The bar starts parked, so its place in the open panel is recorded beside it for open() to use. A
// volume of 0.5 becomes 50 percent.
engine::ProgressBar* SettingsMenu::addFill(engine::Node& scene, Point place, float volume) {
    auto fill = engine::ProgressBar::create("SystemMenu_Scene/room_music_bar_2.png");
    fill->setType(engine::ProgressBar::Type::Bar);
    fill->setMidpoint({0, 0});
    fill->setGrowth({1, 0});
    fill->setPercent(volume * kFullPercent);
    fill->setPosition(parking::kNear);
    engine::ProgressBar* raw = scene.add(std::move(fill), 103);
    fillPlaces_.push_back({raw, place});
    return raw;
}

// Makes the distance from 500 a whole number before dividing, so the volume moves in steps of
// 1/463: x 500 gives 0, 731 gives 231/463 or about 0.499, and 963 gives 1.
float SettingsMenu::volumeAt(float x) {
    return static_cast<float>(engine::saturatingCast<int>(x - kKnobLeast)) / kKnobRange;
}

// Follows the finger sideways only, since y is always set to the knob's row. From 950 a move of 20
// reaches 970, so the knob stops at 963 with volume 1; from 510 a move of -20 reaches 490, so it
// rests at 495 with volume 0.
void SettingsMenu::dragKnob(engine::Node& knob, Point delta) {
    const bool music = &knob == musicKnob_;
    const float row = music ? kMusicKnobY : kSoundKnobY;
    // A reference, so the assignments below change the stored volume itself, which showVolume then
    // reads.
    float& level = volume(music);
    const float x = knob.position().x + delta.x;
    if (x < kKnobLeast) {
        knob.setPosition(kKnobRestsLeft, row);
        level = 0;
    } else if (x > kKnobMost) {
        knob.setPosition(kKnobMost, row);
        level = 1;
    } else {
        knob.setPosition(x, row);
        level = volumeAt(x);
    }
    showVolume(music);
}

// Brings the fill and the audio in line with the stored volume but leaves the knob where it is.
// The scene calls it too, after a failed save has put the old volume back.
void SettingsMenu::showVolume(bool music) {
    const float level = volume(music);
    (music ? musicFill_ : soundFill_)->setPercent(level * kFullPercent);
    if (music) {
        engine::Audio::instance().setMusicVolume(level);
    } else {
        engine::Audio::instance().setEffectVolume(level);
    }
}

void SettingsMenu::open(const engine::Value& root) {
    nodes_.show();
    for (const FillPlace& fill : fillPlaces_) fill.bar->setPosition(fill.place);
    // Set after nodes_.show(), because the table holds only x 0 for the knobs; their real x comes
    // from the save.
    musicKnob_->setPosition(static_cast<float>(root[keys::kMusicPosition].asInt()), kMusicKnobY);
    soundKnob_->setPosition(static_cast<float>(root[keys::kSoundPosition].asInt()), kSoundKnobY);
}

void SettingsMenu::close() {
    nodes_.park();
    for (const FillPlace& fill : fillPlaces_) fill.bar->setPosition(parking::kNear);
}
