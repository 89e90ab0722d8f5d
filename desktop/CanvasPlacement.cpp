/*
 * Fits the design canvas into an output, taking the placement from the director or computing it
 * for any output size.
 */
#include "desktop/CanvasPlacement.h"

#include <algorithm>

#include "engine/core/Director.h"

namespace desktop {

CanvasPlacement CanvasPlacement::of(const engine::Director& director) {
    return {director.frameSize(), director.frameScale(), director.canvasOffsetInFrame()};
}

CanvasPlacement CanvasPlacement::showAll(engine::Size output, engine::Size design) {
    if (design.width <= 0 || design.height <= 0) return {output, 1.0f, {0, 0}};
    // The tighter axis decides: a 100 x 200 design in 300 x 400 gets scale 2 and offset (50, 0).
    const float scale = std::min(output.width / design.width, output.height / design.height);
    return {
        output,
        scale,
        {(output.width - design.width * scale) / 2, (output.height - design.height * scale) / 2}};
}

}  // namespace desktop
