/*
 * Shows short messages by running one action sequence on a panel and its label alike. The
 * constructor parks both transparent, show() changes the text and calls flash() for each, and
 * flash() restarts the sequence.
 */
#include "ui/Toast.h"

#include "engine/actions/Actions.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"

namespace {

constexpr engine::Point kCentre{0.5f, 0.5f};

std::unique_ptr<engine::Action> toastRun(engine::Point place, float hold, engine::Point parkedAt) {
    // With the default hold a run lasts 0.2 + 1.0 + 0.2 = 1.4 seconds; the two jumps add none.
    return engine::sequence(engine::place(place), engine::fadeIn(Toast::kFadeIn),
                            engine::delay(hold), engine::fadeOut(Toast::kFadeOut),
                            engine::place(parkedAt));
}

}  // namespace

Toast::Toast(engine::Node& parent, const Look& look) {
    auto panel = engine::Sprite::create(look.panelPicture);
    auto label = text::makeLabel(look.initialText, look.text);
    // Checked before either node is added, so a failure leaves nothing in `parent` and both
    // pointers null, which turns show() into a no-op.
    if (!panel || !label) return;
    for (engine::Node* node :
         {static_cast<engine::Node*>(panel.get()), static_cast<engine::Node*>(label.get())}) {
        node->setPivot(kCentre);
        node->setPosition(look.parkedAt);
        node->setOpacity(0);
    }
    panel_ = parent.add(std::move(panel), look.z);
    label_ = parent.add(std::move(label), look.labelZ.value_or(look.z));
}

void Toast::show(const std::string& message, engine::Point place, float hold) {
    if (panel_ == nullptr || label_ == nullptr) return;
    label_->setText(message);
    for (engine::Node* node :
         {static_cast<engine::Node*>(panel_), static_cast<engine::Node*>(label_)}) {
        flash(*node, place, hold, parking::kFar);
    }
}

void Toast::flash(engine::Node& node, engine::Point place, float hold, engine::Point parkedAt) {
    // Otherwise the earlier run's fade-out and parking would cut into the new one.
    node.stopActions();
    node.setOpacity(0);
    node.run(toastRun(place, hold, parkedAt));
}
