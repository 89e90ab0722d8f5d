#pragma once

#include "engine/ui/Menu.h"
#include "scenes/stream/RowTools.h"
#include "scenes/stream/StreamState.h"
#include "ui/Layout.h"

namespace engine {
class Node;
}

// The row tools' pop-up beside the comments: the mute, double-gift, sure-gift and quarrel
// buttons with their animations and the allowance left of each, and the close button. Built
// parked; a tap on a fan's or a hater's row opens it.
class CommentTools {
  public:
    struct Taps {
        engine::MenuItem::Callback mute;
        engine::MenuItem::Callback close;
        engine::MenuItem::Callback doubleGift;
        engine::MenuItem::Callback sureGift;
        engine::MenuItem::Callback quarrel;
    };

    void build(engine::Node& scene, const stream::StreamState& state, Taps taps);

    // The sure-gift animation stands a little further left for a hater's row.
    void open(bool forHater);
    void close();
    // The comment step puts the panel away with the rest, farther than a tool does.
    void putAway();
    void showAllowance(stream::Tool tool, long long left);

    bool isShown() const { return pieces_.isShown(); }
    const layout::Placed& pieces() const { return pieces_; }

  private:
    layout::Placed pieces_;
};
