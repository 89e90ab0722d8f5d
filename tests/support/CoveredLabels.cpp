/*
 * Looks for labels that the player should be able to read but that a later picture hides. The
 * scene is flattened into drawing order, and each seen label is sampled at five points against the
 * sprites that come after it. A sprite counts by the alpha of its texture at that point, not by
 * its box, so transparent parts hide nothing.
 */
#include "tests/support/CoveredLabels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/SceneQueries.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

namespace {

constexpr int kNearlyOpaque = 204;
// The corners are looked at this far inside the label's box, so a picture that only touches the
// box does not count.
constexpr float kInset = 2.0f;

// The sprite's own alpha at a world point, with its opacity; 0 outside it.
int alphaAt(const engine::Sprite& sprite, engine::Point world) {
    const auto& texture = sprite.texture();
    const engine::Size size = sprite.size();
    // Besides a missing texture, this keeps the divisions by the sprite's size below from dividing
    // by zero.
    if (!texture || texture->pixelWidth() <= 0 || size.width <= 0 || size.height <= 0) return 0;
    // Going back into the sprite's own space lets the plain box test below hold for moved, scaled
    // or turned sprites too.
    const engine::Point local = sprite.worldTransform().applyInverse(world);
    if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height) return 0;
    float across = local.x / size.width;
    if (sprite.isFlippedX()) across = 1.0f - across;
    const engine::Rect source = sprite.textureRect();
    const int x = std::clamp(static_cast<int>(source.origin.x + across * source.size.width), 0,
                             texture->pixelWidth() - 1);
    // Local y grows upwards while picture rows count downwards, hence 1 - y. At local y 0 in a
    // full 50-row picture this gives row 50, which the clamp brings back to 49.
    const int y = std::clamp(
        static_cast<int>(source.origin.y + (1.0f - local.y / size.height) * source.size.height), 0,
        texture->pixelHeight() - 1);
    // Multiplying before dividing keeps the precision: a solid pixel at opacity 204 gives exactly
    // 204 and counts as covering, at 203 it does not.
    return texture->pixelAt(x, y).a * sprite.opacity() / 255;
}

std::array<engine::Point, 5> lookedAt(const engine::Rect& box) {
    const float left = box.minX() + kInset;
    const float right = box.maxX() - kInset;
    const float bottom = box.minY() + kInset;
    const float top = box.maxY() - kInset;
    return {box.centre(), engine::Point{left, bottom}, engine::Point{right, bottom},
            engine::Point{left, top}, engine::Point{right, top}};
}

}  // namespace

std::vector<std::string> coveredLabels(engine::Node& root, const engine::Node* from) {
    std::vector<std::string> findings;
    for (const CoveredLabel& covered : findCoveredLabels(root, from)) {
        findings.push_back(covered.finding);
    }
    return findings;
}

std::vector<CoveredLabel> findCoveredLabels(engine::Node& root, const engine::Node* from) {
    const std::vector<engine::Node*> order = engine::nodesInDrawingOrder(root);
    auto first = order.begin();
    // When `from` is not under `root` the search ends at order.end(), so nothing is looked at and
    // the result is empty.
    if (from != nullptr) first = std::find(order.begin(), order.end(), from);
    std::vector<CoveredLabel> found;
    for (auto label = first; label != order.end(); ++label) {
        const auto* text = dynamic_cast<const engine::Label*>(*label);
        if (text == nullptr || text->text().empty() || !engine::isSeen(*text)) continue;
        if (text->z() < 0) continue;
        for (const engine::Point point : lookedAt(text->worldBounds())) {
            // Only nodes later in the order can lie on top, so the scan starts just after the
            // label.
            for (auto over = label + 1; over != order.end(); ++over) {
                const auto* picture = dynamic_cast<const engine::Sprite*>(*over);
                if (picture == nullptr || !engine::isSeen(*picture)) continue;
                if (alphaAt(*picture, point) < kNearlyOpaque) continue;
                found.push_back({text, text->text() + " <- " + picture->texturePath() + " at (" +
                                           std::to_string(std::lround(point.x)) + ", " +
                                           std::to_string(std::lround(point.y)) + ")"});
                // One finding per point is enough, naming the earliest covering picture drawn
                // after the label; a label hidden at all five points still gives five findings.
                break;
            }
        }
    }
    return found;
}
