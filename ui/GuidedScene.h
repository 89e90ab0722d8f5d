#pragma once

#include <string>

#include "engine/graphics/RenderTarget.h"
#include "ui/FramedScene.h"
#include "ui/HighlightOverlay.h"
#include "ui/Typewriter.h"

// A framed scene that guides the player: it types pages of dialogue with the typewriter and dims
// all but one rectangle of the screen. Each guided scene class keeps its own class-wide page text
// (`sText`), typing counter (`num`) and page count (`click`).
template <class Derived>
class GuidedScene : public Framed<Derived> {
  public:
    static inline int click = 0;
    static inline float num = 0;
    static inline std::string sText;

    static void resetStatics() {
        Framed<Derived>::resetStatics();
        click = 0;
        num = 0;
        sText.clear();
    }

    // Types `sText` into the dialogue label and starts the gate.
    void printText() {
        typewriter_.print([this](float elapsed) { longPress(elapsed); });
    }
    // The gate: opens the page's buttons once the text has had time to show.
    void longPress(float elapsed) { typewriter_.runGate(elapsed); }
    // Redraws the overlay so that only `rect` is clear.
    void setHighlightRect(engine::Rect rect) {
        if (overlay_ != nullptr) highlight::setHighlightRect(*overlay_, rect);
    }

  protected:
    Typewriter typewriter_{*this, sText, num};
    engine::RenderTarget* overlay_ = nullptr;
};
