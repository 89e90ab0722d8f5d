#pragma once

#include <memory>

namespace engine {

class Node;

// Nodes removed from the tree are kept alive until the end of the frame, so that a node whose own
// callback removes it is not destroyed while that callback runs.
void retireNode(std::shared_ptr<Node> node);
void releaseRetiredNodes();

}  // namespace engine
