#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Node;

// Questions scripts and tests ask of what is on screen.

// Every node under `root` (itself included) in drawing order, bottom-most first.
std::vector<Node*> nodesInDrawingOrder(Node& root);
// Whether the player can see the node: on the canvas, visible with its ancestors, not fully
// transparent.
bool isSeen(const Node& node);
// The nodes under `root` showing exactly `text` that the player can see, bottom-most first.
std::vector<Node*> seenNodesWithText(Node& root, std::string_view text);
// Every text the player can see under `root`, bottom-most first.
std::vector<std::string> seenTexts(Node& root);
// The nearest node from `node` upward whose class name ends with `suffix` (e.g. "MenuItem").
Node* ancestorOfType(Node& node, std::string_view suffix);

}  // namespace engine
