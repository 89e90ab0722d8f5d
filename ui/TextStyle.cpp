/*
 * Turns a Style into a label. standard() and plain() give starting styles that callers can adjust
 * before passing them to makeLabel().
 */
#include "ui/TextStyle.h"

#include "engine/graphics/Label.h"

namespace text {

Style standard(const char* font, float size) {
    // The empty braces pick Outline's defaults, the standard outline colour at width 3.
    return {.font = font, .size = size, .color = kStandardColor, .outline = Outline{}};
}

Style plain(const char* font, float size) {
    return {.font = font, .size = size, .color = std::nullopt, .outline = std::nullopt};
}

std::shared_ptr<engine::Label> makeLabel(const std::string& content, const Style& style) {
    auto label = engine::Label::create(content, style.font, style.size);
    if (!label) return nullptr;
    // Unset options are skipped rather than written as zeros, so the label keeps its own defaults.
    if (style.color) label->setColour(*style.color);
    if (style.outline) label->setOutline(style.outline->color, style.outline->width);
    if (style.glow) label->setGlow(*style.glow);
    if (style.lineWidth > 0) label->setMaxLineWidth(style.lineWidth);
    if (style.lineHeight > 0) label->setLineHeight(style.lineHeight);
    if (style.align) label->setAlignment(*style.align);
    return label;
}

}  // namespace text
