/*
 * Records a frame's drawing calls as comparable entries and, beside them, gathers the textures the
 * window's canvas would have to upload first.
 */
#include "desktop/FrameDigest.h"

#include "desktop/SdlCanvas.h"
#include "engine/graphics/Texture.h"

namespace desktop {

void FrameDigest::drawTexture(const engine::Texture& texture, const engine::TextureQuad& quad) {
    draws_.push_back({texture.id(),
                      quad.destination,
                      quad.source,
                      quad.flipX,
                      quad.opacity,
                      quad.tint,
                      quad.blend,
                      {}});
    // What the window's canvas passes over uploads nothing.
    if (quad.opacity == 0 || quad.source.size.width <= 0 || quad.source.size.height <= 0) return;
    // The id enters the set only when the window lacks the texture. A second draw of the same id
    // fails to insert, so its bytes are counted once.
    if (window_.holds(texture) || !counted_.insert(texture.id()).second) return;
    toUpload_.push_back(&texture);
    bytesToUpload_ += window_.bytesLeftToUpload(texture);
}

void FrameDigest::fillRect(const engine::Rect& destination, engine::Colour color) {
    draws_.push_back({0, destination, {}, false, 0, {}, {}, color});
}

}  // namespace desktop
