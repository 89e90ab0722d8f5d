/*
 * Reveals a label's glyphs on a timer while a separate gate counts towards enabling the buttons.
 * The two are linked only by matching speeds, and print() leaves the shared counter as the host
 * set it.
 */
#include "ui/Typewriter.h"

#include "engine/actions/Actions.h"
#include "engine/graphics/Label.h"
#include "engine/ui/Menu.h"

Typewriter::Typewriter(engine::Node& host, std::string& text, float& counter)
    : host_(host), text_(text), counter_(counter) {}

void Typewriter::print(engine::Node::TimerCallback gate) {
    if (!host_.hasTimer(kGateKey)) host_.every(kGateInterval, kGateKey, std::move(gate));
    if (label_ == nullptr) return;
    label_->setText(text_);
    // All glyphs are hidden first, then glyph i appears after i * 0.05 seconds, so glyph 20 comes
    // at 1 second.
    for (int i = 0; engine::Node* glyph = label_->letter(i); ++i) glyph->setVisible(false);
    for (int i = 0; engine::Node* glyph = label_->letter(i); ++i) {
        glyph->run(engine::sequence(engine::delay(static_cast<float>(i) * kGlyphInterval),
                                    engine::show()));
    }
}

void Typewriter::runGate(float elapsed) {
    // Compared before counting on, so an empty page opens at the first run.
    if (counter_ * kBytesPerCount >= static_cast<float>(text_.size())) {
        host_.stopTimer(kGateKey);
        for (engine::MenuItem* button : buttons_) button->setEnabled(true);
        return;
    }
    counter_ += kCountsPerSecond * elapsed;
}
