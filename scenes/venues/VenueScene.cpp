/*
 * Builds a study venue's screen from its row and plays each lesson's result on it. A tap on a
 * course fills the info bubble and enables study; goStudy then locks the buttons, runs the lesson,
 * saves it or undoes it, and opens the lesson panel. Timed counters call longPress, agent and
 * back, which move the bars point by point through the shared LessonState. The save already holds
 * the final values by then, so the count-up only displays them. Closing the panel unlocks the
 * course buttons, and study waits for a new choice.
 */
#include "scenes/venues/VenueScene.h"

#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/ui/Menu.h"
#include "save/ShopRules.h"
#include "save/SlotView.h"
#include "scenes/venues/CourseInfo.h"
#include "ui/DesignCanvas.h"
#include "ui/Parking.h"
#include "ui/RoomTopLayer.h"
#include "ui/SceneId.h"
#include "ui/ToastLooks.h"

namespace {

using layout::Element;
using layout::Kind;

constexpr float kBackdropDrop = 337;
constexpr const char* kMenuPanel = "Scene_Room/room_bg_menu.png";
constexpr engine::Point kTitlePlace{canvas::kMiddleX, 758.5f};
constexpr const char* kCourseButton = "Hospital_Scene/study_course_0.png";
constexpr const char* kCourseButtonSelected = "Hospital_Scene/study_course_1.png";
constexpr engine::Point kCoursePlaces[] = {{136, 474}, {642, 474}, {136, 224}, {642, 224}};
constexpr engine::Point kCourseNamePlaces[] = {{368, 587}, {874, 587}, {368, 337}, {874, 337}};
constexpr engine::Point kBackPlace{190, 55};
constexpr engine::Point kBackCaptionPlace{373, 131.5f};
constexpr engine::Point kStudyPlace{686, 55};
constexpr engine::Point kStudyCaptionPlace{869, 131.5f};
constexpr float kCourseNameSize = 56;
constexpr float kCaptionSize = 60;
constexpr long long kMostAgentPointsCounted = 200;

constexpr int kBackdropZ = 1;
constexpr int kMenuPanelZ = 2;
constexpr int kTitleZ = 3;
constexpr int kMenuZ = 3;
constexpr int kCaptionZ = 4;

// The course panel's rows: the menu, four course buttons, back, study, then the labels.
constexpr std::size_t kFirstCourseButton = 1;
// The row numbers must match the order in which buildCourses pushes its elements, since the
// enabling and selecting code finds the buttons by them.
constexpr std::size_t kBackButton = 5;
constexpr std::size_t kStudyButton = 6;
constexpr std::size_t kFirstCourseName = 7;

Element element(Kind kind, std::string source, engine::Point place, engine::Point pivot, int z) {
    Element e;
    e.kind = kind;
    e.source = std::move(source);
    e.place = place;
    e.pivot = pivot;
    e.z = z;
    return e;
}

Element label(std::string content, engine::Point place, float size, int z) {
    Element e = element(Kind::Label, std::move(content), place, layout::kCentre, z);
    e.style = text::plain(text::kRoundedFont, size);
    return e;
}

}  // namespace

// Indexed by course number, so buildCourses can wire the four buttons in one loop.
constexpr layout::Handler<VenueScene> kCourseHandlers[] = {
    &VenueScene::courseItem0, &VenueScene::courseItem1, &VenueScene::courseItem2,
    &VenueScene::courseItem3};

LoadingLook VenueScene::loadingLook() const {
    LoadingLook look;
    look.logName = row().logName;
    look.animationZ = row().loadingAnimationZ;
    return look;
}

void VenueScene::buildVenue(bool coursesShown) {
    stopTouchesWhileLeaving();
    const SlotView slot = currentSlot(saveData);
    const venue::VenueRow& venue = row();
    topBar_ = add(RoomTopLayer::create(), 0);

    Element backdrop = element(Kind::Picture, venue.backdrop.at(slot.hour()), {0, 0},
                               layout::kLowerLeft, kBackdropZ);
    // The backdrop is set up for the lower-left corner; a row measured from the top replaces both
    // place and pivot, as one without the other would shift the picture.
    if (venue.backdropFromTop) {
        backdrop.place = canvas::fromTop(0, kBackdropDrop);
        backdrop.pivot = layout::kTopLeft;
    }
    std::vector<Element> screen{backdrop};
    buildPanel();
    screen.push_back(
        element(Kind::Picture, venue.person, venue.personPlace, layout::kLowerLeft, venue.personZ));
    screen.push_back(element(Kind::Picture, kMenuPanel, {canvas::kMiddleX, venue.menuPanelY},
                             layout::kCentre, kMenuPanelZ));
    // A venue without a title gets no element, so no picture with an empty name is asked for.
    if (*venue.title != '\0')
        screen.push_back(
            element(Kind::Picture, venue.title, kTitlePlace, layout::kCentre, kTitleZ));
    layout::buildElements(*this, screen);
    buildInfo();
    buildCourses(coursesShown);
    toast_ = Toast(*this, venue.toast);
}

void VenueScene::buildPanel() {
    const SlotView slot = currentSlot(saveData);
    const venue::VenueRow& venue = row();
    LessonState& state = lessonState();
    LessonPanel::Look look;
    // LessonState has room for two bars, so a third trained attribute would get no bar, though the
    // lesson itself would still train it.
    for (std::size_t i = 0; i < venue.lesson->trained.size() && i < state.pointV.size(); ++i) {
        const auto attribute = static_cast<Attribute>(venue.lesson->trained[i].index);
        look.captions.emplace_back(venue.lesson->trained[i].caption);
        look.levels.push_back(slot.level(attribute));
        // Each build starts the class-wide bar value again from the slot, so nothing left from an
        // earlier visit shows.
        state.pointV[i] = slot.experience(attribute);
        look.shown.push_back(state.pointV[i]);
    }
    look.hasAgentLine = venue.lesson->agentRule != venue::AgentRule::None;
    look.agentLine = venue.agentLine;
    look.backPicture = venue.backPicture;
    if (venue.panelExtras) look.extras = venue.panelExtras(slot);
    panel_.build(*this, look, [this] { goStudyBack(nullptr); });
}

void VenueScene::buildInfo() {
    const venue::VenueRow& venue = row();
    // Course 0 only supplies the first contents; selectCourse refills the bubble before showing
    // it.
    const engine::Value* first = venue::courseRecord(saveData.root(), *venue.lesson, 0);
    info_ = layout::buildElements(*this, venue::courseInfoElements(venue.bubbleCorner, first));
}

void VenueScene::buildCourses(bool shown) {
    const venue::VenueRow& venue = row();
    std::vector<Element> courses{element(Kind::Menu, "", {0, 0}, layout::kLowerLeft, kMenuZ)};
    for (int k = 0; k < venue::kCourseCount; ++k) {
        Element button =
            element(Kind::Button, kCourseButton, kCoursePlaces[k], layout::kLowerLeft, kMenuZ);
        button.pressed = kCourseButtonSelected;
        // The handler is copied into the lambda, so each button keeps its own course after the
        // loop has moved on.
        button.onTap = [this, handler = kCourseHandlers[k]](engine::MenuItem* sender) {
            (this->*handler)(sender);
        };
        courses.push_back(std::move(button));
    }
    Element back = element(Kind::Button, venue.backPicture, kBackPlace, layout::kLowerLeft, kMenuZ);
    // closeCourses is virtual, so a venue with its own menu can return there instead of leaving.
    back.onTap = [this](engine::MenuItem*) { closeCourses(); };
    Element study =
        element(Kind::Button, venue.studyPicture, kStudyPlace, layout::kLowerLeft, kMenuZ);
    study.pressed = venue.studyPicture;
    study.onTap = [this](engine::MenuItem* sender) { goStudy(sender); };
    courses.push_back(std::move(back));
    courses.push_back(std::move(study));
    for (int k = 0; k < venue::kCourseCount; ++k) {
        const engine::Value* record = venue::courseRecord(saveData.root(), *venue.lesson, k);
        // A missing record still gets an empty label, which keeps the later rows at their places.
        courses.push_back(label(record ? (*record)["studyname"].asString() : "",
                                kCourseNamePlaces[k], kCourseNameSize, kCaptionZ));
    }
    courses.push_back(label("返  回", kBackCaptionPlace, kCaptionSize, kCaptionZ));
    courses.push_back(label("学  习", kStudyCaptionPlace, kCaptionSize, kCaptionZ));
    // Starts at 1 to leave out the menu in row 0; only the buttons and labels get a parking place.
    for (std::size_t i = kFirstCourseButton; i < courses.size(); ++i) {
        courses[i].parked = layout::parkAt(parking::kNear);
        courses[i].startsParked = !shown;
    }
    courses_ = layout::buildElements(*this, courses);
    // The selection may survive from an earlier visit while no button is highlighted, so study
    // stays off until a course is tapped.
    setStudyEnabled(false);
}

void VenueScene::showCourses() {
    courses_.show();
    setStudyEnabled(false);
}

// The bubble belongs to the chosen course, so it has to leave the screen with the buttons.
void VenueScene::parkCourses() {
    courses_.park();
    info_.park();
}

void VenueScene::setCourseButtonsEnabled(bool enabled) {
    // Rows 1 to 5 take in the back button as well, so the player can't leave by it during a
    // lesson. Study is row 6 and is switched separately.
    for (std::size_t i = kFirstCourseButton; i <= kBackButton; ++i) {
        engine::MenuItem* button = courses_.button(i);
        button->setEnabled(enabled);
        // Enabled again after a lesson, a course button shows its normal picture.
        if (enabled) button->unselected();
    }
}

void VenueScene::setStudyEnabled(bool enabled) {
    courses_.button(kStudyButton)->setEnabled(enabled);
}

void VenueScene::courseItem0(engine::MenuItem*) {
    selectCourse(0);
}
void VenueScene::courseItem1(engine::MenuItem*) {
    selectCourse(1);
}
void VenueScene::courseItem2(engine::MenuItem*) {
    selectCourse(2);
}
void VenueScene::courseItem3(engine::MenuItem*) {
    selectCourse(3);
}

void VenueScene::selectCourse(int course) {
    courseSelection() = course;
    // Visits all four buttons, so the earlier choice loses its highlight whichever it was.
    for (int k = 0; k < venue::kCourseCount; ++k) {
        engine::MenuItem* button = courses_.button(kFirstCourseButton + k);
        if (k == course) {
            button->selected();
        } else {
            button->unselected();
        }
    }
    setStudyEnabled(true);
    // The text is replaced before the bubble appears, so the previous course's details are not
    // shown first.
    venue::fillCourseInfo(info_, venue::courseRecord(saveData.root(), *row().lesson, course));
    info_.show();
}

void VenueScene::goStudy(engine::MenuItem*) {
    // Locked before the lesson runs, so another tap can't pay twice. A refusal unlocks the course
    // buttons, but study needs a fresh course tap.
    setCourseButtonsEnabled(false);
    setStudyEnabled(false);
    // A full copy of the tree, taken before runLesson changes it in place; a failed save is undone
    // from this copy.
    engine::Value before = saveData.root();
    venue::LessonOutcome outcome =
        venue::runLesson(saveData.root(), *row().lesson, courseSelection());
    if (!outcome.run) {
        refuse(venue::refusalText(outcome.refusal));
        return;
    }
    // A lesson the file does not hold never happened: no payment, no gains, no count-up.
    if (!shop::saveOrUndo(saveData, std::move(before))) {
        engine::log("the lesson could not be saved");
        refuse(toast_looks::kNotBoughtText);
        return;
    }
    panel_.show();
    startCountUp(*outcome.run);
    // The top bar takes the new money, stamina and time at once, while the panel's bars are still
    // counting.
    setupdata();
}

void VenueScene::refuse(const std::string& message) {
    setCourseButtonsEnabled(true);
    // A missing course has no message, so the buttons come back without a toast.
    if (!message.empty()) failureToast().show(message, {canvas::kMiddleX, row().toastY});
}

void VenueScene::startCountUp(const venue::LessonRun& run) {
    LessonState& state = lessonState();
    // The counters share this accumulator, so time left from the last lesson must not carry into
    // this one.
    state.interval = 0;
    // These points are the rolls as drawn, not `added`, so a rise made by the row's afterRolls
    // step is not among them.
    for (std::size_t i = 0; i < run.rolled.size() && i < state.ran.size(); ++i) {
        state.ran[i] = run.rolled[i];
        state.ex[i] = run.rolled[i];
    }
    const venue::VenueRow& venue = row();
    const venue::CountUpPlan plan = venue.plan(run.course, currentSlot(saveData));
    std::vector<venue::Counter> counters{
        {"longPress", plan.tick, plan.gainsFrom, [this] { return longPress(); }}};
    const auto append = [&counters](std::vector<venue::Counter> more) {
        for (venue::Counter& counter : more) counters.push_back(std::move(counter));
    };
    if (venue.countersBeforeAgent) append(venue.countersBeforeAgent(*this, run));
    if (run.agent) {
        // agent() enables the button again when its count ends, so the panel can't be closed by it
        // while the bonus is still running.
        panel_.setBackEnabled(false);
        state.agent = run.agent;
        state.attributeExp_ex = run.agent->bonus;
        counters.push_back({"agent", plan.tick, plan.agentFrom, [this] { return agent(); }});
    }
    if (venue.countersAfterAgent) append(venue.countersAfterAgent(*this, run));
    // Added last, behind the venue's extra counters; the plan gives it its own tick and starting
    // mark.
    counters.push_back({"back", plan.backTick, plan.backFrom, [this] { return back(); }});
    venue::startCounters(*this, state.interval, std::move(counters));
}

long long VenueScene::levelOf(int attribute) const {
    return currentSlot(saveData).level(static_cast<Attribute>(attribute));
}

// `left` refers to a counter inside LessonState, either a bar's gain or the agent's bonus, so each
// call uses up one of its points.
void VenueScene::countOn(std::size_t bar, long long& left) {
    LessonState& state = lessonState();
    panel_.barStep(bar, state.pointV[bar], levelOf(row().lesson->trained[bar].index));
    --left;
}

bool VenueScene::longPress() {
    LessonState& state = lessonState();
    for (std::size_t i = 0; i < panel_.barCount(); ++i) {
        // Bars advance side by side, one point per call: gains of 3 and 5 take five calls, and the
        // first bar rests for the last two.
        if (state.ex[i] != 0) countOn(i, state.ex[i]);
    }
    return false;
}

bool VenueScene::agent() {
    LessonState& state = lessonState();
    // The bonus went to no bar on this panel, so there is nothing to count and the back button is
    // released at once.
    if (!state.agent || !state.agent->row) {
        panel_.setBackEnabled(true);
        return true;
    }
    const std::size_t bar = *state.agent->row;
    panel_.showAgentLine(row().lesson->trained[bar].agentLine + std::to_string(state.agent->level),
                         state.agent->bonus);
    if (state.attributeExp_ex > 0) {
        // No bonus a lesson can earn in play comes near this; a crafted one would hold the
        // player for hours, so what is left of it past this is added in one step.
        if (state.agent->bonus - state.attributeExp_ex >= kMostAgentPointsCounted) {
            // The difference tested is the number of points already counted. A bonus of 500 takes
            // 200 single steps, then the remaining 300 land in this jump.
            panel_.barJump(bar, state.pointV[bar], state.attributeExp_ex,
                           levelOf(row().lesson->trained[bar].index));
            state.attributeExp_ex = 0;
        } else {
            countOn(bar, state.attributeExp_ex);
        }
        return false;
    }
    // Reached on the call after the last point, or on the first call when the bonus is 0.
    panel_.setBackEnabled(true);
    return true;
}

bool VenueScene::back() {
    panel_.showBackButton();
    return true;
}

void VenueScene::goStudyBack(engine::MenuItem*) {
    panel_.park();
    setCourseButtonsEnabled(true);
    // Unlocking the course buttons has cleared their highlight, so study goes off to match: no
    // visible choice, no lesson.
    setStudyEnabled(false);
}

void VenueScene::goBack(engine::MenuItem*) {
    leaveThroughCover(scene_change::kShortCoverFade, SceneId::Egress,
                      scene_change::Textures::Release);
}

void VenueScene::setupdata() {
    // The bar exists only once buildVenue has run, hence the null test.
    if (topBar_ != nullptr) topBar_->showSlot(currentSlot(saveData));
}
