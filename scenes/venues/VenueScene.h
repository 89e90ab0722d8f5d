#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "scenes/venues/LessonPanel.h"
#include "scenes/venues/VenueRow.h"
#include "ui/FramedScene.h"
#include "ui/Layout.h"
#include "ui/Toast.h"

class RoomTopLayer;

namespace engine {
class MenuItem;
}

// What a venue class keeps of its lessons for the whole process (never saved): the count-up's
// one accumulator, the experience each bar shows, the points still to count and the agent of the
// latest lesson.
struct LessonState {
    float interval = 0;
    std::array<long long, 2> pointV{};
    std::array<long long, 2> ex{};
    std::array<int, 2> ran{};
    std::optional<venue::AgentBonus> agent;
    long long attributeExp_ex = 0;
};

// The screen every study venue is built on, driven by its row of the member table: the backdrop of
// the hour, the person, the four course buttons with their names, the course info in the speech
// bubble, the study and back buttons, the refusal toast, the top bar, and the lesson panel with its
// count-up.
class VenueScene : public FramedScene {
  public:
    // The four course buttons: select course k.
    void courseItem0(engine::MenuItem* sender);
    void courseItem1(engine::MenuItem* sender);
    void courseItem2(engine::MenuItem* sender);
    void courseItem3(engine::MenuItem* sender);
    // The study button: one lesson of the selected course.
    void goStudy(engine::MenuItem* sender);
    // The lesson panel's back button.
    void goStudyBack(engine::MenuItem* sender);
    // Out to the city map.
    void goBack(engine::MenuItem* sender);
    // The top bar from the slot.
    void setupdata();

    // The count-up callbacks' steps; each returns true once it is done.
    bool longPress();
    bool agent();
    bool back();

    LessonPanel& lessonPanel() { return panel_; }
    LessonState& state() { return lessonState(); }
    const venue::VenueRow& venueRow() const { return row(); }
    // For the count-up of other lines: the slot's level of an attribute.
    long long levelOf(int attribute) const;

  protected:
    virtual const venue::VenueRow& row() const = 0;
    virtual LessonState& lessonState() = 0;
    // The class-wide selected course (`courseItem`, `skillItem`, `selectCourse`).
    virtual int& courseSelection() = 0;
    // The course panel's back button: out to the city map, unless the venue has a menu to return
    // to.
    virtual void closeCourses() { goBack(nullptr); }
    // Refusals: the row's toast unless the venue has its own.
    virtual Toast& failureToast() { return toast_; }

    std::vector<std::string> pictureList() const override { return row().pictures; }
    LoadingLook loadingLook() const override;
    void setup() override { buildVenue(true); }

    // Builds the whole screen; with `coursesShown` false the course panel starts parked.
    void buildVenue(bool coursesShown);
    void showCourses();
    void parkCourses();
    void setCourseButtonsEnabled(bool enabled);
    void setStudyEnabled(bool enabled);

    RoomTopLayer* topBar_ = nullptr;
    layout::Placed courses_;
    layout::Placed info_;
    Toast toast_;

  private:
    void selectCourse(int course);
    void refuse(const std::string& message);
    void startCountUp(const venue::LessonRun& run);
    void buildCourses(bool shown);
    void buildInfo();
    void buildPanel();
    void countOn(std::size_t bar, long long& left);

    LessonPanel panel_;
};
