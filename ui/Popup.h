#pragma once

#include <cstdint>

#include "ui/Layout.h"
#include "ui/Pictures.h"

// A pop-up: the dimmer, a panel picture, its buttons and its labels, built parked with the screen
// and moved on screen to open. The dimmer is only a picture and takes no touches, so the screen's
// own buttons beneath it stay active unless the scene disables them.
class Popup {
  public:
    static constexpr std::uint8_t kDimmerOpacity = 153;

    Popup() = default;
    // Builds the dimmer at `dimmerZ` and the rows into `host`, all parked. A row that gives no
    // parking place of its own waits at `parkedAt`, as the dimmer does; the buttons of a menu row
    // move with their menu.
    template <class Host, class Rows>
    Popup(Host& host, int dimmerZ, engine::Point parkedAt, const Rows& rows) {
        std::vector<layout::Element> elements{dimmerElement(dimmerZ, parkedAt)};
        for (const layout::Row<Host>& row : rows) elements.push_back(layout::bind(host, row));
        build(host, elements, parkedAt);
    }

    void open() { nodes_.show(); }
    void close() { nodes_.park(); }
    bool isOpen() const { return nodes_.isShown(); }

    // The dimmer first, then the rows in their order.
    const layout::Placed& nodes() const { return nodes_; }
    engine::Sprite* dimmer() const { return nodes_.picture(0); }

    // The full-canvas black picture at the dimmer's opacity, lower-left corner at (0, 0).
    static layout::Element dimmerElement(int z, engine::Point parkedAt);

  private:
    void build(engine::Node& host, std::vector<layout::Element>& elements, engine::Point parkedAt);

    layout::Placed nodes_;
};

// A dimmer standing alone, for screens that dim without a pop-up of the kit.
engine::Sprite* addDimmer(engine::Node& parent, int z);
