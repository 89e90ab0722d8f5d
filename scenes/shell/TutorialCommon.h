#pragma once

#include <array>

// Pictures the three first-run tutorials have in common.
namespace tutorial_pictures {

// What the top status bar shows, first in the hall and stream tutorials' loading lists.
inline constexpr std::array<const char*, 10> kTopBar{
    "SelectPerson_Scene/select_head.png",   "Scene_Room/room_img_jinbi.png",
    "Scene_Room/room_di_shuzi.png",         "Scene_Room/room_di_tubiao.png",
    "Scene_Room/room_img_powers.png",       "Scene_Room/room_img_shuxian.png",
    "Scene_Room/room_img_sun.png",          "Scene_Room/room_bg_top_morning.png",
    "Scene_Room/room_bg_top_afternoon.png", "Scene_Room/room_bg_top_night.png",
};

inline constexpr const char* kHallHotspot = "goOut_Scene/goout_img_ted.png";
inline constexpr const char* kHotspot = "goOut_Scene/goout_img_wangba.png";

}  // namespace tutorial_pictures
