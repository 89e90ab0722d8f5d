#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

// Seen labels that a picture drawn after them hides: a picture whose own pixel, with its opacity,
// is at least four-fifths opaque over the label's centre or one of its corners (a pop-up's dimmer,
// at three-fifths, leaves what is under it readable). Each finding reads
// "label text <- picture path at (x, y)". Labels drawn before `from` (when given) are not looked
// at: a pop-up may cover the screen under it. Labels at a negative depth lie under the screen on
// purpose (the loading figure, which the screen is built over).
std::vector<std::string> coveredLabels(engine::Node& root, const engine::Node* from = nullptr);

// The same findings, each with the label it is about.
struct CoveredLabel {
    const engine::Node* label;
    std::string finding;
};
std::vector<CoveredLabel> findCoveredLabels(engine::Node& root, const engine::Node* from = nullptr);
