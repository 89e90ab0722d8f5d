/*
 * Supplies the school's row to the shared venue screen, taking its count-up timing straight from
 * `venue::schoolPlan`, and clears the class-wide lesson state on a reset.
 */
#include "scenes/venues/SchoolScene.h"

#include "scenes/venues/StudyLessons.h"

namespace {

constexpr DayPictures kBackdrop{"School_Scene/study_bg.png", "School_Scene/study_bg_afternoon.png",
                                "School_Scene/study_bg_night.png"};
constexpr const char* kTeacher = "School_Scene/study_img_teacher.png";
constexpr const char* kTitle = "School_Scene/study_title.png";

}  // namespace

// Both fields belong to this class and outlast a visit, so they need clearing here besides the
// base reset.
void SchoolScene::resetStatics() {
    Framed::resetStatics();
    courseItem = 0;
    lesson = {};
}

const venue::VenueRow& SchoolScene::row() const {
    // Built once on the first call; fields not set here keep the defaults of `VenueRow`.
    static const venue::VenueRow school = [] {
        venue::VenueRow r;
        r.pictures = venue::venuePictures(kBackdrop, kTeacher, kTitle);
        r.backdrop = kBackdrop;
        r.person = kTeacher;
        r.personPlace = {1018, 1122};
        r.title = kTitle;
        r.toast = venue::refusalToastLook();
        r.lesson = &venue::schoolLesson();
        r.plan = venue::schoolPlan;
        return r;
    }();
    return school;
}
