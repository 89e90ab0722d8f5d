/*
 * Builds a single textured quad for the canvas: the area is carried into world space by the
 * transform, while the source rectangle stays in texture pixels.
 */
#include "engine/graphics/PictureDraw.h"

#include "engine/core/Node.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/Texture.h"

namespace engine {

void drawPictureOfNode(Canvas& canvas, const Node& node, const Transform& nodeToWorld,
                       const Texture& texture, const Rect& area, const Rect& source,
                       BlendFunc blend) {
    // A render target that has published nothing passes its 0 x 0 texture here.
    if (texture.pixelWidth() <= 0 || texture.pixelHeight() <= 0) return;
    TextureQuad quad;
    quad.destination = nodeToWorld.applyToRect(area);
    quad.source = source;
    quad.flipX = node.isFlippedX();
    quad.opacity = node.opacity();
    quad.tint = node.tint();
    quad.blend = blend;
    canvas.drawTexture(texture, quad);
}

}  // namespace engine
