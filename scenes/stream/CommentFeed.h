#pragma once

#include <array>

#include "engine/data/Value.h"
#include "scenes/stream/CommentRowNodes.h"
#include "scenes/stream/CommentRows.h"
#include "scenes/stream/RowTools.h"
#include "scenes/stream/StreamSetup.h"

namespace engine {
class Node;
}

// The ten bullet-comment rows that rise through the stream: each row's model and the nodes that
// show it, the highlight of the selected row and the tools' marks on the rows.
class CommentFeed {
  public:
    // The rows in their starting places, showing fans of `pool` (haters of the haters' pool).
    void build(engine::Node& scene, const std::array<stream::RowDraw, stream::kRowCount>& draws,
               const engine::Value& slot, int pool);

    // The row whose sprite is `target`, -1 for none.
    int rowOf(const engine::Node* target) const;
    // Only `row` is highlighted.
    void highlight(int row);
    void unhighlight(int row);

    // Every row starts its move one place up.
    void lift();
    // `row` shows another fan from the bottom place.
    void refill(int row, const engine::Value& slot, int pool, int talk);
    // The row sprites carry their rows' tags again.
    void showTags();
    // A tool used on its row, and on the row talent 18 marked too.
    void showToolUse(stream::Tool tool, const stream::ToolUse& use);

    std::array<stream::CommentRow, stream::kRowCount>& rows() { return rows_; }
    const std::array<stream::CommentRow, stream::kRowCount>& rows() const { return rows_; }
    const std::array<CommentRowNodes, stream::kRowCount>& nodes() const { return nodes_; }

  private:
    const engine::Value& fanOf(const engine::Value& slot, int pool, int row) const;

    std::array<stream::CommentRow, stream::kRowCount> rows_{};
    std::array<CommentRowNodes, stream::kRowCount> nodes_{};
};
