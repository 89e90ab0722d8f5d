#pragma once

#include "scenes/stream/RowTools.h"
#include "scenes/stream/StreamState.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// The fan counts at the left: passers-by, loyal fans and haters of the running stream, and the
// "+10%" and "-10%" that drift away beside them.
class FanCounts {
  public:
    void build(engine::Node& scene, const stream::StreamState& state);
    void show(const stream::StreamState& state);
    // A hater's row has grown the haters.
    void showHaterGrowth();
    // A tool took a tenth of the loyal fans or of the haters.
    void showMinus(stream::ToolUse::Minus minus);

  private:
    engine::Node* scene_ = nullptr;
    engine::Label* passers_ = nullptr;
    engine::Label* loyal_ = nullptr;
    engine::Label* haters_ = nullptr;
};
