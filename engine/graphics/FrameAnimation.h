#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/graphics/SpriteFrame.h"

namespace engine {

// Shows frames one after another on a sprite, `delayPerFrame` seconds each: frame i from
// i x delay on; the first frame at once when the action starts. When it ends the sprite keeps the
// last frame, or gets back the frame it had before when `restoreOriginalFrame`. On a node that
// is not a sprite it only waits.
class FrameAnimation : public IntervalAction {
  public:
    FrameAnimation(std::vector<SpriteFrame> frames, float delayPerFrame,
                   bool restoreOriginalFrame = false);

    // Frames by name from the sprite-frame cache; unknown names are logged and left out.
    static std::unique_ptr<FrameAnimation> fromSheetFrames(const std::vector<std::string>& names,
                                                           float delayPerFrame,
                                                           bool restoreOriginalFrame = false);
    // Whole pictures through the texture cache; pictures that cannot be loaded are left out.
    static std::unique_ptr<FrameAnimation> fromPictureFiles(const std::vector<std::string>& paths,
                                                            float delayPerFrame,
                                                            bool restoreOriginalFrame = false);

    void start(Node* target) override;
    std::unique_ptr<Action> clone() const override;
    std::size_t frameCount() const { return frames_.size(); }

  protected:
    void update(float t) override;

  private:
    void show(std::size_t index);

    std::vector<SpriteFrame> frames_;
    float delay_;
    bool restore_;
    SpriteFrame original_;
    std::size_t shown_ = 0;
};

}  // namespace engine
