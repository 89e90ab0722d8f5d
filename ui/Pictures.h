#pragma once

#include <array>

// Pictures several screens share.
namespace pictures {

// The full-canvas black picture: every scene's cover, the pop-ups' dimmer.
inline constexpr const char* kBlack = "Load_Scene/black.png";
// The title's pictures, its animation's page among them: the splash reads them ahead while it
// shows, as no loading screen lies between the two.
inline constexpr const char* kTitleBackground = "Main_Scene/main_bg.png";
inline constexpr const char* kTitleStartButton = "Main_Scene/main_btn_open_0.png";
inline constexpr std::array<const char*, 3> kTitle{kTitleBackground, kTitleStartButton,
                                                   "effect_main/effect_main.png"};
// The narrow button under "返  回" and "删  除", and the wide one under "确  定".
inline constexpr const char* kNarrowButton = "Load_Scene/common_btn3_0.png";
inline constexpr const char* kWideButton = "Load_Scene/common_btn2_0.png";
inline constexpr const char* kPortraitFrame = "SelectPerson_Scene/select_head.png";

// The top status bar's own backdrops, by time of day; every host preloads them.
inline constexpr const char* kTopMorning = "Scene_Room/room_bg_top_morning.png";
inline constexpr const char* kTopAfternoon = "Scene_Room/room_bg_top_afternoon.png";
inline constexpr const char* kTopNight = "Scene_Room/room_bg_top_night.png";
// Everything the top status bar shows, as its hosts list it first for their loading screens.
inline constexpr std::array<const char*, 10> kTopBar{kPortraitFrame,
                                                     "Scene_Room/room_img_jinbi.png",
                                                     "Scene_Room/room_di_shuzi.png",
                                                     "Scene_Room/room_di_tubiao.png",
                                                     "Scene_Room/room_img_powers.png",
                                                     "Scene_Room/room_img_shuxian.png",
                                                     "Scene_Room/room_img_sun.png",
                                                     kTopMorning,
                                                     kTopAfternoon,
                                                     kTopNight};

}  // namespace pictures
