/*
 * Describes two toast looks as data for the Toast constructor. Both leave the label's z and
 * initial text at their defaults, so panel and label share `z`.
 */
#include "ui/ToastLooks.h"

namespace toast_looks {

namespace {

constexpr float kFontSize = 50;
constexpr engine::Colour kSuccessColour{88, 190, 255, 255};
constexpr engine::Colour kSuccessOutline{4, 19, 54, 255};
constexpr engine::Colour kFailureColour{164, 151, 94, 255};
constexpr engine::Colour kFailureGlow{47, 190, 190, 180};

}  // namespace

Toast::Look success(int z, engine::Point parkedAt) {
    // Starts from the plain style, which has no colour or outline, and sets both, with an outline
    // 1 wide instead of the standard 3.
    text::Style style = text::plain(text::kRoundedFont, kFontSize);
    style.color = kSuccessColour;
    style.outline = text::Outline{kSuccessOutline, 1};
    return {"Company_Scene/company_bg_success.png", style, z, parkedAt};
}

Toast::Look failure(int z, engine::Point parkedAt) {
    // Keeps the standard outline; only the colour is replaced and a glow added.
    text::Style style = text::standard(text::kRoundedFont, kFontSize);
    style.color = kFailureColour;
    style.glow = kFailureGlow;
    return {"Clothes_Scene/cloth_bg_success.png", style, z, parkedAt};
}

}  // namespace toast_looks
