#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/graphics/Label.h"

// The game's two fonts and its standard label look.
namespace text {

// Buttons, dialogue, lists, panels and the loading label.
inline constexpr const char* kRoundedFont = "fonts/GenSenRounded-B.ttc";
// The top bar's figures, slot cards, stream comments and ending texts.
inline constexpr const char* kBlackFont = "fonts/NotoSansHans-Black.otf";

inline constexpr engine::Colour kStandardColor{167, 243, 255, 255};
inline constexpr engine::Colour kStandardOutline{65, 82, 142, 255};
inline constexpr engine::Colour kStandardOutlineBlue{65, 89, 142, 255};
inline constexpr int kStandardOutlineWidth = 3;

struct Outline {
    engine::Colour color = kStandardOutline;
    int width = kStandardOutlineWidth;
};

// A label's font, size, colour, outline and glow, and how its text wraps; no colour means the
// label's default, a line width of 0 no wrapping, a line height of 0 the font's own.
struct Style {
    const char* font = kRoundedFont;
    float size = 0;
    std::optional<engine::Colour> color;
    std::optional<Outline> outline;
    std::optional<engine::Colour> glow{};
    float lineWidth = 0;
    float lineHeight = 0;
    std::optional<engine::HAlign> align{};
};

// The standard look: standard colour and the standard outline.
Style standard(const char* font, float size);
// The label's default colour, no outline.
Style plain(const char* font, float size);

std::shared_ptr<engine::Label> makeLabel(const std::string& content, const Style& style);

}  // namespace text
