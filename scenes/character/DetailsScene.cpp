/*
 * Shows the six attributes with level, experience and bar, lets the player spend free points on
 * them, and shows the owned talents with a pop-up for their text. The build copies the current
 * slot into static counters, makes the widgets from those counters and then attaches the touch
 * listeners. Spending a point changes only the counters and the labels; the save is written when
 * the player goes back. The attribute number indexes the row table, the widget array and both
 * counter tables, so all of them have to keep the same order.
 */
#include "scenes/character/DetailsScene.h"

#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/ProgressBar.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/Touch.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "save/ShopRules.h"
#include "save/Talents.h"
#include "scenes/character/AttributePoints.h"
#include "scenes/character/SheetLook.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"
#include "ui/TouchArea.h"

namespace {

using Row = layout::Row<DetailsScene>;

constexpr const char* kRepeatTimer = "longPress";
constexpr const char* kFreePointsWords = "自由经验点：";
constexpr const char* kBarBack = "Details_Scene/attribute_bg_bar.png";
constexpr const char* kBar = "Details_Scene/attribute_bar_1.png";
constexpr const char* kAddButton = "Details_Scene/attribute_btn_add.png";
constexpr const char* kTalentPanel = "Details_Scene/attribute_bg2_flair.png";
constexpr const char* kTalentFrame = "Details_Scene/attribute_bg_flair.png";

// Higher values draw in front: the bar at 4 covers its back at 3, and the pop-up at 10 with its
// text at 11 covers the sheet. The not-saved toast, at 200, lies above them all.
constexpr int kBackdropZ = 0;
constexpr int kDimmerZ = 1;
constexpr int kPanelZ = 2;
constexpr int kScreenZ = 3;
constexpr int kBarZ = 4;
constexpr int kTalentNameZ = 4;
constexpr int kPopupZ = 10;
constexpr int kPopupTextZ = 11;

constexpr engine::Colour kFreePointsColour{96, 161, 233, 255};
constexpr engine::Colour kExperienceColour{98, 165, 237, 255};
constexpr engine::Colour kGradeOutline{31, 34, 33, 170};
// A pivot on the right edge fixes the right end of a number and lets it grow leftwards, so 7/100
// and 47/100 end at the same x.
constexpr engine::Point kRightBottom{1, 0};
constexpr engine::Point kRightTop{1, 1};

// One row per attribute: the heights of its level label, bar back, bar, experience label and add
// button; the columns are fixed.
struct AttributeRow {
    float level, barBack, bar, experience, add;
};
// Entry k belongs to attribute k, from the top of the screen down. The steps are not quite even
// (the level labels stand at 2143, 2011 and 1878, so 132 and then 133 apart), which is why each
// height is listed instead of computed.
constexpr AttributeRow kRows[kAttributeCount] = {
    {2143, 2132, 2165, 2185, 2109}, {2011, 2000, 2033, 2053, 1977}, {1878, 1868, 1901, 1920, 1842},
    {1746, 1736, 1769, 1788, 1716}, {1613, 1604, 1637, 1655, 1583}, {1481, 1472, 1505, 1523, 1455},
};
constexpr float kLevelX = 338;
constexpr float kBarBackX = 427;
constexpr float kBarX = 430;
constexpr float kExperienceX = 933;
constexpr float kAddX = 977;

// The talent grid: twelve frames, four to a row; names go on in the same pattern past the twelfth.
constexpr int kTalentFrames = 12;
constexpr int kTalentColumns = 4;
constexpr engine::Point kFirstFrame{160, 1188};
constexpr engine::Point kFirstName{180, 1210};
constexpr engine::Point kTalentStep{230, 121};

constexpr engine::Point kPanelOpen{461, 1517};
constexpr engine::Point kTitleOpen{461, 1622};
constexpr engine::Point kBodyOpen{211, 1572};
// Text wraps at this width. Starting from x 211, the body therefore ends by x 731.
constexpr float kBodyWidth = 520;

// Rows of the screen table that the handlers change again.
enum Element : std::size_t { kFreePoints = 3, kTalentPanelRow, kTalentTitle, kTalentBody };

// Maps an attribute number to the static that holds its level. There is no range check here, so
// callers must pass 0 to kAttributeCount - 1; addPoint checks before it calls, and the loops stay
// within the count.
long long* levelOf(int attribute) {
    static long long* const levels[kAttributeCount] = {
        &DetailsScene::healthyV, &DetailsScene::IQV,    &DetailsScene::EQV,
        &DetailsScene::talentV,  &DetailsScene::skillV, &DetailsScene::charmV};
    return levels[attribute];
}

// Same order and same precondition as levelOf. If the two tables disagreed, a point would raise
// the experience of one attribute and the level of another.
long long* experienceOf(int attribute) {
    static long long* const counts[kAttributeCount] = {
        &DetailsScene::healthy_pointV, &DetailsScene::IQ_pointV,    &DetailsScene::EQ_pointV,
        &DetailsScene::talent_pointV,  &DetailsScene::skill_pointV, &DetailsScene::charm_pointV};
    return counts[attribute];
}

// Fills rows from the left and goes down the screen, so y falls as the row number rises. Place 5
// is column 1, row 1: from kFirstFrame that gives {160 + 230, 1188 - 121} = {390, 1067}. The
// division must stay in integers, before the cast, or the rows would come out fractional.
engine::Point talentPlace(engine::Point first, std::size_t i) {
    const auto column = static_cast<float>(i % kTalentColumns);
    const auto row = static_cast<float>(i / kTalentColumns);
    return {first.x + kTalentStep.x * column, first.y - kTalentStep.y * row};
}

text::Style blueOutlined(float size, engine::Colour colour) {
    text::Style style = sheet::outlined(size, text::kStandardOutlineBlue);
    style.color = colour;
    return style;
}

std::string experienceText(long long experience) {
    return std::to_string(experience) + "/100";
}

// The position of a row in this list is its index in screen_, and Element counts on it: the free
// points label is row 3, followed by the pop-up's panel, title and body. A row added before them
// shifts those numbers. Only the three pop-up rows have a parked place and start there, which lets
// openTalent and closeTalent call show and park on the whole set.
std::vector<Row> screenRows(engine::Size visible) {
    const float w = visible.width;
    text::Style freePoints = text::plain(text::kRoundedFont, 43);
    freePoints.color = kFreePointsColour;
    text::Style body = text::plain(text::kRoundedFont, 50);
    body.lineWidth = kBodyWidth;
    const text::Style grade = sheet::outlined(50, kGradeOutline);
    const layout::Parking popupParking = layout::parkAt(parking::kMiddle);
    return {
        {.source = pictures::kTitleBackground, .pivot = layout::kLowerLeft, .z = kBackdropZ},
        {.source = pictures::kBlack,
         .place = {w / 2, visible.height / 2},
         .z = kDimmerZ,
         .opacity = 153},
        {.source = "Details_Scene/attribute_bg.png",
         .place = {w / 2, 277},
         .pivot = layout::kBottomMiddle,
         .z = kPanelZ},
        {.kind = layout::Kind::Label,
         .place = {1074, 2255},
         .pivot = kRightBottom,
         .z = kScreenZ,
         .style = freePoints},
        {.source = kTalentPanel,
         .place = kPanelOpen,
         .z = kPopupZ,
         .parked = popupParking,
         .startsParked = true},
        {.kind = layout::Kind::Label,
         .place = kTitleOpen,
         .z = kPopupTextZ,
         .parked = popupParking,
         .style = text::plain(text::kRoundedFont, 50),
         .startsParked = true},
        {.kind = layout::Kind::Label,
         .place = kBodyOpen,
         .pivot = layout::kTopLeft,
         .z = kPopupTextZ,
         .parked = popupParking,
         .style = body,
         .startsParked = true},
        {.source = "Details_Scene/attribute_img_am1.png",
         .place = {170, 527},
         .pivot = layout::kLowerLeft,
         .z = kScreenZ},
        {.source = "Details_Scene/attribute_img_am2.png",
         .place = {407, 527},
         .pivot = layout::kLowerLeft,
         .z = kScreenZ},
        {.source = "Details_Scene/attribute_img_pm1.png",
         .place = {w - 407, 527},
         .pivot = kRightBottom,
         .z = kScreenZ},
        {.source = "Details_Scene/attribute_img_pm2.png",
         .place = {w - 170, 527},
         .pivot = kRightBottom,
         .z = kScreenZ},
        // Fixed grades; nothing on the screen changes them.
        {.kind = layout::Kind::Label,
         .source = "优",
         .place = {247, 454},
         .pivot = layout::kLowerLeft,
         .z = kScreenZ,
         .style = grade},
        {.kind = layout::Kind::Label,
         .source = "良",
         .place = {482, 454},
         .pivot = layout::kLowerLeft,
         .z = kScreenZ,
         .style = grade},
        {.kind = layout::Kind::Label,
         .source = "差",
         .place = {w - 477, 454},
         .pivot = kRightBottom,
         .z = kScreenZ,
         .style = grade},
        {.kind = layout::Kind::Label,
         .source = "优",
         .place = {w - 240, 454},
         .pivot = kRightBottom,
         .z = kScreenZ,
         .style = grade},
    };
}

}  // namespace

DetailsScene::~DetailsScene() = default;

// The counters are static and outlive a scene object, so they need clearing here; destroying the
// scene does not do it.
void DetailsScene::resetStatics() {
    Framed::resetStatics();
    free_pointV = pointItem = 0;
    for (int k = 0; k < static_cast<int>(kAttributeCount); ++k) *levelOf(k) = *experienceOf(k) = 0;
    time = 0;
}

// Names the pictures used by screenRows, buildRows, buildTalents and the tab bar. Keep it in step
// when one of them starts to use another picture.
std::vector<std::string> DetailsScene::pictureList() const {
    return {pictures::kTitleBackground,
            pictures::kBlack,
            "Details_Scene/attribute_bg.png",
            kBarBack,
            kBar,
            kAddButton,
            kTalentPanel,
            kTalentFrame,
            "Details_Scene/attribute_img_am1.png",
            "Details_Scene/attribute_img_am2.png",
            "Details_Scene/attribute_img_pm1.png",
            "Details_Scene/attribute_img_pm2.png",
            pictures::kNarrowButton,
            sheet::kTabPicture,
            sheet::kTabHighlightPicture};
}

// The order matters. The slot is read first because the labels print the counters, screen_ must
// exist before showFreePoints writes to it, and listen comes after buildRows and buildTalents
// because it attaches to the widgets they store.
void DetailsScene::setup() {
    stopTouchesWhileLeaving();
    readSlot(currentSlot(saveData));
    screen_ = layout::build(*this, screenRows(visibleSize));
    showFreePoints();
    buildRows();
    buildTalents();
    tabBar_ =
        layout::build(*this, sheet::tabBarRows(&DetailsScene::back, &DetailsScene::attributeItem,
                                               &DetailsScene::assetsItem));
    sheet::highlightTab(tabBar_, sheet::kAttributesButton);
    listen();
    notSaved_ = sheet::notSavedToast(*this);
}

// Overwrites the counters with the saved values, so points spent earlier but not saved are gone
// after a new build.
void DetailsScene::readSlot(const SlotView& slot) {
    free_pointV = slot.freePoints();
    for (Attribute attribute : kAttributes) {
        const auto k = static_cast<int>(attribute);
        *levelOf(k) = slot.level(attribute);
        *experienceOf(k) = slot.experience(attribute);
    }
}

void DetailsScene::buildRows() {
    const text::Style level = blueOutlined(50, text::kStandardColor);
    const text::Style experience = blueOutlined(55, kExperienceColour);
    for (int k = 0; k < static_cast<int>(kAttributeCount); ++k) {
        const AttributeRow& at = kRows[k];
        const Row row[] = {
            {.kind = layout::Kind::Label,
             .place = {kLevelX, at.level},
             .pivot = layout::kLowerLeft,
             .z = kScreenZ,
             .style = level},
            {.source = kBarBack,
             .place = {kBarBackX, at.barBack},
             .pivot = layout::kLowerLeft,
             .z = kScreenZ},
            {.kind = layout::Kind::Label,
             .place = {kExperienceX, at.experience},
             .pivot = kRightTop,
             .z = kScreenZ,
             .style = experience},
            {.source = kAddButton,
             .place = {kAddX, at.add},
             .pivot = layout::kLowerLeft,
             .z = kScreenZ},
        };
        // The indices used below are positions in the row array: 0 the level, 2 the experience, 3
        // the add button. Row 1, the bar's back, is not kept because nothing changes it later.
        const layout::Placed placed = layout::build(*this, row);
        auto bar = engine::ProgressBar::create(kBar);
        // Midpoint at the left and growth along x only: the bar lengthens from left to right and
        // keeps its height.
        bar->setMidpoint({0, 0});
        bar->setGrowth({1, 0});
        bar->setPivot({0, 0.5f});
        bar->setPosition(kBarX, at.bar);
        rows_[static_cast<std::size_t>(k)] = {placed.label(0), add(std::move(bar), kBarZ),
                                              placed.label(2), placed.picture(3)};
        // Needs rows_[k] to be filled already, since showRow writes through the pointers stored
        // there.
        showRow(k);
    }
}

// Every entry of `haveTalent` keeps its place in the grid; an id outside `personTalent` shows no
// name there and takes no touch.
void DetailsScene::buildTalents() {
    // All twelve frames are drawn, however many talents are owned. A thirteenth name (i = 12)
    // would stand without a frame at {180, 1210 - 3 * 121} = {180, 847}.
    for (int i = 0; i < kTalentFrames; ++i) {
        const Row frame[] = {{.source = kTalentFrame,
                              .place = talentPlace(kFirstFrame, static_cast<std::size_t>(i)),
                              .pivot = layout::kLowerLeft,
                              .z = kScreenZ}};
        layout::build(*this, frame);
    }
    const text::Style name = sheet::outlined(50, text::kStandardOutlineBlue);
    talentIds_ = talents::ownedIds(currentSlot(saveData).value());
    for (std::size_t i = 0; i < talentIds_.size(); ++i) {
        const auto talent = talents::find(saveData.root(), talentIds_[i]);
        if (!talent) {
            // The null keeps talentNames_ and talentIds_ the same length, so the index found by
            // touchBegan also picks the right id in openTalent.
            talentNames_.push_back(nullptr);
            continue;
        }
        const Row label[] = {{.kind = layout::Kind::Label,
                              .source = talent->name(),
                              .place = talentPlace(kFirstName, i),
                              .pivot = layout::kLowerLeft,
                              .z = kTalentNameZ,
                              .style = name}};
        talentNames_.push_back(layout::build(*this, label).label(0));
    }
}

// Sets up one listener as a pattern and gives a clone of it to each name and each add button. The
// handlers are shared, and the event's current target tells them which widget was touched.
void DetailsScene::listen() {
    auto listener = engine::TouchListener::create();
    listener->setSwallows(true);
    listener->onBegan = [this](const engine::Touch& touch, engine::TouchEvent& event) {
        return touchBegan(touch, event);
    };
    listener->onMoved = [](const engine::Touch&, engine::TouchEvent&) {};
    // However a touch ends, lifted or taken away, it ends the hold and closes the pop-up.
    listener->onEnded = [this](const engine::Touch&, engine::TouchEvent& event) {
        touchEnded(event);
    };
    // Must follow the assignment of onEnded, because it copies the handler set there.
    listener->onCancelled = listener->onEnded;
    for (engine::Label* name : talentNames_) {
        if (name != nullptr) name->addTouchListener(listener->clone());
    }
    for (const AttributeWidgets& row : rows_) row.add->addTouchListener(listener->clone());
}

// Claims a touch only when it lies on the widget itself; false leaves it unclaimed. Null entries
// in talentNames_ cannot match, because the target is a real node.
bool DetailsScene::touchBegan(const engine::Touch& touch, engine::TouchEvent& event) {
    const engine::Node* target = event.currentTarget();
    if (!touchesContent(*target, touch.location)) return false;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        if (rows_[k].add == target) {
            pressAdd(static_cast<int>(k));
            return true;
        }
    }
    for (std::size_t i = 0; i < talentNames_.size(); ++i) {
        if (talentNames_[i] == target) {
            openTalent(i);
            return true;
        }
    }
    return false;
}

// Goes by the widget the touch began on and not by where the finger is now, so sliding off an add
// button and lifting still stops the repeat. Listeners sit only on add buttons and talent names,
// so a target that is no add button is a name.
void DetailsScene::touchEnded(engine::TouchEvent& event) {
    const engine::Node* target = event.currentTarget();
    for (const AttributeWidgets& row : rows_) {
        if (row.add == target) {
            releaseAdd();
            return;
        }
    }
    closeTalent();
}

// A press adds one point at once; held for a second it adds one more at every tick of the timer.
void DetailsScene::pressAdd(int attribute) {
    pointItem = attribute;
    time = 0;
    // One timer serves all six buttons: pointItem says which attribute gets the points, and a
    // timer that is already running is reused.
    if (!hasTimer(kRepeatTimer)) {
        every(kRepeatInterval, kRepeatTimer, [this](float seconds) { longPress(seconds); });
    }
    addPoint(attribute);
}

void DetailsScene::releaseAdd() {
    time = 0;
    stopTimer(kRepeatTimer);
}

void DetailsScene::longPress(float seconds) {
    // Stops further spending while the scene fades out, after back has already written the
    // counters.
    if (isLeaving()) return;
    time += seconds;
    // The timer ticks every 0.1 seconds from the start of the press, but its ticks add nothing
    // until about the tenth, when the held time reaches 1 second. After that each tick spends a
    // point, roughly ten a second.
    if (time < kRepeatAfter) return;
    addPoint(pointItem);
}

void DetailsScene::addPoint(int attribute) {
    // levelOf and experienceOf index their tables unchecked, so a number out of range has to stop
    // here.
    if (attribute < 0 || attribute >= static_cast<int>(kAttributeCount)) return;
    // False means that nothing was spent, so the labels are still right and need no redraw. A held
    // press may keep arriving here after the last point is gone.
    if (!attribute_points::spend(free_pointV, *levelOf(attribute), *experienceOf(attribute))) {
        return;
    }
    showFreePoints();
    showRow(attribute);
}

void DetailsScene::showRow(int attribute) {
    const AttributeWidgets& row = rows_[static_cast<std::size_t>(attribute)];
    row.level->setText(std::to_string(*levelOf(attribute)));
    row.experience->setText(experienceText(*experienceOf(attribute)));
    // The experience serves as the percentage directly because a level takes 100: 37 shows as
    // 37/100 and fills 37 percent. A different kExperiencePerLevel would need a conversion here
    // and another text in experienceText.
    row.bar->setPercent(static_cast<float>(*experienceOf(attribute)));
}

void DetailsScene::showFreePoints() {
    screen_.label(kFreePoints)->setText(kFreePointsWords + std::to_string(free_pointV));
}

// `place` is an index into talentIds_, the same as in talentNames_. The texts are set before the
// pop-up is shown, so it does not appear with those of the previous talent.
void DetailsScene::openTalent(std::size_t place) {
    const auto talent = talents::find(saveData.root(), talentIds_[place]);
    if (!talent) return;
    screen_.label(kTalentTitle)->setText(talent->name());
    screen_.label(kTalentBody)->setText(talent->text());
    screen_.show();
}

void DetailsScene::closeTalent() {
    screen_.park();
}

void DetailsScene::back(engine::MenuItem*) {
    if (isLeaving()) return;
    // Points the file refused stay on the screen for another try; the assets tab drops them.
    if (!saveSpentPoints()) {
        sheet::tellNotSaved(notSaved_);
        return;
    }
    // Reached only when saveSpentPoints returned true, which includes the case with no slot to
    // write to.
    leaveThroughCover(scene_change::kCoverFade, SceneId::Room, scene_change::Textures::Release);
}

// This tab is already on the screen, so a tap only sets the highlight again.
void DetailsScene::attributeItem(engine::MenuItem*) {
    sheet::highlightTab(tabBar_, sheet::kAttributesButton);
}

// The points spent since the build are dropped: the next attributes tab reads the file again.
void DetailsScene::assetsItem(engine::MenuItem*) {
    if (isLeaving()) return;
    sheet::highlightTab(tabBar_, sheet::kAssetsButton);
    leaveThroughCover(scene_change::kCoverFade, SceneId::Assets, scene_change::Textures::Release);
}

// Writes absolute numbers and not the points spent, so trying again after a failure cannot count a
// point twice. Without a current slot it returns true, and back leaves instead of showing the
// toast.
bool DetailsScene::saveSpentPoints() {
    SlotEditor game = editCurrentSlot(saveData);
    if (game.editable() == nullptr) {
        engine::log("attributes tab: no current slot; points not saved");
        return true;
    }
    // Has to be copied before the setters below change the slot, since it is the state that
    // saveOrUndo puts back when the write fails. The static counters are not rolled back and stay
    // as the player left them.
    engine::Value before = saveData.root();
    std::array<long long, kAttributeCount> levels{};
    std::array<long long, kAttributeCount> experience{};
    for (int k = 0; k < static_cast<int>(kAttributeCount); ++k) {
        levels[static_cast<std::size_t>(k)] = *levelOf(k);
        experience[static_cast<std::size_t>(k)] = *experienceOf(k);
    }
    game.setFreePoints(free_pointV);
    game.setAttributeNumbers(levels, experience);
    return shop::saveOrUndo(saveData, std::move(before));
}
