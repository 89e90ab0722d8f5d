/*
 * Keeps two parallel arrays, the row models and the nodes that draw them, where the same index
 * means the same row. build() must run first, since the other methods use the nodes it creates.
 * The models are changed from outside through rows(), so refill() and showTags() are called after
 * such a change to bring the nodes in line with it.
 */
#include "scenes/stream/CommentFeed.h"

#include "engine/graphics/SkeletonNode.h"
#include "engine/graphics/Sprite.h"
#include "scenes/stream/StreamSlot.h"

namespace {

std::size_t at(int row) {
    return static_cast<std::size_t>(row);
}

}  // namespace

void CommentFeed::build(engine::Node& scene,
                        const std::array<stream::RowDraw, stream::kRowCount>& draws,
                        const engine::Value& slot, int pool) {
    // The models come first because fanOf() reads them to find the fan each row shows.
    rows_ = stream::startingRows(draws);
    for (int r = 0; r < stream::kRowCount; ++r) {
        nodes_[at(r)] =
            CommentRowNodes::build(scene, rows_[at(r)], fanOf(slot, pool, r), draws[at(r)].talk);
    }
}

const engine::Value& CommentFeed::fanOf(const engine::Value& slot, int pool, int row) const {
    // fanIndex counts within the row's own pool, so a hater's index must be looked up among the
    // haters and not in the given pool.
    const stream::CommentRow& model = rows_[at(row)];
    return stream::fanRecord(slot, model.hater ? stream::kHaterPool : pool, model.fanIndex);
}

int CommentFeed::rowOf(const engine::Node* target) const {
    for (std::size_t r = 0; r < nodes_.size(); ++r) {
        if (nodes_[r].sprite == target) return static_cast<int>(r);
    }
    // Check for -1 before passing the result on: at() would turn it into a huge index.
    return -1;
}

void CommentFeed::highlight(int row) {
    for (CommentRowNodes& nodes : nodes_) nodes.highlight->setOpacity(0);
    nodes_[at(row)].highlight->setOpacity(255);
}

void CommentFeed::unhighlight(int row) {
    nodes_[at(row)].highlight->setOpacity(0);
}

void CommentFeed::lift() {
    for (CommentRowNodes& nodes : nodes_) nodes.liftOnePlace();
}

void CommentFeed::refill(int row, const engine::Value& slot, int pool, int talk) {
    nodes_[at(row)].refill(rows_[at(row)], fanOf(slot, pool, row), talk);
}

void CommentFeed::showTags() {
    for (std::size_t r = 0; r < rows_.size(); ++r) nodes_[r].sprite->setTag(rows_[r].tag);
}

void CommentFeed::showToolUse(stream::Tool tool, const stream::ToolUse& use) {
    const CommentRowNodes& nodes = nodes_[at(use.row)];
    engine::SkeletonNode* animation = nodes.animationOf(tool);
    animation->setOpacity(255);
    nodes.highlight->setOpacity(0);
    // An empty name starts no animation, and a negative markedRow below means that no second row
    // was marked.
    if (use.animation[0] != '\0') animation->setAnimation(0, use.animation, false);
    if (use.markedRow >= 0) {
        const CommentRowNodes& marked = nodes_[at(use.markedRow)];
        marked.sureGift->setOpacity(255);
        marked.highlight->setOpacity(0);
        marked.sureGift->setAnimation(0, "succeed", false);
    }
    // Tags live in the models, so they are copied to the sprites once more after a tool use.
    showTags();
}
