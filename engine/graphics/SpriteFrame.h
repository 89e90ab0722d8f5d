#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/graphics/Texture.h"

namespace engine {

// A part of a picture that a sprite can show: a frame of a sprite sheet, or a whole picture.
// `rect` is in texture pixels with its origin at the picture's top-left corner.
struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    Rect rect;

    static SpriteFrame wholeOf(std::shared_ptr<Texture> texture) {
        Rect whole{{0, 0}, texture ? texture->size() : Size{}};
        return {std::move(texture), whole};
    }
    bool isValid() const { return texture != nullptr; }
};

}  // namespace engine
