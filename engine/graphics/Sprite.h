#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/graphics/SpriteFrame.h"

namespace engine {

// A node that shows a picture, or a part of one, stretched over its content size; pivot at its
// centre. A sprite whose picture cannot be loaded is logged by the cache and shows an empty 0 x 0
// stand-in that remembers the path.
class Sprite : public Node {
  public:
    // Through the texture cache, decoding at once on a miss.
    static std::shared_ptr<Sprite> create(const std::string& path);
    static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> texture);
    static std::shared_ptr<Sprite> fromFrame(const SpriteFrame& frame);
    // A frame of a sheet already read into the sprite-frame cache; an unknown name is logged and
    // gives an empty sprite.
    static std::shared_ptr<Sprite> fromFrameName(const std::string& name);

    Sprite();
    bool init() override;

    // Shows the whole of another picture in the same rectangle: the content size is kept.
    void setTexture(std::shared_ptr<Texture> texture);
    // Shows a frame; the content size becomes the frame's size.
    void setFrame(const SpriteFrame& frame);
    SpriteFrame frame() const { return {texture_, rect_}; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // The asset path of the shown picture (empty for a picture made in memory).
    const std::string& texturePath() const;
    // The shown part of the picture, in texture pixels from its top-left corner.
    Rect textureRect() const { return rect_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc blendFunc() const { return blend_; }

    void draw(Canvas& canvas, const Transform& nodeToWorld) override;
    std::string shownPicture() const override { return texturePath(); }

  private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    BlendFunc blend_ = blend::kNormal;
};

}  // namespace engine
