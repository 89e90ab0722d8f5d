#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/graphics/Sprite.h"

namespace engine {

// A bar that shows part of a sprite's picture by a percentage: the bar progress timer.
//
// Along each axis the visible part's share is 1 - rate + rate x percentage / 100 (the change rate
// (1, 0) grows along x only, (0, 1) along y only), placed around the midpoint (fractions of the
// picture) and pushed back inside the picture: midpoint (0, 0) with rate (1, 0) fills from the
// left, with rate (0, 1) from the bottom. Content size is the sprite's, pivot the centre; the bar's
// own opacity, colour and flip apply, with the sprite's blend.
class ProgressBar : public Node {
  public:
    enum class Type { Bar };

    static std::shared_ptr<ProgressBar> create(std::shared_ptr<Sprite> sprite);
    // Over a sprite of a picture through the texture cache.
    static std::shared_ptr<ProgressBar> create(const std::string& path);

    bool init() override;

    void setType(Type type) { type_ = type; }
    Type type() const { return type_; }
    void setMidpoint(Point midpoint) { midpoint_ = midpoint; }
    Point midpoint() const { return midpoint_; }
    void setGrowth(Point rate) { rate_ = rate; }
    Point growth() const { return rate_; }
    // Clamped to 0 .. 100 (not a number counts as 0).
    void setPercent(float percentage);
    float percent() const { return percentage_; }

    Sprite* sprite() const { return sprite_.get(); }
    // The visible part in fractions of the picture, origin lower-left.
    Rect visibleFraction() const;

    void draw(Canvas& canvas, const Transform& nodeToWorld) override;
    std::string shownPicture() const override;

  private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Point midpoint_{0.5f, 0.5f};
    Point rate_{1.0f, 1.0f};
    float percentage_ = 0.0f;
};

}  // namespace engine
