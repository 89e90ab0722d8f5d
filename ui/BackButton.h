#pragma once

#include <array>
#include <string>

#include "ui/Layout.h"
#include "ui/Pictures.h"

// The back button most screens carry: a button picture with its caption centred on it, one z
// above it.
namespace back_button {

inline constexpr const char* kCaption = "返  回";
inline constexpr float kCaptionSize = 60;

template <class Host>
std::array<layout::Row<Host>, 2> rows(engine::Point place, int z, layout::Handler<Host> onTap,
                                      std::string caption = kCaption,
                                      std::string picture = pictures::kNarrowButton) {
    return {{{.kind = layout::Kind::Button,
              .source = std::move(picture),
              .place = place,
              .z = z,
              .onTap = onTap},
             {.kind = layout::Kind::Label,
              .source = std::move(caption),
              .place = place,
              .z = z + 1,
              .style = text::plain(text::kRoundedFont, kCaptionSize)}}};
}

}  // namespace back_button
