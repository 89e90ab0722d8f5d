/*
 * Shows the agents as pages of cards with a detail panel for the selected one. build creates every
 * node once and has to run first; after that the panel is shown and hidden by moving nodes or
 * changing their opacity. open brings up frames and details, layOut then places cards, mark and
 * highlight, and select changes only highlight and details. A card's position in the grid equals
 * its agent's position in the catalogue, which ties taps, highlight and detail text together.
 */
#include "scenes/venues/AgentPanel.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "save/Keys.h"
#include "ui/DesignCanvas.h"
#include "ui/Parking.h"

namespace {

using layout::Element;
using layout::Kind;

const GridShape kAgentGrid{4, 2, {223.5f, 619.5f}, {268, 271}};
constexpr const char* kFrame = "Clothes_Scene/clothes_bg_choose_0.png";
constexpr const char* kHighlight = "Clothes_Scene/clothes_bg_choose_1.png";
constexpr const char* kHireMark = "Company_Scene/company_icon_hire.png";
constexpr const char* kBio = "Company_Scene/company_bg_bio.png";
// A full canvas size to the left and below, out of sight until the first selection.
constexpr engine::Point kHighlightParked{-canvas::kDesignSize.width, -canvas::kDesignSize.height};
// Offset of the hire mark from the position of the hired agent's card.
constexpr engine::Point kHireMarkShift{30, 75};
constexpr float kDetailSize = 44;
constexpr engine::Colour kDetailGrey{108, 106, 106, 255};
constexpr float kBoxWidth = canvas::kDesignSize.width - 350;
constexpr std::uint8_t kOpaque = 255;
constexpr int kFrameZ = 4;
constexpr int kCardZ = 5;
constexpr int kDetailZ = 10;

// The detail panel's rows: the backdrop, the portrait, then name, age, price, school, work and
// talents, placed by their upper-left corners below the top edge.
constexpr std::size_t kPortrait = 1;
// These positions count the rows in the order build lists them: backdrop 0, portrait 1, the five
// kFields 2 to 6, talents 7. Adding or moving a row means changing them too.
constexpr std::size_t kFirstField = 2;
constexpr std::size_t kTalents = 7;
// Counts within kFieldPlaces, not within the rows: 4 is work and 5 is talents.
constexpr std::size_t kFirstWrapping = 4;  // work and talents wrap in their boxes
constexpr const char* kFields[] = {keys::kAgentName, keys::kAgentAge, keys::kAgentPrice,
                                   keys::kAgentSchool, keys::kAgentWork};
// One place more than kFields has entries; the last belongs to the talents, whose text is put
// together by talentLines.
constexpr engine::Point kFieldPlaces[] = {canvas::fromTop(746, 500), canvas::fromTop(750, 595),
                                          canvas::fromTop(848, 695), canvas::fromTop(412, 790),
                                          canvas::fromTop(186, 950), canvas::fromTop(186, 1300)};

constexpr const char* kLineBreak = "\n\n";
// One slot for each type that lineOf has a sentence for.
constexpr std::size_t kTalentTypes = 4;

// Every detail row starts parked, so nothing of the panel shows until open.
Element detail(Kind kind, std::string source, engine::Point place, engine::Point pivot, int z,
               engine::Point parkedAt) {
    Element e;
    e.kind = kind;
    e.source = std::move(source);
    e.place = place;
    e.pivot = pivot;
    e.z = z;
    e.parked = layout::parkAt(parkedAt);
    e.startsParked = true;
    return e;
}

Element detailLabel(engine::Point place, float lineWidth) {
    Element e = detail(Kind::Label, "", place, layout::kTopLeft, kDetailZ, parking::kNear);
    e.style = text::plain(text::kRoundedFont, kDetailSize);
    e.style.color = kDetailGrey;
    e.style.lineWidth = lineWidth;
    return e;
}

// A name of a list by a position from the save: none outside the list.
std::optional<std::string> nameAt(const engine::Value& names, int position) {
    // The negative test comes first, since the cast would make a negative position look like a
    // huge one.
    if (position < 0 || static_cast<std::size_t>(position) >= names.size()) {
        engine::log("no name %d in a list of %zu; no talent line", position, names.size());
        return std::nullopt;
    }
    return names.at(static_cast<std::size_t>(position)).asString();
}

// Types 0 and 1 take their name from the attribute list and type 2 from the stream types; type 3
// needs no name, so no list can make it fail.
std::optional<std::string> lineOf(const engine::Value& root, const agents::AgentTalent& talent) {
    const std::string number = talent.numberText();
    const int named = talent.talentAttributeType();
    std::optional<std::string> name;
    switch (talent.talentType()) {
        case 0:
            name = nameAt(root[keys::kAttributeStrList], named);
            if (!name) return std::nullopt;
            return "学习时" + *name + "经验会额外增加" + number + " x经纪人等级";
        case 1:
            name = nameAt(root[keys::kAttributeStrList], named);
            if (!name) return std::nullopt;
            return *name + "值上限+" + number + " x经纪人等级";
        case 2:
            name = nameAt(root[keys::kCasterStrList], named);
            if (!name) return std::nullopt;
            return "直播" + *name + "时,初始热度值+" + number + " x经纪人等级";
        case 3:
            return "平台抽成减少" + number + " x经纪人等级";
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> talentLines(const engine::Value& root,
                                       const agents::AgentRecord& agent) {
    // Talents that all give no line are a different case: the result is then the bare line breaks,
    // which do replace the label's text.
    if (agent.talentCount() == 0) return std::nullopt;
    std::array<std::string, kTalentTypes> slots;
    for (std::size_t k = 0; k < agent.talentCount(); ++k) {
        const agents::AgentTalent talent = *agent.talent(k);
        // lineOf gives a line only for types 0 to 3, and that is what keeps this index inside the
        // array.
        if (auto line = lineOf(root, talent))
            slots[static_cast<std::size_t>(talent.talentType())] = std::move(*line);
    }
    // Empty slots keep their breaks, so a type stays in its place: with types 1 and 3 only, the
    // text starts with one break and has two between the lines.
    return slots[0] + kLineBreak + slots[1] + kLineBreak + slots[2] + kLineBreak + slots[3];
}

AgentPanel::AgentPanel() : grid_(kAgentGrid, 1, parking::kNear) {}

void AgentPanel::build(engine::Node& scene, const engine::Value& root, Picked picked) {
    // Kept as a pointer and read again by each fill, so the root has to outlive the panel and stay
    // where it is.
    root_ = &root;
    for (int k = 0; k < kAgentGrid.perPage(); ++k) {
        auto frame = engine::Sprite::create(kFrame);
        frame->setPosition(kAgentGrid.cell(k));
        // Frames are hidden by opacity and keep their cell positions; open and close only switch
        // them between 0 and 255.
        frame->setOpacity(0);
        frames_.push_back(scene.add(std::move(frame), kFrameZ));
    }
    auto highlight = engine::Sprite::create(kHighlight);
    highlight->setPosition(kHighlightParked);
    highlight_ = scene.add(std::move(highlight), kFrameZ);

    // Appended in catalogue order with none left out, because the grid's position is later passed
    // to `picked` and to card() as the agent's.
    for (std::size_t i = 0; i < agents::agentCount(root); ++i) {
        // Paths from the save resolve inside the asset roots only.
        auto card = engine::Sprite::create(agents::agentAt(root, i)->icon());
        grid_.append(0, scene.add(std::move(card), kCardZ));
    }
    // The first argument is dropped: the cards all sit in list 0, so the position alone names the
    // agent.
    grid_.listen([picked = std::move(picked)](int, std::size_t agent) { picked(agent); });

    auto mark = engine::Sprite::create(kHireMark);
    mark->setPosition(parking::kMiddle);
    hireMark_ = scene.add(std::move(mark), kDetailZ);

    std::vector<Element> rows{detail(Kind::Picture, kBio, canvas::fromTop(canvas::kMiddleX, 295),
                                     layout::kTopMiddle, kCardZ, parking::kMiddle),
                              detail(Kind::Picture, kHighlight, canvas::fromTop(186, 499),
                                     layout::kTopLeft, kDetailZ, parking::kNear)};
    for (std::size_t i = 0; i < std::size(kFieldPlaces); ++i) {
        // Single-line fields get a line width of 0; only work and talents get the box width.
        const bool wraps = i >= kFirstWrapping;
        rows.push_back(detailLabel(kFieldPlaces[i], wraps ? kBoxWidth : 0));
    }
    details_ = layout::buildElements(scene, rows);
}

// Cards, highlight and hire mark are not touched here; they appear with layOut.
void AgentPanel::open() {
    for (engine::Sprite* frame : frames_) frame->setOpacity(kOpaque);
    details_.show();
}

void AgentPanel::close() {
    for (engine::Sprite* frame : frames_) frame->setOpacity(0);
    grid_.park(0);
    highlight_->setPosition(parking::kNear);
    hireMark_->setPosition(parking::kNear);
    details_.park();
}

// An agent without a card gives the parking place, which takes the highlight or mark off screen
// with it.
engine::Point AgentPanel::cardPlace(std::size_t agent) const {
    engine::Node* shown = card(agent);
    return shown != nullptr ? shown->position() : parking::kNear;
}

void AgentPanel::layOut(int page, std::size_t selected, std::optional<std::size_t> hired) {
    // The page comes first, because the mark and the highlight copy the positions it gives the
    // cards.
    grid_.showPage(0, page);
    if (hired) {
        const engine::Point place = cardPlace(*hired);
        // A card at (200, 600) puts the mark at (230, 675).
        hireMark_->setPosition(place.x + kHireMarkShift.x, place.y + kHireMarkShift.y);
    } else {
        hireMark_->setPosition(parking::kMiddle);
    }
    select(selected);
}

void AgentPanel::select(std::size_t selected) {
    highlight_->setPosition(cardPlace(selected));
    fill(selected);
}

void AgentPanel::fill(std::size_t agent) {
    const auto record = agents::agentAt(*root_, agent);
    // A position without a record leaves the previous agent's details standing, although select
    // has already moved the highlight.
    if (!record) return;
    if (auto* portrait = details_.picture(kPortrait))
        portrait->setTexture(engine::TextureCache::instance().load(record->icon()));
    // Field i goes to row 2 + i, so kFields has to keep the order of the label rows.
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        details_.label(kFirstField + i)->setText(record->value()[kFields[i]].asString());
    if (auto lines = talentLines(*root_, *record)) details_.label(kTalents)->setText(*lines);
}
