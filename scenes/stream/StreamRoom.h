#pragma once

#include <array>

#include "engine/core/Geometry.h"
#include "engine/data/Value.h"
#include "scenes/stream/CommentRows.h"
#include "scenes/stream/GiftEffects.h"

namespace engine {
class Node;
class SkeletonNode;
}  // namespace engine

// The room the streamer sits in: the wall of the hour, the furniture and the equipment in use,
// the flames of a fire-charged stream, the boom over the table, and the gifts that cross it: the
// full-screen gift effects and the gift bars.
class StreamRoom {
  public:
    // One flame over the table for a fire charge of 1, two for more; none for 0.
    void buildFlames(engine::Node& scene, engine::Size screen, int fire);
    void buildWall(engine::Node& scene, int hour);
    void build(engine::Node& scene, engine::Size screen, const engine::Value& root,
               const engine::Value& slot);

    // The gift effects' step: the effect on screen goes away, the next one starts with its sound.
    void showGiftEffect(const stream::GiftEffects::Step& step);
    // A gift's bar crosses the screen from the right at the row's height, and goes.
    void showGiftBar(const stream::ActionResult& gift);

  private:
    engine::Node* scene_ = nullptr;
    engine::Size screen_;
    std::array<engine::SkeletonNode*, 5> giftEffects_{};
};
