#pragma once

#include <functional>

namespace engine {
class Node;
}

// Screens told in taps: every finger lifted anywhere on the canvas calls `tapped`.
void onTapAnywhere(engine::Node& host, std::function<void()> tapped);
