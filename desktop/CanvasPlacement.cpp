/*
 * Copies the director's frame size, scale and canvas offset, so a later frame change needs a new
 * placement.
 */
#include "desktop/CanvasPlacement.h"

#include "engine/core/Director.h"

namespace desktop {

CanvasPlacement CanvasPlacement::of(const engine::Director& director) {
    return {director.frameSize(), director.frameScale(), director.canvasOffsetInFrame()};
}

}  // namespace desktop
