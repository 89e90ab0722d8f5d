/*
 * Runs the supermarket screen, which swaps between two sets of buttons: the choice of buying or
 * studying, and the four courses with their study button. Both sets are built once in setup, and a
 * swap parks one and shows the other. The two captions on the bottom buttons belong to neither
 * set, so they stay in view and the action caption is reworded at each swap. A course tap records
 * the course and fills the info bubble; the study button then runs that course's lesson on the
 * save data, stores it, and shows either the gains or a notice.
 */
#include "scenes/venues/SupermarketScene.h"

#include "engine/base/Log.h"
#include "engine/base/Saturating.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "save/ShopRules.h"
#include "save/SlotView.h"
#include "scenes/venues/CourseInfo.h"
#include "scenes/venues/StudyLessons.h"
#include "scenes/venues/VenueRow.h"
#include "ui/DayPictures.h"
#include "ui/DesignCanvas.h"
#include "ui/Parking.h"
#include "ui/RoomTopLayer.h"
#include "ui/SceneId.h"
#include "ui/ToastLooks.h"

namespace {

using Row = layout::Row<SupermarketScene>;
using layout::Kind;

// Open 06:00-18:59 in the morning look, the evening and the night alike in the other.
constexpr DayPictures kBackdrop{"Supermarket_Scene/sup_bg_morning.png",
                                "Supermarket_Scene/sup_bg_night.png",
                                "Supermarket_Scene/sup_bg_night.png"};
constexpr const char* kNarrow = "Load_Scene/common_btn3_0.png";
constexpr const char* kWide = "Load_Scene/common_btn2_1.png";
constexpr const char* kCourse = "Hospital_Scene/study_course_0.png";
constexpr const char* kCourseSelected = "Hospital_Scene/study_course_1.png";
constexpr float kMiddle = canvas::kMiddleX;
constexpr float kToastY = 1359;
constexpr engine::Point kBackPlace{191, 58};
constexpr engine::Point kActionPlace{685, 58};
constexpr engine::Point kBubbleCorner{284, 1412};
constexpr engine::Point kCoursePlaces[] = {{371, 589}, {880, 589}, {371, 338}, {880, 338}};
// Each title sits 5 to the right of and 5 above its button's place in the table before, so the two
// tables must be changed together: (371, 589) goes with (376, 594).
constexpr engine::Point kTitlePlaces[] = {{376, 594}, {885, 594}, {376, 343}, {885, 343}};
constexpr const char* kCourseTitles[] = {"摆盘练习", "颠勺训练", "火温掌控", "刀法大师"};
constexpr int kStep = 5;
constexpr int kMenuZ = 3;
// One above the menus' z, so that the captions are drawn over the buttons they name.
constexpr int kCaptionZ = 4;

// Rows of the built tables the handlers reach.
constexpr std::size_t kBuy = 1;
constexpr std::size_t kStudyChoice = 2;
// Counts every row of the choice table, the menu itself being row 0: buy 1, study 2, back 3,
// confirm 4.
constexpr std::size_t kConfirm = 4;
constexpr std::size_t kFirstCourse = 1;
// Row 0 is the menu, rows 1 to 4 are the courses and row 5 is the back button, which leaves 6 for
// study.
constexpr std::size_t kStudy = 6;
// Index into the captions table, where the back caption is row 0.
constexpr std::size_t kActionCaption = 1;

// Gives the row a spot to be parked at but leaves it on its own place, so the choice buttons are
// in view when the screen opens.
Row parked(Row row) {
    row.parked = layout::parkAt(parking::kNear);
    return row;
}

// For the course set, which stays out of view until goDetermine shows it.
Row startsParked(Row row) {
    row = parked(row);
    row.startsParked = true;
    return row;
}

Row caption(std::string content, engine::Point place, float size) {
    return {.kind = Kind::Label,
            .source = std::move(content),
            .place = place,
            .z = kCaptionZ,
            .style = text::plain(text::kRoundedFont, size)};
}

// Starts from the refusal look and changes only the panel picture, the text colour and the initial
// text, so any other change to the refusal look shows here too.
Toast::Look resultToast() {
    Toast::Look look = venue::refusalToastLook();
    look.panelPicture = "Clothes_Scene/cloth_bg_defeat.png";
    look.text.color = engine::Colour{255, 198, 0, 255};
    look.initialText = "学习成功";
    return look;
}

// "技巧经验 + P，才艺经验 + S", with the agent's bonus in the figure of its attribute, or after
// them with the name of a third attribute.
std::string resultText(const engine::Value& root, const venue::LessonRun& run) {
    // Works on a copy, so the run keeps its plain gains. With gains 7 and 3 and an agent bonus of
    // 5 on row 1, the text shows 7 and 8; a bonus on an attribute outside the two rows is appended
    // as a third figure instead.
    long long figures[] = {run.added[0], run.added[1]};
    std::string more;
    if (run.agent && run.agent->attribute) {
        if (run.agent->row) {
            figures[*run.agent->row] =
                engine::saturatingAdd(figures[*run.agent->row], run.agent->bonus);
        } else {
            // The attribute's number is also its index in the save's list of attribute names,
            // which supplies the word for the third figure.
            const auto index = static_cast<std::size_t>(*run.agent->attribute);
            more = "，" + root[keys::kAttributeStrList].at(index).asString() + "经验 + " +
                   std::to_string(run.agent->bonus);
        }
    }
    return "技巧经验 + " + std::to_string(figures[0]) + "，才艺经验 + " +
           std::to_string(figures[1]) + more;
}

}  // namespace

void SupermarketScene::resetStatics() {
    Framed::resetStatics();
    selectItem = 0;
    cookingItem = 0;
}

std::vector<std::string> SupermarketScene::pictureList() const {
    return {"Scene_Room/room_bg_top_morning.png", "Scene_Room/room_bg_top_afternoon.png",
            "Scene_Room/room_bg_top_night.png",   "Clothes_Scene/cloth_bg_afternoon.png",
            "Clothes_Scene/cloth_bg.png",         "bg_room_new/room_img_carpet.png",
            "Scene_Room/room_bg_menu.png",        "common/common_btn2_0.png",
            "common/common_btn2_1.png",           "common/common_btn2_2.png",
            "common/common_btn3_0.png",           "common/common_btn4_0.png"};
}

// Every picture is asked for at once, and the label stops at 60%.
LoadingLook SupermarketScene::loadingLook() const {
    LoadingLook look;
    look.requestAllAtOnce = true;
    look.step = kStep;
    look.showsFullWhenDone = false;
    look.animationScale = 1;
    look.animationZ = 1;
    return look;
}

void SupermarketScene::setup() {
    stopTouchesWhileLeaving();
    // The bar is kept as a member because goStudy has to refresh it after a lesson.
    topBar_ = add(RoomTopLayer::create(), 0);
    const SlotView slot = currentSlot(saveData);
    // The backdrop is picked once, by the slot's hour at the time the screen is built; goStudy
    // refreshes the top bar but does not touch these rows.
    const Row screen[] = {
        {.source = "Supermarket_Scene/supermarket_bgup.png",
         .place = {0, 886},
         .pivot = layout::kLowerLeft,
         .z = 1},
        {.source = kBackdrop.at(slot.hour()), .pivot = layout::kLowerLeft, .z = 1},
        {.source = "Clothes_Scene/cloth_img_people.png",
         .place = {1028, 1100},
         .pivot = layout::kLowerLeft,
         .z = 2},
    };
    layout::build(*this, screen);
    // The first course's record only gives the bubble its starting text. The bubble is built
    // parked, and selectCourse refills it before it comes into view.
    const engine::Value* first =
        venue::courseRecord(saveData.root(), venue::supermarketLesson(), 0);
    info_ = layout::buildElements(*this, venue::courseInfoElements(kBubbleCorner, first));
    const Row panel[] = {
        {.source = "Scene_Room/room_bg_menu.png", .place = {kMiddle, 425}, .z = 2},
        {.source = "Supermarket_Scene/supermarket_title.png",
         .place = {kMiddle, 720},
         .pivot = layout::kBottomMiddle,
         .z = 3},
    };
    layout::build(*this, panel);

    const char* choice1 = "Supermarket_Scene/supermarket_btn_choose1_0.png";
    const char* choice2 = "Supermarket_Scene/supermarket_btn_choose2_0.png";
    // The handlers reach these buttons by row number, so adding or moving a row means changing
    // kBuy, kStudyChoice and kConfirm as well.
    const Row choice[] = {
        {.kind = Kind::Menu, .z = kMenuZ},
        parked(venue::buttonRow(choice2, "Supermarket_Scene/supermarket_btn_choose2_1.png",
                                {145, 269}, layout::kLowerLeft, &SupermarketScene::buyItem)),
        parked(venue::buttonRow(choice1, "Supermarket_Scene/supermarket_btn_choose1_1.png",
                                {633, 269}, layout::kLowerLeft, &SupermarketScene::studyItem)),
        parked(venue::buttonRow(kNarrow, kNarrow, kBackPlace, layout::kLowerLeft,
                                &SupermarketScene::goBack)),
        parked(venue::buttonRow(kWide, kWide, kActionPlace, layout::kLowerLeft,
                                &SupermarketScene::goDetermine)),
    };
    choice_ = layout::build(*this, choice);

    // A handler receives only the tapped item and not a course number, so each course has its own
    // small handler that passes the number on to selectCourse.
    constexpr layout::Handler<SupermarketScene> kCourseHandlers[] = {
        &SupermarketScene::cookingItem0, &SupermarketScene::cookingItem1,
        &SupermarketScene::cookingItem2, &SupermarketScene::cookingItem3};
    std::vector<Row> courses{{.kind = Kind::Menu, .z = kMenuZ}};
    for (int k = 0; k < 4; ++k) {
        courses.push_back(startsParked(venue::buttonRow(kCourse, kCourseSelected, kCoursePlaces[k],
                                                        layout::kCentre, kCourseHandlers[k])));
    }
    courses.push_back(startsParked(venue::buttonRow(
        kNarrow, kNarrow, kBackPlace, layout::kLowerLeft, &SupermarketScene::goSupermarketBack)));
    courses.push_back(startsParked(venue::buttonRow(kWide, kWide, kActionPlace, layout::kLowerLeft,
                                                    &SupermarketScene::goStudy)));
    // The titles come after the buttons, as rows 7 to 10, so they do not shift kFirstCourse or
    // kStudy. Being in the same set, they are parked and shown together with their buttons.
    for (int k = 0; k < 4; ++k)
        courses.push_back(startsParked(caption(kCourseTitles[k], kTitlePlaces[k], 56)));
    courses_ = layout::build(*this, courses);

    // Both button sets put their back and action buttons at the same two places, so one pair of
    // captions serves both.
    const Row captions[] = {caption("返  回", {374, 134.5f}, 60),
                            caption("确  定", {868, 134.5f}, 60)};
    captions_ = layout::build(*this, captions);

    result_ = Toast(*this, resultToast());
    notice_ = Toast(*this, venue::refusalToastLook());
}

void SupermarketScene::buyItem(engine::MenuItem*) {
    // Only records the choice and moves the highlight; the screen does not change until the
    // confirm button is tapped.
    selectItem = 0;
    choice_.button(kBuy)->selected();
    choice_.button(kStudyChoice)->unselected();
    choice_.button(kConfirm)->setEnabled(true);
}

void SupermarketScene::studyItem(engine::MenuItem*) {
    selectItem = 1;
    choice_.button(kStudyChoice)->selected();
    choice_.button(kBuy)->unselected();
    choice_.button(kConfirm)->setEnabled(true);
}

void SupermarketScene::goDetermine(engine::MenuItem*) {
    if (selectItem == 0) return;
    choice_.park();
    courses_.show();
    // The caption is shared with the choice set, so it has to be reworded here and set back in
    // goSupermarketBack.
    captions_.label(kActionCaption)->setText("学  习");
    // Clears the highlight left by an earlier look at the courses.
    for (std::size_t k = 0; k < 4; ++k) courses_.button(kFirstCourse + k)->unselected();
    // Disabled until selectCourse enables it, so a lesson cannot start here on a course number
    // remembered from before without a fresh tap.
    courses_.button(kStudy)->setEnabled(false);
}

void SupermarketScene::cookingItem0(engine::MenuItem*) {
    selectCourse(0);
}
void SupermarketScene::cookingItem1(engine::MenuItem*) {
    selectCourse(1);
}
void SupermarketScene::cookingItem2(engine::MenuItem*) {
    selectCourse(2);
}
void SupermarketScene::cookingItem3(engine::MenuItem*) {
    selectCourse(3);
}

void SupermarketScene::selectCourse(int course) {
    // goStudy reads this number later, so it must be stored before the study button is enabled
    // below.
    cookingItem = course;
    for (int k = 0; k < 4; ++k) {
        engine::MenuItem* shown = courses_.button(kFirstCourse + static_cast<std::size_t>(k));
        if (k == course) {
            shown->selected();
        } else {
            shown->unselected();
        }
    }
    // The record is read from the save again on each tap, and the labels are filled before the
    // bubble is shown, so the previous course's text does not appear under the new selection.
    venue::fillCourseInfo(info_,
                          venue::courseRecord(saveData.root(), venue::supermarketLesson(), course));
    info_.show();
    courses_.button(kStudy)->setEnabled(true);
}

void SupermarketScene::goSupermarketBack(engine::MenuItem*) {
    courses_.park();
    // The bubble was built apart from the course set, so parking the courses does not take it
    // away.
    info_.park();
    choice_.show();
    captions_.label(kActionCaption)->setText("确  定");
    choice_.button(kBuy)->unselected();
    choice_.button(kStudyChoice)->unselected();
    // Neither choice is highlighted now, so confirming has to wait for a new tap, which also sets
    // selectItem again.
    choice_.button(kConfirm)->setEnabled(false);
}

// Each tap is a whole lesson; no button changes, so a second tap pays again.
void SupermarketScene::goStudy(engine::MenuItem*) {
    // The whole save is copied before the lesson runs on it, because the undo further down needs
    // the state from before the lesson.
    engine::Value before = saveData.root();
    const venue::LessonOutcome outcome =
        venue::runLesson(saveData.root(), venue::supermarketLesson(), cookingItem);
    if (!outcome.run) {
        const std::string message = venue::refusalText(outcome.refusal);
        // A refusal may have no text, and then the tap ends without a notice. Nothing is saved on
        // this path.
        if (!message.empty()) notice_.show(message, {kMiddle, kToastY});
        return;
    }
    // The text is made while the root still holds the lesson's result, before the save attempt
    // that may undo it. The copy is moved into that call and must not be used afterwards.
    const std::string gains = resultText(saveData.root(), *outcome.run);
    if (!shop::saveOrUndo(saveData, std::move(before))) {
        engine::log("the lesson could not be saved");
        notice_.show(toast_looks::kNotBoughtText, {kMiddle, kToastY});
        return;
    }
    result_.show(gains, {kMiddle, kToastY});
    // Reached only after a successful save, so the bar's new figures are ones that have been
    // stored.
    topBar_->showSlot(currentSlot(saveData));
}

// Serves the choice set only; the back button of the course set returns to the choice and stays in
// the scene.
void SupermarketScene::goBack(engine::MenuItem*) {
    leaveThroughCover(scene_change::kCoverFade, SceneId::Egress, scene_change::Textures::Release);
}
