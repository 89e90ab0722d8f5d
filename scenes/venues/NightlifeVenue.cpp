/*
 * Turns a `NightlifeVenue` table into a `VenueRow` whose functions supply the plan, the extra
 * panel pieces and the extra counters of a lesson. `extrasOf` lays the pieces out in a fixed row
 * order, and the counters find them again by computing the same row numbers. When a lesson runs,
 * the talent counters move their lines into view and count the bonus onto the bars, and the unlock
 * counter shows the new title. Points still to count and the title live in the `NightlifeState`
 * the table points to, so that object must outlive the row.
 */
#include "scenes/venues/NightlifeVenue.h"

#include "engine/graphics/Label.h"
#include "scenes/venues/NightlifeLessons.h"
#include "scenes/venues/VenueScene.h"
#include "ui/DesignCanvas.h"
#include "ui/Parking.h"

namespace nightlife {

namespace {

using layout::Element;
using layout::Kind;
using lesson_panel::outlined;
using lesson_panel::piece;

constexpr const char* kTitle = "School_Scene/study_title.png";
constexpr const char* kPlate = "Details_Scene/attribute_bg_flair.png";
constexpr const char* kUnlockCaption = "本次学习解锁";
constexpr const char* kUnlockSkeleton = "action_study_btn/action_study_btn.json";
constexpr float kUnlockedTitleSize = 55;
constexpr float kSkeletonScale = 0.9f;
constexpr engine::Colour kNameColour{167, 243, 255, 255};
constexpr engine::Colour kFigureColour{98, 165, 237, 255};
constexpr engine::Colour kUnlockedOutline{220, 13, 2, 125};
constexpr int kLoadingAnimationZ = 1;
constexpr int kPieceZ = 11;
constexpr int kTopZ = 12;

// The unlock line's places: the caption and the title by the middle of their lower edge.
constexpr engine::Point kUnlockCaptionPlace{canvas::kMiddleX, 674};
constexpr engine::Point kUnlockEffectPlace{canvas::kMiddleX, canvas::kCentre.y - 85};
constexpr engine::Point kUnlockEffectStartsAt{canvas::kMiddleX - 1000, -528.5f};
constexpr engine::Point kUnlockedTitlePlace{canvas::kMiddleX, 426};

// A talent line's rows in the extras: plate, name, effect, amount.
constexpr std::size_t kRowsPerLine = 4;
// Rows are counted from the start of a line: the second line's amount is row 1 * 4 + 3 = 7.
constexpr std::size_t kAmountRow = 3;
constexpr std::size_t kUnlockedTitleRow = 2;

// Four rows per talent line come first, then the three unlock rows, so with two lines the unlock
// caption is row 8 and the title row 10. The amounts and the title are built empty and filled in
// by the counters.
std::vector<Element> extrasOf(const NightlifeVenue& venue) {
    std::vector<Element> extras;
    for (const TalentLine& line : venue.talentLines) {
        extras.push_back(
            piece(Kind::Picture, kPlate, line.places.plate, layout::kLowerLeft, kPieceZ));
        extras.push_back(piece(Kind::Label, line.name, line.places.caption, layout::kCentre, kTopZ,
                               outlined(std::nullopt)));
        extras.push_back(piece(Kind::Label, line.effect, line.places.text, layout::kLowerLeft,
                               kPieceZ, outlined(kNameColour)));
        extras.push_back(piece(Kind::Label, "", line.places.amount, layout::kLowerLeft, kPieceZ,
                               outlined(kFigureColour)));
    }
    // A venue without unlocks has no rows after its talent lines; `unlockCounters` checks the same
    // flag before it addresses them.
    if (!venue.unlocks) return extras;
    extras.push_back(piece(Kind::Label, kUnlockCaption, kUnlockCaptionPlace, layout::kBottomMiddle,
                           kPieceZ, outlined(std::nullopt)));
    Element effect =
        piece(Kind::Skeleton, kUnlockSkeleton, kUnlockEffectPlace, layout::kCentre, kPieceZ);
    effect.startsAt = kUnlockEffectStartsAt;
    effect.scale = kSkeletonScale;
    effect.animation = "newAnimation";
    extras.push_back(effect);
    extras.push_back(piece(Kind::Label, "", kUnlockedTitlePlace, layout::kBottomMiddle, kTopZ,
                           outlined(std::nullopt, kUnlockedTitleSize, kUnlockedOutline)));
    return extras;
}

// Moves consecutive rows starting at `first`, so the places must be listed in the order in which
// `extrasOf` added the pieces.
void placeRows(const layout::Placed& extras, std::size_t first,
               std::initializer_list<engine::Point> places) {
    std::size_t row = first;
    for (engine::Point place : places) extras.node(row++)->setPosition(place);
}

// From its mark on, each call shows the line with half the roll; then one bonus point a call onto
// the line's bar until none is left, and the first call that finds none ends it.
venue::Counter talentCounter(const NightlifeVenue& venue, VenueScene& scene,
                             const venue::LessonRun& run, std::size_t index) {
    const TalentLine& line = venue.talentLines[index];
    // The text is fixed when the counter is made, so the line goes on showing the full bonus while
    // the points left run down.
    const std::string amount = std::to_string(venue::talentBonusOf(run.rolled[line.bar]));
    const int attribute = venue.lesson->trained[line.bar].index;
    NightlifeState* state = venue.state;
    // The line is copied but the scene is held by reference, so the counter must not be called
    // after its scene is gone.
    const auto step = [&scene, line, index, amount, attribute, state] {
        const layout::Placed& extras = scene.lessonPanel().extras();
        const std::size_t first = index * kRowsPerLine;
        placeRows(extras, first,
                  {line.places.plate, line.places.caption, line.places.text, line.places.amount});
        extras.label(first + kAmountRow)->setText(amount);
        long long& left = state->genius_add[index];
        // A bonus of 3 takes four calls: three move the bar and the fourth ends the counter. A
        // bonus of 0 still shows the line once.
        if (left <= 0) return true;
        // Passes the scene's own figure for this bar by reference, so the bonus goes on from
        // whatever value the bar has reached.
        scene.lessonPanel().barStep(line.bar, scene.state().pointV[line.bar],
                                    scene.levelOf(attribute));
        --left;
        return false;
    };
    return {line.timer, venue.ticks.at(run.course),
            venue::byCourse(run.course, line.smallFrom, line.largeFrom), step};
}

std::vector<venue::Counter> talentCounters(const NightlifeVenue& venue, VenueScene& scene,
                                           const venue::LessonRun& run) {
    // Runs before the character check, so points left over from an earlier lesson are overwritten
    // for everyone. `genius_add` has two places, so a venue can have at most two talent lines.
    for (std::size_t i = 0; i < venue.talentLines.size(); ++i)
        venue.state->genius_add[i] = venue::talentBonusOf(run.rolled[venue.talentLines[i].bar]);
    std::vector<venue::Counter> counters;
    // Other characters get no talent counters, so nothing here moves their lines into view.
    if (!venue::earnsTalentBonus(run.slot)) return counters;
    for (std::size_t i = 0; i < venue.talentLines.size(); ++i)
        counters.push_back(talentCounter(venue, scene, run, i));
    return counters;
}

std::vector<venue::Counter> unlockCounters(const NightlifeVenue& venue, VenueScene& scene,
                                           const venue::LessonRun& run) {
    if (!venue.unlocks || !run.unlocked) return {};
    // Copied into the class-wide state because the step reads the title only when its mark is
    // reached.
    venue.state->str = *run.unlocked;
    const std::size_t first = venue.talentLines.size() * kRowsPerLine;
    NightlifeState* state = venue.state;
    const auto step = [&scene, first, state] {
        const layout::Placed& extras = scene.lessonPanel().extras();
        placeRows(extras, first, {kUnlockCaptionPlace, kUnlockEffectPlace, kUnlockedTitlePlace});
        extras.label(first + kUnlockedTitleRow)->setText(state->str);
        // Ends on its first call, as there is nothing to count.
        return true;
    };
    // The first character's mark comes later, leaving time for the talent lines: on the disco's
    // course 0 it is 20 instead of 10.
    const float from = venue.unlockFrom.at(run.course, venue::earnsTalentBonus(run.slot));
    return {{"unlock", venue.ticks.at(run.course), from, step}};
}

}  // namespace

// The functions stored in the row capture the table by value, because callers pass a temporary
// that is gone once this returns. The copies still share the lesson rules and the state through
// their pointers.
venue::VenueRow rowOf(const NightlifeVenue& venue) {
    venue::VenueRow row;
    row.logName = venue.logName;
    row.pictures = venue::venuePictures(venue.backdrop, venue.person, kTitle);
    row.backdrop = venue.backdrop;
    row.backdropFromTop = false;
    row.person = venue.person;
    row.personPlace = venue.personPlace;
    row.loadingAnimationZ = kLoadingAnimationZ;
    row.bubbleCorner = venue.bubbleCorner;
    row.title = kTitle;
    row.toast = venue::refusalToastLook();
    row.lesson = venue.lesson;
    row.agentLine = venue.agentLine;
    row.plan = [venue](int course, const SlotView& slot) {
        // Read from the slot at each call, not when the row is built, since one row serves every
        // character. At the karaoke bar, course 2 gives the first character an agent mark of 23
        // and others 18.
        const bool first = venue::earnsTalentBonus(slot.value());
        venue::CountUpPlan plan;
        plan.tick = venue.ticks.at(course);
        plan.backTick = venue.backTicks.at(course);
        plan.agentFrom = venue.agentFrom.at(course, first);
        plan.backFrom = venue.backFrom.at(course, first);
        return plan;
    };
    row.panelExtras = [venue](const SlotView&) { return extrasOf(venue); };
    row.countersBeforeAgent = [venue](VenueScene& scene, const venue::LessonRun& run) {
        return talentCounters(venue, scene, run);
    };
    row.countersAfterAgent = [venue](VenueScene& scene, const venue::LessonRun& run) {
        return unlockCounters(venue, scene, run);
    };
    return row;
}

}  // namespace nightlife
