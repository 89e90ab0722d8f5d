#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "save/SlotView.h"
#include "scenes/venues/CountUp.h"
#include "scenes/venues/VenueLesson.h"
#include "ui/DayPictures.h"
#include "ui/FramedScene.h"
#include "ui/Layout.h"
#include "ui/Toast.h"

class VenueScene;

// One venue of the member table: what its screen, its lesson and its lesson panel's count-up do
// differently from the others. Everything not here is the same at every venue (VenueScene).
namespace venue {

// Where an agent or talent line's four pieces stand when shown: the plate, the caption (centre),
// the text and the amount (lower-left corners).
struct BonusLinePlaces {
    engine::Point plate;
    engine::Point caption;
    engine::Point text;
    engine::Point amount;
};

struct VenueRow {
    // The size log's words before "ImgList.size() = %lu", and the pictures behind the loading
    // screen, in order.
    std::string logName;
    std::vector<std::string> pictures;

    DayPictures backdrop;
    // The school's way, (0, h - 337) by its upper-left corner, or by the lower-left corner at
    // (0, 0).
    bool backdropFromTop = true;
    const char* person = "";
    engine::Point personPlace;  // lower-left corner
    int personZ = 2;
    int loadingAnimationZ = LoadingLook::kBehindScreenZ;
    engine::Point bubbleCorner{284, 1412};
    const char* title = "";
    float menuPanelY = 435.5f;
    const char* backPicture = "Load_Scene/common_btn3_0.png";
    const char* studyPicture = "Load_Scene/common_btn2_1.png";
    // The refusal toast: its look and the height it shows at.
    Toast::Look toast;
    float toastY = Toast::kUsualHeight;

    const LessonRules* lesson = nullptr;
    // The panel's marks and ticks for a course and the slot (the character may change them).
    std::function<CountUpPlan(int course, const SlotView& slot)> plan;
    BonusLinePlaces agentLine{{167, 1100}, {284.5f, 1152.5f}, {447, 1128}, {955, 1128}};

    // For venues with more lines on the panel (a character bonus, an unlock): pieces built parked
    // with the panel and parked with it again, and the counters that show them, scheduled before
    // and after the agent's.
    std::function<std::vector<layout::Element>(const SlotView& slot)> panelExtras;
    std::function<std::vector<Counter>(VenueScene& venue, const LessonRun& run)>
        countersBeforeAgent;
    std::function<std::vector<Counter>(VenueScene& venue, const LessonRun& run)> countersAfterAgent;
};

// The top bar's ten pictures, which every venue loads first.
std::vector<std::string> topBarPictures();
// The school's marks, which the agency shares: the agent line from 6 or 14, the back button from
// 10 or 18.
CountUpPlan schoolPlan(int course, const SlotView& slot);

// A button of a screen's table: its picture, its pressed picture, where it stands and what it
// calls.
template <class Host>
layout::Row<Host> buttonRow(const char* picture, const char* pressed, engine::Point place,
                            engine::Point pivot, layout::Handler<Host> onTap) {
    return {.kind = layout::Kind::Button,
            .source = picture,
            .place = place,
            .pivot = pivot,
            .onTap = onTap,
            .pressed = pressed};
}

// The 26 pictures a venue loads: the top bar's, its three backdrops, the lesson panel's, the back
// button, its person, the bubble, the menu panel, its title, the course and study buttons and the
// toast panel.
std::vector<std::string> venuePictures(const DayPictures& backdrop, const char* person,
                                       const char* title);
// The refusal toast of the school and the venues like it.
Toast::Look refusalToastLook();

// The usual pair of marks: courses 0 and 1 take the first, 2 and 3 the second.
inline float byCourse(int course, float small, float large) {
    return course < 2 ? small : large;
}

}  // namespace venue
