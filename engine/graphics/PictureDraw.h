#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class Canvas;
class Node;
class Texture;

// Draws `source` of a picture (texture pixels from its top-left) into the node-space rectangle
// `area` of `node`, with the node's opacity, colour and horizontal flip. Nothing for an empty
// picture.
void drawPictureOfNode(Canvas& canvas, const Node& node, const Transform& nodeToWorld,
                       const Texture& texture, const Rect& area, const Rect& source,
                       BlendFunc blend);

}  // namespace engine
