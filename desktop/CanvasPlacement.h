#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Director;
}

namespace desktop {

// Where the design canvas lands in an output of pixels (a window's drawable area or a picture):
// uniform scale, lower-left offset, output origin at the top-left with y down.
struct CanvasPlacement {
    engine::Size output;
    float scale = 1.0f;
    engine::Point offset;

    // The director's show-all placement in its surface's frame.
    static CanvasPlacement of(const engine::Director& director);
    // The same placement in an output of another size (a screenshot's).
    static CanvasPlacement showAll(engine::Size output, engine::Size design);

    engine::Point designToOutput(engine::Point design) const {
        return {offset.x + design.x * scale, output.height - (offset.y + design.y * scale)};
    }
    // A design rectangle as an output rectangle: top-left corner and size.
    engine::Rect rectToOutput(const engine::Rect& design) const {
        const engine::Point topLeft = designToOutput({design.minX(), design.maxY()});
        return {topLeft, {design.size.width * scale, design.size.height * scale}};
    }
    // The canvas itself in the output; everything outside it is the black bars.
    engine::Rect canvasInOutput(engine::Size design) const {
        return rectToOutput({{0, 0}, design});
    }
};

}  // namespace desktop
