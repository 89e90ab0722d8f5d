#pragma once

#include <memory>

namespace engine {
class Node;
}

// The looping "action_loading" animation of every loading screen, at scale 1.
std::shared_ptr<engine::Node> makeLoadingAnimation();
