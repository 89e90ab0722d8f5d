/*
 * Supplies parts that venue screens have in common: lists of pictures, the school's count-up plan
 * and the look of the refusal toast. The venue list is the top bar's pictures followed by the
 * venue's own, so a picture added to the bar reaches it too. No state is kept: each call returns a
 * new value, which the caller may alter, as the supermarket does with the toast look.
 */
#include "scenes/venues/VenueRow.h"

#include "ui/DesignCanvas.h"
#include "ui/Pictures.h"

namespace venue {

namespace {

constexpr float kToastSize = 50;
constexpr engine::Colour kToastText{164, 151, 94, 255};
constexpr engine::Colour kToastGlow{47, 190, 190, 180};
constexpr int kToastZ = 4;
constexpr int kToastLabelZ = 5;
// The x lies 10000 units left of the middle, which keeps the toast out of view while parked.
constexpr engine::Point kToastParked{canvas::kMiddleX - 10000, -8641};

}  // namespace

// Holds the top for morning, afternoon and night together, so the list does not depend on the
// hour.
std::vector<std::string> topBarPictures() {
    return {pictures::kPortraitFrame,         "Scene_Room/room_img_jinbi.png",
            "Scene_Room/room_di_shuzi.png",   "Scene_Room/room_di_tubiao.png",
            "Scene_Room/room_img_powers.png", "Scene_Room/room_img_shuxian.png",
            "Scene_Room/room_img_sun.png",    pictures::kTopMorning,
            pictures::kTopAfternoon,          pictures::kTopNight};
}

// The plan depends on the course alone, so the slot goes unused; fields not set here keep the
// defaults of CountUpPlan.
CountUpPlan schoolPlan(int course, const SlotView&) {
    CountUpPlan plan;
    plan.agentFrom = byCourse(course, 6, 14);
    plan.backFrom = byCourse(course, 10, 18);
    return plan;
}

// `person` and `title` are turned into strings, so neither may be null. Backdrops for all three
// parts of the day are included.
std::vector<std::string> venuePictures(const DayPictures& backdrop, const char* person,
                                       const char* title) {
    std::vector<std::string> list = topBarPictures();
    const std::vector<std::string> rest = {backdrop.morning,
                                           backdrop.afternoon,
                                           backdrop.night,
                                           pictures::kBlack,
                                           "Details_Scene/attribute_bg_bar.png",
                                           "Details_Scene/attribute_bar_1.png",
                                           "Details_Scene/attribute_bg_flair.png",
                                           pictures::kNarrowButton,
                                           person,
                                           "School_Scene/study_bg_speak1.png",
                                           "Scene_Room/room_bg_menu.png",
                                           title,
                                           "Hospital_Scene/study_course_0.png",
                                           "Hospital_Scene/study_course_1.png",
                                           "Load_Scene/common_btn2_1.png",
                                           "Clothes_Scene/cloth_bg_success.png"};
    list.insert(list.end(), rest.begin(), rest.end());
    return list;
}

Toast::Look refusalToastLook() {
    Toast::Look look;
    look.panelPicture = "Clothes_Scene/cloth_bg_success.png";
    // Replaces the whole text style, so it has to come before the colour, glow and outline set
    // below.
    look.text = text::plain(text::kRoundedFont, kToastSize);
    look.text.color = kToastText;
    look.text.glow = kToastGlow;
    look.text.outline = text::Outline{text::kStandardOutline, text::kStandardOutlineWidth};
    look.z = kToastZ;
    // One above the panel's z of 4, so the text is drawn over its panel.
    look.labelZ = kToastLabelZ;
    look.parkedAt = kToastParked;
    look.initialText = "学习失败";
    return look;
}

}  // namespace venue
