#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/data/Value.h"
#include "engine/ui/Menu.h"
#include "ui/Layout.h"

namespace engine {
class Node;
}

// The random event's pages over a dimmed stream: the event with its picture, its text and its
// two choices, then the chosen result with its confirm button. Built parked; the tick that brings
// the event shows it.
class EventPage {
  public:
    struct Taps {
        engine::MenuItem::Callback firstChoice;
        engine::MenuItem::Callback secondChoice;
        engine::MenuItem::Callback confirm;
    };

    void build(engine::Node& scene, engine::Size screen, const engine::Value& event, Taps taps);

    void show();
    // The event page goes; the result page shows `text`. The dimmer stays until the confirm.
    void showResult(const std::string& text);
    void closeResult();

    bool isShown() const { return page_.isShown(); }
    const layout::Placed& page() const { return page_; }
    const layout::Placed& result() const { return result_; }
    const engine::Node* dimmer() const { return dimmer_.node(0); }

  private:
    layout::Placed page_;
    layout::Placed dimmer_;
    layout::Placed result_;
};
