#pragma once

#include <vector>

#include "ui/DesignCanvas.h"
#include "ui/Layout.h"
#include "ui/Pictures.h"
#include "ui/TextStyle.h"
#include "ui/Toast.h"
#include "ui/ToastLooks.h"

// What the character screens share: their button captions and the character sheet's tab bar, which
// the attributes tab and the assets tab both carry.
namespace sheet {

inline constexpr engine::Colour kCaptionGlow{176, 2, 220, 200};
inline constexpr float kCaptionSize = 65;
inline constexpr int kTabBarZ = 3;
inline constexpr int kTabCaptionZ = 4;
inline constexpr const char* kTabPicture = "SelectPerson_Scene/select_btn_sculpture_0.png";
inline constexpr const char* kTabHighlightPicture = "SelectPerson_Scene/select_btn_sculpture_1.png";

inline text::Style captionStyle() {
    text::Style style = text::plain(text::kRoundedFont, kCaptionSize);
    style.glow = kCaptionGlow;
    return style;
}

// A white label with an outline `width` points wide.
inline text::Style outlined(float size, engine::Colour outline, int width = 3) {
    text::Style style = text::plain(text::kRoundedFont, size);
    style.outline = text::Outline{outline, width};
    return style;
}

// The toast that tells the player a change was not saved, above everything on the sheet.
inline Toast notSavedToast(engine::Node& scene) {
    constexpr int kAboveTheSheet = 200;
    return Toast(scene, toast_looks::failure(kAboveTheSheet, parking::kFar));
}
inline void tellNotSaved(Toast& toast) {
    toast.show(toast_looks::kNotSavedText, {canvas::kMiddleX, toast_looks::kHeight});
}

// Row positions of the tab bar's buttons in `tabBarRows`.
enum TabButton : std::size_t { kBackButton, kAttributesButton, kAssetsButton };

template <class Host>
std::vector<layout::Row<Host>> tabBarRows(layout::Handler<Host> back,
                                          layout::Handler<Host> attributes,
                                          layout::Handler<Host> assets) {
    using Row = layout::Row<Host>;
    const auto button = [](const char* picture, const char* pressed, engine::Point place,
                           layout::Handler<Host> handler) {
        return Row{.kind = layout::Kind::Button,
                   .source = picture,
                   .place = place,
                   .pivot = layout::kLowerLeft,
                   .z = kTabBarZ,
                   .onTap = handler,
                   .pressed = pressed};
    };
    const auto caption = [](const char* words, engine::Point place, engine::Point pivot) {
        return Row{.kind = layout::Kind::Label,
                   .source = words,
                   .place = place,
                   .pivot = pivot,
                   .z = kTabCaptionZ,
                   .style = captionStyle()};
    };
    return {
        button(pictures::kNarrowButton, pictures::kNarrowButton, {150, 80}, back),
        button(kTabPicture, kTabHighlightPicture, {655, 62}, attributes),
        button(kTabPicture, kTabHighlightPicture, {891, 62}, assets),
        caption("返  回", {333, 156.5f}, layout::kCentre),
        caption("属  性", {700, 152}, layout::kLowerLeft),
        caption("资  产", {932, 152}, layout::kLowerLeft),
    };
}

// Highlights one of the two tab buttons and takes the highlight off the other.
inline void highlightTab(const layout::Placed& bar, TabButton shown) {
    for (TabButton tab : {kAttributesButton, kAssetsButton}) {
        if (tab == shown) {
            bar.button(tab)->selected();
        } else {
            bar.button(tab)->unselected();
        }
    }
}

}  // namespace sheet
