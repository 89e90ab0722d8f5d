#pragma once

#include "ui/TextStyle.h"

// The hub's label looks: its font, coloured or outlined.
namespace hub_text {

inline constexpr const char* kFont = text::kRoundedFont;

inline text::Style styled(float size, engine::Colour colour) {
    text::Style style = text::plain(kFont, size);
    style.color = colour;
    return style;
}

inline text::Style outlined(float size, engine::Colour outline,
                            int width = text::kStandardOutlineWidth) {
    text::Style style = text::plain(kFont, size);
    style.outline = text::Outline{outline, width};
    return style;
}

}  // namespace hub_text
