#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/graphics/Texture.h"

namespace engine {

// A skeletal animation in the game's stand-in format, played by name.
//
// `<stem>.json`: {"skeleton": {"width": W, "height": H, "images": "<page>"}, "animations":
// {"<name>": {"duration": seconds}, ...}}; `<stem>.atlas`: the page picture's file name (relative
// to the atlas) on its first line, then "size: W,H". The node shows the page picture over its
// content size, W x H x the load scale, centred on its position (pivot (0.5, 0.5)) like any node
// without a stated pivot. Only track 0 plays. A file that cannot be read is logged: without the
// skeleton the node is empty (no size, no animations), without the atlas it draws nothing.
class SkeletonNode : public Node {
  public:
    using CompletionListener = std::function<void(const std::string& animation)>;

    static std::shared_ptr<SkeletonNode> create(const std::string& jsonPath,
                                                const std::string& atlasPath, float scale = 1.0f);

    bool init() override;

    bool hasAnimation(std::string_view name) const;
    // In the order of the skeleton file.
    std::vector<std::string> animationNames() const;
    // Plays `name` from its start, once or looped. An unknown name or another track is logged
    // and the current animation goes on; false then.
    bool setAnimation(int track, const std::string& name, bool loop);
    const std::string& currentAnimation() const { return current_; }
    // Seconds into the current loop (a finished single run stays at its duration).
    float animationTime() const { return time_; }
    bool isLooping() const { return loop_; }
    bool isAnimationComplete() const { return complete_; }
    // Called at the end of a single run and at the end of every loop.
    void setCompletionListener(CompletionListener listener) { onComplete_ = std::move(listener); }
    // Moves the animation on; the node does this itself every frame while it is on stage.
    void advance(float seconds);

    const std::string& jsonPath() const { return jsonPath_; }
    const std::shared_ptr<Texture>& pagePicture() const { return page_; }

    void draw(Canvas& canvas, const Transform& nodeToWorld) override;
    std::string shownPicture() const override { return page_ ? page_->path() : std::string(); }

  private:
    struct Animation {
        std::string name;
        float duration;
    };

    bool readSkeleton();
    void readAtlas();
    const Animation* findAnimation(std::string_view name) const;
    void keepClockRunning();

    std::string jsonPath_;
    std::string atlasPath_;
    float loadScale_ = 1.0f;
    Size skeletonSize_;
    std::vector<Animation> animations_;
    std::shared_ptr<Texture> page_;

    std::string current_;
    float duration_ = 0.0f;
    float time_ = 0.0f;
    bool loop_ = false;
    bool complete_ = false;
    unsigned changes_ = 0;
    CompletionListener onComplete_;
};

}  // namespace engine
