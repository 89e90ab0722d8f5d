/*
 * Turns a pop-up's elements into parked nodes, built in one call with the dimmer first, so that
 * opening and closing only move them.
 */
#include "ui/Popup.h"

layout::Element Popup::dimmerElement(int z, engine::Point parkedAt) {
    layout::Element dimmer;
    dimmer.kind = layout::Kind::Picture;
    dimmer.source = pictures::kBlack;
    dimmer.place = {0, 0};
    dimmer.pivot = layout::kLowerLeft;
    dimmer.z = z;
    dimmer.parked = layout::parkAt(parkedAt);
    dimmer.opacity = kDimmerOpacity;
    return dimmer;
}

void Popup::build(engine::Node& host, std::vector<layout::Element>& elements,
                  engine::Point parkedAt) {
    // Stays true once a menu row is met, because later buttons go into the latest menu. Parking
    // such a button as well would shift it a second time inside its already moved menu.
    bool inMenu = false;
    for (layout::Element& element : elements) {
        if (element.kind == layout::Kind::Menu) inMenu = true;
        // A button of a menu row moves with its menu.
        const bool movesWithMenu = inMenu && element.kind == layout::Kind::Button;
        if (element.parked.rule == layout::Parking::Rule::Stays && !movesWithMenu) {
            element.parked = layout::parkAt(parkedAt);
        }
        element.startsParked = true;
    }
    nodes_ = layout::buildElements(host, elements);
}

engine::Sprite* addDimmer(engine::Node& parent, int z) {
    // startsParked stays false here, so this dimmer shows at once.
    const layout::Element dimmer = Popup::dimmerElement(z, {0, 0});
    return layout::buildElements(parent, {&dimmer, 1}).picture(0);
}
