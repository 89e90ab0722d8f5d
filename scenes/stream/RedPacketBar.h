#pragma once

#include "engine/core/Geometry.h"
#include "engine/ui/Menu.h"
#include "scenes/stream/RedPackets.h"
#include "ui/Layout.h"

namespace engine {
class Node;
}

// The red packets at the top right: the toggle, the panel it opens with the small and the big
// packet and their prices, and the coins a sent packet rains. The toggle and the packets share
// the stream's one menu with the back button, so the bar builds that menu and shuts it at the end.
class RedPacketBar {
  public:
    struct Taps {
        engine::MenuItem::Callback toggle;
        engine::MenuItem::Callback smallPacket;
        engine::MenuItem::Callback bigPacket;
        engine::MenuItem::Callback back;
    };

    void buildMenu(engine::Node& scene, engine::Size screen, Taps taps);
    // The panel behind the packets, with their prices; parked.
    void buildPanel(engine::Node& scene, engine::Size screen);

    void show(bool open);
    // The menu and all its buttons take no more taps.
    void disable();
    void rainCoins(stream::Packet packet);

  private:
    engine::Node* scene_ = nullptr;
    engine::Size screen_;
    layout::Placed menu_;
    layout::Placed panel_;
};
