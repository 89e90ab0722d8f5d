/*
 * Supplies the hospital's row to the shared venue screen, with its own heights for the menu panel
 * and the toast, and clears the class-wide lesson state on a reset.
 */
#include "scenes/venues/HospitalScene.h"

#include "scenes/venues/StudyLessons.h"

namespace {

constexpr DayPictures kBackdrop{"Hospital_Scene/hospital_bg.png",
                                "Hospital_Scene/hospital_bg_afternoon.png",
                                "Hospital_Scene/hospital_bg_night.png"};
constexpr const char* kDoctor = "Hospital_Scene/hospital_img_npc.png";
constexpr const char* kTitle = "Hospital_Scene/skill_title.png";
constexpr float kBackMarks[] = {5, 7, 9, 11};

}  // namespace

// The selected course and the lesson state belong to this class, so the base reset does not reach
// them and they are cleared here.
void HospitalScene::resetStatics() {
    Framed::resetStatics();
    skillItem = 0;
    lesson = {};
}

const venue::VenueRow& HospitalScene::row() const {
    static const venue::VenueRow hospital = [] {
        venue::VenueRow r;
        r.pictures = venue::venuePictures(kBackdrop, kDoctor, kTitle);
        r.backdrop = kBackdrop;
        r.person = kDoctor;
        r.personPlace = {1034, 1096};
        r.title = kTitle;
        r.menuPanelY = 435;
        r.toast = venue::refusalToastLook();
        r.toastY = 1359;
        r.lesson = &venue::hospitalLesson();
        r.plan = [](int course, const SlotView&) {
            venue::CountUpPlan plan;
            // Sets only the back button's mark, so the other fields of the plan keep their
            // defaults. An index of 2 from `courseOf` gives 9.
            plan.backFrom = kBackMarks[venue::courseOf(course)];
            return plan;
        };
        return r;
    }();
    return hospital;
}
