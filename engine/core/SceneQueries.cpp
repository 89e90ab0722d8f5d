/*
 * Answers questions about a node tree by flattening it into drawing order and filtering the result
 * by text and visibility. The node pointers returned are borrowed and keep nothing alive, so they
 * are for use before the tree changes.
 */
#include "engine/core/SceneQueries.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace engine {

namespace {

void collect(Node& node, std::vector<Node*>& out) {
    const auto& children = node.children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->z() < 0; ++i) collect(*children[i], out);
    out.push_back(&node);
    for (; i < children.size(); ++i) collect(*children[i], out);
}

bool overlapsCanvas(const Rect& r) {
    const Size canvas = Director::instance().visibleSize();
    // Touching an edge of the canvas counts as overlapping, and a node of zero size inside it does
    // too.
    return r.maxX() >= 0 && r.maxY() >= 0 && r.minX() <= canvas.width && r.minY() <= canvas.height;
}

}  // namespace

std::vector<Node*> nodesInDrawingOrder(Node& root) {
    std::vector<Node*> nodes;
    collect(root, nodes);
    return nodes;
}

bool isSeen(const Node& node) {
    return node.isShown() && node.opacity() > 0 && overlapsCanvas(node.worldBounds());
}

std::vector<Node*> seenNodesWithText(Node& root, std::string_view text) {
    std::vector<Node*> found;
    for (Node* node : nodesInDrawingOrder(root)) {
        if (node->shownText() == text && isSeen(*node)) found.push_back(node);
    }
    return found;
}

std::vector<std::string> seenTexts(Node& root) {
    std::vector<std::string> texts;
    for (Node* node : nodesInDrawingOrder(root)) {
        std::string text = node->shownText();
        if (!text.empty() && isSeen(*node)) texts.push_back(std::move(text));
    }
    return texts;
}

Node* ancestorOfType(Node& node, std::string_view suffix) {
    // Begins with the node itself, so a node whose own class matches is returned before its
    // ancestors.
    for (Node* n = &node; n != nullptr; n = n->parent()) {
        if (n->typeName().ends_with(suffix)) return n;
    }
    return nullptr;
}

}  // namespace engine
