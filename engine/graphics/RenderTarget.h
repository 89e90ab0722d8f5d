#pragma once

#include <memory>
#include <optional>

#include "engine/core/Node.h"
#include "engine/graphics/SoftwareCanvas.h"

namespace engine {

// A picture the game draws into (RGBA8888), shown like a sprite: its content size is the target's
// size and its pivot the centre. Draw with `begin()`, `visit(node)` for nodes that are not in the
// scene (their positions in the target's own points, origin lower-left), then `end()`; the shown
// picture is updated by `end()` and by `clear()`, not every frame. Until then it shows nothing.
//
// The pixels being drawn are handed over to the shown picture, not copied, and a drawing that
// starts with `clear()` is written into the memory of the picture it replaces: a redraw costs one
// pass over the target and no new memory.
class RenderTarget : public Node {
  public:
    static std::shared_ptr<RenderTarget> create(int width, int height);

    RenderTarget(int width, int height);
    bool init() override;

    // Every pixel becomes the colour as given: (0, 0, 0, 0.6) is black at alpha 153.
    void clear(ColourF colour);
    void begin();
    using Node::visit;
    // Draws `node` and its children into the target; only between `begin()` and `end()`.
    void visit(Node& node);
    // Makes a rectangle of the target's own points transparent; only between `begin()` and `end()`.
    void cut(const Rect& rectangle);
    void end();
    bool isDrawing() const { return drawing_; }

    // The target's pixel at a point of its own (origin lower-left, y up); transparent outside.
    Colour pixelAt(int x, int y) const;
    // The shown picture: empty until the target is first drawn or cleared.
    const std::shared_ptr<Texture>& texture() const { return shown_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc blendFunc() const { return blend_; }
    void draw(Canvas& canvas, const Transform& nodeToWorld) override;

  private:
    // The pixels to draw into: the shown picture's, copied, when a drawing goes on from it.
    SoftwareCanvas& canvas();
    // The shown picture's memory when nothing else holds the picture.
    std::vector<std::uint8_t> reusableMemory();
    void publish();

    int width_;
    int height_;
    std::optional<SoftwareCanvas> canvas_;
    std::shared_ptr<Texture> shown_;
    BlendFunc blend_ = blend::kNormal;
    bool drawing_ = false;
};

}  // namespace engine
