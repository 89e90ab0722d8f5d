#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {
class Label;
class MenuItem;
}  // namespace engine

// Types a page of dialogue into a label glyph by glyph, and keeps the page's buttons shut until
// the whole text has had time to show. The page text and the typing counter belong to the host
// class (its class-wide `sText` and `num`), so the typewriter only refers to them.
class Typewriter {
  public:
    static constexpr float kGlyphInterval = 0.05f;
    static constexpr float kGateInterval = 0.05f;
    // The counter grows this much per second; one count lets three bytes of text through.
    static constexpr float kCountsPerSecond = 20.0f;
    static constexpr float kBytesPerCount = 3.0f;
    static constexpr const char* kGateKey = "longPress";

    Typewriter(engine::Node& host, std::string& text, float& counter);

    void setLabel(engine::Label* label) { label_ = label; }
    engine::Label* label() const { return label_; }
    // The buttons the gate enables, in the order it enables them.
    void setButtons(std::vector<engine::MenuItem*> buttons) { buttons_ = std::move(buttons); }

    // Starts typing the page text and, unless it already runs, the gate, which calls `gate` on
    // the host every kGateInterval seconds.
    void print(engine::Node::TimerCallback gate);
    // One run of the gate: opens the buttons once the counter has let the whole text through,
    // else counts on.
    void runGate(float elapsed);

  private:
    engine::Node& host_;
    std::string& text_;
    float& counter_;
    engine::Label* label_ = nullptr;
    std::vector<engine::MenuItem*> buttons_;
};
