/*
 * Describes a course's speech bubble as layout elements and later rewrites its labels for another
 * course. One table drives both jobs: building turns each table row into a parked label behind the
 * bubble picture, and filling walks the same rows to find the labels again by position. The
 * table's order is therefore the link between the two and must stay the same for both.
 */
#include "scenes/venues/CourseInfo.h"

#include <optional>
#include <string>

#include "engine/graphics/Label.h"
#include "save/SlotView.h"
#include "ui/Parking.h"
#include "ui/TextStyle.h"

namespace venue {

namespace {

constexpr const char* kBubble = "School_Scene/study_bg_speak1.png";
constexpr engine::Colour kTitleBrown{127, 64, 33, 255};
constexpr engine::Colour kTextGrey{108, 106, 106, 255};
constexpr float kDescriptionWidth = 550;
constexpr int kBubbleZ = 2;
constexpr int kLabelZ = 3;
constexpr const char* kCostCaption = "消耗:";

// After the bubble: name, cost caption, price, stamina, hours, text.
struct InfoLabel {
    // A row with a null key must not reach fieldOf, which uses the key for its lookup; both
    // callers test for it first.
    const char* key;  // null for the fixed caption
    float size;
    std::optional<engine::Colour> colour;
    engine::Point offset;
    engine::Point pivot;
    float lineWidth = 0;
    bool figure = false;  // cut as the other figures from the save are
};
const InfoLabel kInfoLabels[] = {
    {"studyname", 44, kTitleBrown, {168, 525}, layout::kLowerLeft},
    {nullptr, 27, kTextGrey, {165, 482}, layout::kLowerLeft},
    {"studyprice", 28, std::nullopt, {247.5f, 440.5f}, layout::kCentre, 0, true},
    {"studypower", 28, std::nullopt, {444.5f, 440.5f}, layout::kCentre, 0, true},
    {"studytime", 28, std::nullopt, {642.5f, 440.5f}, layout::kCentre, 0, true},
    {"studytext", 44, kTextGrey, {156, 386}, layout::kTopLeft, kDescriptionWidth},
};

std::string fieldOf(const engine::Value* record, const InfoLabel& shown) {
    // Without a record the text is empty, so the labels are still built and keep their positions
    // in the set.
    if (record == nullptr) return {};
    const engine::Value& field = (*record)[shown.key];
    return shown.figure ? shownFigure(field) : field.asString();
}

layout::Element parked(layout::Kind kind, std::string source, engine::Point place,
                       engine::Point pivot, int z) {
    layout::Element e;
    e.kind = kind;
    e.source = std::move(source);
    e.place = place;
    e.pivot = pivot;
    e.z = z;
    // The parking spot is stored beside the real place, so showing the element later needs no new
    // coordinates.
    e.parked = layout::parkAt(parking::kNear);
    e.startsParked = true;
    return e;
}

}  // namespace

std::vector<layout::Element> courseInfoElements(engine::Point bubbleCorner,
                                                const engine::Value* record) {
    std::vector<layout::Element> info{
        parked(layout::Kind::Picture, kBubble, bubbleCorner, layout::kLowerLeft, kBubbleZ)};
    for (const InfoLabel& shown : kInfoLabels) {
        // Offsets count from the bubble's lower-left corner: with the corner at (284, 1412), the
        // name's offset (168, 525) puts it at (452, 1937).
        const engine::Point place{bubbleCorner.x + shown.offset.x, bubbleCorner.y + shown.offset.y};
        layout::Element e = parked(layout::Kind::Label,
                                   shown.key != nullptr ? fieldOf(record, shown) : kCostCaption,
                                   place, shown.pivot, kLabelZ);
        e.style = text::plain(text::kRoundedFont, shown.size);
        e.style.color = shown.colour;
        e.style.lineWidth = shown.lineWidth;
        info.push_back(std::move(e));
    }
    return info;
}

void fillCourseInfo(const layout::Placed& info, const engine::Value* record) {
    for (std::size_t i = 0; i < std::size(kInfoLabels); ++i) {
        // Element 0 is the bubble picture, so table row i is element i + 1. The caption row keeps
        // its fixed text, and a null record blanks the other five labels.
        engine::Label* label = info.label(i + 1);
        if (kInfoLabels[i].key != nullptr && label != nullptr)
            label->setText(fieldOf(record, kInfoLabels[i]));
    }
}

}  // namespace venue
