#include "engine/core/NodeRetirement.h"

#include <vector>

#include "engine/core/Node.h"

namespace engine {

namespace {
std::vector<std::shared_ptr<Node>>& retired() {
    static std::vector<std::shared_ptr<Node>> nodes;
    return nodes;
}
}  // namespace

void retireNode(std::shared_ptr<Node> node) {
    retired().push_back(std::move(node));
}

void releaseRetiredNodes() {
    // Destroying a node may retire more nodes (its destructor's work): repeat until none are left.
    while (!retired().empty()) {
        auto batch = std::move(retired());
        retired().clear();
        batch.clear();
    }
}

}  // namespace engine
