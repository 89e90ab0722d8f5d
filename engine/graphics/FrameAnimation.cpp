/*
 * Turns elapsed time into a frame index and puts that frame on a Sprite. The two factories collect
 * frames through the caches, drop those they cannot get, and hand the rest to the constructor,
 * which fixes the total duration. start() has to run before update(): it saves the frame to
 * restore and shows frame 0, after which update() calls show() when the index changes.
 */
#include "engine/graphics/FrameAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"

namespace engine {

namespace {
// Frame times are sums of frame intervals; this keeps 0.4 s from reading as 0.39999.
constexpr float kTimeTolerance = 1e-4f;
}  // namespace

// The base is initialised before frames_, so frames.size() is read while the vector is still full.
// Four frames at 0.1 s last 0.4 s.
FrameAnimation::FrameAnimation(std::vector<SpriteFrame> frames, float delayPerFrame,
                               bool restoreOriginalFrame)
    : IntervalAction(delayPerFrame * static_cast<float>(frames.size())),
      frames_(std::move(frames)),
      delay_(delayPerFrame),
      restore_(restoreOriginalFrame) {}

std::unique_ptr<FrameAnimation> FrameAnimation::fromSheetFrames(
    const std::vector<std::string>& names, float delayPerFrame, bool restoreOriginalFrame) {
    std::vector<SpriteFrame> frames;
    for (const auto& name : names) {
        if (auto frame = SpriteFrameCache::instance().frame(name)) {
            frames.push_back(std::move(*frame));
        } else {
            log("frame animation: no sprite frame %s", name.c_str());
        }
    }
    // Names left out above shorten the animation instead of leaving a gap: three found out of four
    // at 0.1 s run for 0.3 s.
    return std::make_unique<FrameAnimation>(std::move(frames), delayPerFrame, restoreOriginalFrame);
}

std::unique_ptr<FrameAnimation> FrameAnimation::fromPictureFiles(
    const std::vector<std::string>& paths, float delayPerFrame, bool restoreOriginalFrame) {
    std::vector<SpriteFrame> frames;
    for (const auto& path : paths) {
        if (auto texture = TextureCache::instance().load(path)) {
            frames.push_back(SpriteFrame::wholeOf(std::move(texture)));
        }
    }
    return std::make_unique<FrameAnimation>(std::move(frames), delayPerFrame, restoreOriginalFrame);
}

void FrameAnimation::start(Node* target) {
    IntervalAction::start(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    original_ = sprite != nullptr ? sprite->frame() : SpriteFrame{};
    if (!frames_.empty()) show(0);
}

void FrameAnimation::update(float t) {
    if (frames_.empty()) return;
    if (t >= 1.0f && restore_) {
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFrame(original_);
        return;
    }
    const float elapsed = t * duration();
    // With four frames at 0.1 s, t = 0.75 gives 0.3 s and index 3. A zero delay skips the division
    // and goes straight to the last frame.
    const auto reached = static_cast<std::size_t>(
        delay_ > 0.0f ? std::floor(elapsed / delay_ + kTimeTolerance) : frames_.size());
    // At t = 1 the division gives the frame count, one past the end.
    const std::size_t index = std::min(reached, frames_.size() - 1);
    if (index != shown_) show(index);
}

void FrameAnimation::show(std::size_t index) {
    shown_ = index;
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFrame(frames_[index]);
}

std::unique_ptr<Action> FrameAnimation::clone() const {
    return std::make_unique<FrameAnimation>(frames_, delay_, restore_);
}

}  // namespace engine
