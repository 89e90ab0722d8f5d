/*
 * Adds a touch listener to a node that claims every touch it is offered and calls back when the
 * touch ends.
 */
#include "ui/TapAnywhere.h"

#include "engine/core/Node.h"
#include "engine/input/Touch.h"

void onTapAnywhere(engine::Node& host, std::function<void()> tapped) {
    auto listener = engine::TouchListener::create();
    // Returning true claims the touch; without that, onEnded would not follow.
    listener->onBegan = [](const engine::Touch&, engine::TouchEvent&) { return true; };
    listener->onEnded = [tapped = std::move(tapped)](const engine::Touch&, engine::TouchEvent&) {
        tapped();
    };
    host.addTouchListener(std::move(listener));
}
