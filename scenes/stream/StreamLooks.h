#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/ui/Menu.h"
#include "ui/Layout.h"
#include "ui/TextStyle.h"

namespace engine {
class FrameAnimation;
class Node;
}  // namespace engine

// The looks the stream's panels share: their text styles, their looping frame animations and
// their buttons that call the scene.
namespace stream_looks {

inline constexpr float kFrameSeconds = 0.1f;
// The row tools' pop-up and the events' buttons wait here, nearer than the other parked pieces.
inline constexpr engine::Point kPopupAway{-2000, -2000};

text::Style blackText(float size);
text::Style outlined(const char* font, float size, engine::Colour outline, int width);
// The figures' look: the standard style with a glow.
text::Style figures(const char* font, float size);
text::Style wrapped(float size, float width);

// "<stem><i><ending>" for i from `first` to `last`.
std::vector<std::string> numbered(const std::string& stem, int first, int last,
                                  const std::string& ending);
void loopFrames(engine::Node& node, std::unique_ptr<engine::FrameAnimation> frames);

std::string decimal(long long value);

// A panel's button that calls what its scene gives: the row of the button, the call.
struct Tap {
    std::size_t row;
    engine::MenuItem::Callback call;
};

// Builds a panel's table into `scene`, the buttons of `taps` calling their calls.
template <class Panel, class Rows>
layout::Placed buildTapped(engine::Node& scene, Panel& panel, const Rows& rows,
                           std::vector<Tap> taps) {
    std::vector<layout::Element> elements;
    for (const layout::Row<Panel>& row : rows) elements.push_back(layout::bind(panel, row));
    for (Tap& tap : taps) elements[tap.row].onTap = std::move(tap.call);
    return layout::buildElements(scene, elements);
}

}  // namespace stream_looks
