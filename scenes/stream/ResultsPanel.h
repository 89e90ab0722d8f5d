#pragma once

#include "engine/core/Geometry.h"
#include "engine/data/Value.h"
#include "engine/ui/Menu.h"
#include "scenes/stream/StreamState.h"
#include "ui/Layout.h"
#include "ui/Toast.h"

namespace engine {
class Node;
}

// The results over the ended stream: the gifts of each kind, the gift value, the share and the
// income, the streamed item with its proficiency bar, and the "提 现" button; under it the way
// home, shown with a toast once a write-back has failed. Built when the stream ends.
class ResultsPanel {
  public:
    struct Taps {
        engine::MenuItem::Callback cashOut;
        engine::MenuItem::Callback home;
    };

    void build(engine::Node& scene, engine::Size screen, const engine::Value& slot,
               const stream::StreamState& state, Taps taps);
    // The outcome could not be saved: the toast says so and the way home comes up.
    void showNotSaved(engine::Size screen);

  private:
    void buildWayHome(engine::Node& scene, engine::Size screen, engine::MenuItem::Callback home);

    layout::Placed wayHome_;
    Toast notSaved_;
};
