#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/ui/Menu.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The guide's dialogue widgets shared by the tutorials and the hub's closing hint: the dialogue
// box (a button that turns the page), the dialogue label, the continue hint, the pointer and the
// hotspots standing for real controls. Pictures come from the texture cache.
namespace dialogue {

inline constexpr const char* kBoxPicture = "tutoria_hall/tutoria_bg.png";
inline constexpr const char* kContinuePicture = "tutoria_hall/tutoria_img_continue.png";
inline constexpr const char* kPointerSkeleton = "effect_tutoria/effect_tutoria.json";
inline constexpr const char* kPointerAtlas = "effect_tutoria/effect_tutoria.atlas";
inline constexpr const char* kPointerAnimation = "newAnimation";
inline constexpr const char* kPointerLeftAnimation = "left";

inline constexpr float kLabelFontSize = 46;
inline constexpr float kLabelLineWidth = 770;
inline constexpr float kLabelX = 200;
inline constexpr engine::Colour kLabelOutline{65, 89, 142, 255};
inline constexpr int kLabelOutlineWidth = 3;
inline constexpr float kContinueScale = 1.3f;
inline constexpr float kPointerScale = 0.9f;
// The box and the hint stand on their bottom edge's middle.
inline constexpr engine::Point kBottomMiddle{0.5f, 0};

// The dialogue box: disabled, alone in a menu of its own at (0, 0) added to `host` at `z`.
engine::MenuItem* addBox(engine::Node& host, int z, engine::Point place,
                         engine::MenuItem::Callback onTap);
// The dialogue label, empty: its text's top-left corner stands at `place`.
engine::Label* addLabel(engine::Node& host, int z, engine::Point place);
engine::Sprite* addContinueHint(engine::Node& host, int z, engine::Point place);
// The guide's pointing hand, looping `animation`.
engine::Node* addPointer(engine::Node& host, int z, engine::Point place,
                         const char* animation = kPointerAnimation);
// A hotspot showing `picture`, placed by its centre, added to `menu`.
engine::MenuItem* addHotspot(engine::Menu& menu, const std::string& picture, engine::Point place,
                             engine::MenuItem::Callback onTap);
// A menu at (0, 0) added to `host` at `z`, for hotspots.
engine::Menu* addMenu(engine::Node& host, int z);

// The place where a pointer or a hotspot waits until a page needs it: below and left of the
// canvas.
engine::Point parkedPointerPlace();

}  // namespace dialogue
