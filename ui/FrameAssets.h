#pragma once

// Pictures and animations of the scene frame that every loading screen uses.
namespace frame_assets {

inline constexpr const char* kBlackPicture = "Load_Scene/black.png";
inline constexpr const char* kLoadingSkeleton = "action_loading/action_loading.json";
inline constexpr const char* kLoadingAtlas = "action_loading/action_loading.atlas";
inline constexpr const char* kLoadingAnimation = "newAnimation";

}  // namespace frame_assets
