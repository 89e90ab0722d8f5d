/*
 * Shows the characters stored in the save data and turns the chosen one into a new game.
 * screenRows() describes the whole screen as a table, and setup() builds it and keeps pointers to
 * the parts that change, found by their order in that table. A tap on one of the first two
 * portraits goes through highlight(), which updates selectInt and lets setInfo() refill the texts
 * and the large portrait. determineItem() writes the character at selectInt into the current slot,
 * saves, and leaves for the story only if the save was not refused.
 */
#include "scenes/shell/SelectPersonScene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureCache.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "save/ShopRules.h"
#include "save/SlotView.h"
#include "ui/DesignCanvas.h"
#include "ui/Layout.h"
#include "ui/Pictures.h"
#include "ui/ToastLooks.h"

using layout::kBottomMiddle;
using layout::kCentre;
using layout::kLowerLeft;
using layout::kTopLeft;
using Row = layout::Row<SelectPersonScene>;

namespace {

constexpr const char* kPanel = "SelectPerson_Scene/select_bg1.png";
constexpr const char* kLockedShade = "SelectPerson_Scene/select_sculpture_black.png";
constexpr const char* kLock = "SelectPerson_Scene/select_img_lock.png";
constexpr const char* kButtonNormal = "SelectPerson_Scene/select_btn_sculpture_0.png";
constexpr const char* kButtonSelected = "SelectPerson_Scene/select_btn_sculpture_1.png";
constexpr const char* kLockedButton = "SelectPerson_Scene/select_btn_sculpture2.png";

constexpr int kLoadingAnimationZ = 1;
// The backdrop's darkening and the locked character's shade.
constexpr std::uint8_t kShadeOpacity = 180;
constexpr float kPanelHeight = 600;
constexpr float kFrameHeight = 2046;
constexpr float kBigPortraitHeight = 2062;
constexpr engine::Point kDescriptionPlace{223.5f, 1872};
constexpr float kDescriptionWidth = 800;
constexpr float kTalentTextWidth = 360;
constexpr float kTextLineHeight = 50;
constexpr engine::Colour kGreyText{136, 134, 134, 255};
constexpr float kConfirmHeight = 141;
constexpr float kConfirmCaptionHeight = 217.5f;
constexpr float kConfirmCaptionSize = 77;

const text::Style kDescriptionStyle{.font = text::kRoundedFont,
                                    .size = 40,
                                    .color = kGreyText,
                                    .outline = std::nullopt,
                                    .lineWidth = kDescriptionWidth,
                                    .lineHeight = kTextLineHeight};
// The description's style with the line width cut from 800 to 360, so that two talent texts fit
// side by side. It copies kDescriptionStyle while the file's constants are being initialised,
// which happens from top to bottom, so it must stay below it.
const text::Style kTalentTextStyle = [] {
    text::Style style = kDescriptionStyle;
    style.lineWidth = kTalentTextWidth;
    return style;
}();
const text::Style kLevelStyle{.font = text::kRoundedFont,
                              .size = 50,
                              .color = engine::Colour{244, 141, 189, 255},
                              .outline = text::Outline{{183, 6, 89, 255}, 2}};
const text::Style kTalentNameStyle{.font = text::kRoundedFont,
                                   .size = 50,
                                   .color = std::nullopt,
                                   .outline = text::Outline{text::kStandardOutlineBlue, 3}};

// Two rows of three. Place k shows entry k of the character's level list, the same position
// startNewGame() reads for the attribute numbered k.
constexpr engine::Point kLevelPlaces[SelectPersonScene::kLevels] = {
    {365, 1392}, {660, 1392}, {948, 1392}, {365, 1282}, {660, 1282}, {948, 1282}};
constexpr engine::Point kTalentNamePlaces[SelectPersonScene::kTalents] = {{301, 1045}, {741, 1045}};
constexpr engine::Point kTalentTextPlaces[SelectPersonScene::kTalents] = {{229, 1007}, {669, 1007}};
// Character 0 stands rightmost.
constexpr engine::Point kSmallPortraitPlaces[] = {{882, 417}, {644, 417}, {406, 417}};
// Each button's corner lies 31 left of and 32 below its portrait's, for example 851, 385 against
// 882, 417, so a portrait and its button have to be moved together.
constexpr engine::Point kPortraitButtonPlaces[] = {{851, 385}, {613, 385}, {375, 385}};
constexpr engine::Point kLockPlace{428, 433};

constexpr int kBackgroundZ = 0;
constexpr int kDimmerZ = 1;
constexpr int kPanelZ = 2;
constexpr int kTextZ = 3;
constexpr int kMenuZ = 3;
constexpr int kPortraitZ = 4;
constexpr int kLockZ = 5;

// A new game: the character's levels become the slot's, stamina is its most, the stream tools'
// daily allowances come from its levels, and it brings its two talents.
constexpr int kAllowanceDivisor = 10;
// `banNum` position and the level it is a tenth of, in the order they are written.
constexpr struct {
    // Position in the slot's list. The positions are not in ascending order here, so the table
    // must be read by this field and not by row number.
    std::size_t tool;
    Attribute level;
} kAllowances[] = {{0, Attribute::IQ},
                   {1, Attribute::Charm},
                   {3, Attribute::EQ},
                   {2, Attribute::Skill},
                   {4, Attribute::Charm}};
// Indexed by character: 0 brings talents 0 and 1, 1 brings 2 and 3. The locked third has no row,
// and appendTalents() adds nothing for an index without one.
constexpr int kStartingTalents[][SelectPersonScene::kTalents] = {{0, 1}, {2, 3}};

std::string numberText(long long number) {
    return std::to_string(number);
}

// Replaces one element of a list in the slot. A missing key or a refused position is only logged,
// so the rest of the new game is still written and that element keeps what it had.
void setListElement(engine::Value& slot, const char* key, std::size_t index, engine::Value value) {
    engine::Value* list = slot.find(key);
    if (list == nullptr || !list->setAt(index, std::move(value))) {
        engine::log("new game: %s[%zu] not written", key, index);
    }
}

// Adds the talents behind whatever the list already holds, without looking for duplicates. If the
// key is missing or is not a list, an empty list is put there first.
void appendTalents(engine::Value& slot, int person) {
    if (person < 0 || person >= static_cast<int>(std::size(kStartingTalents))) return;
    engine::Value* owned = slot.find(keys::kHaveTalent);
    if (owned == nullptr || !owned->isList()) {
        engine::log("new game: %s was not a list; starting a new one", keys::kHaveTalent);
        setKey(slot, keys::kHaveTalent, engine::ValueList{});
        // Looked up again because the earlier pointer was null or referred to the value that has
        // just been replaced.
        owned = slot.find(keys::kHaveTalent);
    }
    for (int id : kStartingTalents[person]) owned->list()->emplace_back(id);
}

// Fills the slot in memory only; determineItem() does the saving. Levels are read from the
// character's record and not from the slot, so the steps do not depend on levels already being
// written.
void startNewGame(engine::Value& slot, int person, const engine::Value& record) {
    const engine::Value& levels = record[keys::kPersonAttribute];
    const auto level = [&levels](Attribute a) {
        // The attribute's number is its index in the record's level list, so the order of that
        // list and the numbering of Attribute must agree.
        return levels.at(static_cast<std::size_t>(a)).asInt64();
    };
    SlotEditor game(&slot);
    game.setCharacter(person);
    appendTalents(slot, person);
    game.setStamina(staminaMaxFor(level(Attribute::Healthy)));
    for (Attribute a : kAttributes) game.setLevel(a, level(a));
    for (const auto& allowance : kAllowances) {
        // The allowance is stored as text, and the division drops the remainder: a level of 57
        // gives "5", and a level below 10 gives "0".
        setListElement(slot, keys::kBanNum, allowance.tool,
                       numberText(level(allowance.level) / kAllowanceDivisor));
    }
    game.setKind(SlotKind::InProgress);
}

}  // namespace

SelectPersonScene::~SelectPersonScene() = default;

std::vector<std::string> SelectPersonScene::pictureList() const {
    return {pictures::kTitleBackground, pictures::kBlack, kPanel, pictures::kWideButton};
}

LoadingLook SelectPersonScene::loadingLook() const {
    LoadingLook look;
    look.animationZ = kLoadingAnimationZ;
    return look;
}

// Returns a reference into the save data, so callers fetch the record afresh instead of keeping
// it. There is no range check here; screenRows() asks for indexes 0 to 2, which needs three
// records.
const engine::Value& SelectPersonScene::person(int index) const {
    return saveData[keys::kPersonData].at(static_cast<std::size_t>(index));
}

void SelectPersonScene::setup() {
    // selectInt is static and outlives the screen, so it still holds the last choice. It is reset
    // before screenRows() runs, because the table is filled from the character it names.
    selectInt = 0;
    const layout::Placed screen = layout::build(*this, screenRows());
    // Row 4 of the table, after the title background, the darkening, the panel and the frame. A
    // row added before it means changing kBigPortraitRow.
    bigPortrait_ = screen.picture(kBigPortraitRow);
    // The labels: the description, the levels, each talent's name and text, the caption.
    const std::vector<engine::Label*> labels = screen.labels();
    // Labels are handed out purely by their order in screenRows(): one description, six levels,
    // then name and text for each of the two talents. That takes 11 of the 12; the confirm caption
    // comes last and is not kept, since its text never changes.
    auto next = labels.begin();
    description_ = *next++;
    for (engine::Label*& level : levels_) level = *next++;
    for (std::size_t t = 0; t < kTalents; ++t) {
        talentNames_[t] = *next++;
        talentTexts_[t] = *next++;
    }
    // The buttons: the three portraits, then the confirm button.
    const std::vector<engine::MenuItem*> buttons = screen.buttons();
    std::copy_n(buttons.begin(), kPortraits, portraitButtons_.begin());
    // Index 3, the first button after the three portraits.
    confirmButton_ = buttons[kPortraits];
    // Matches selectInt, which is 0 at this point; highlight() keeps the two in step afterwards.
    portraitButtons_[0]->selected();
    constexpr int kAboveTheScreen = 100;
    notSaved_ = Toast(*this, toast_looks::failure(kAboveTheScreen, parking::kFar));
}

// The screen, showing the highlighted character.
std::vector<Row> SelectPersonScene::screenRows() const {
    using layout::Kind;
    const engine::Value& shown = person(selectInt);
    std::vector<Row> rows = {
        {.source = pictures::kTitleBackground, .place = canvas::kCentre, .z = kBackgroundZ},
        {.source = pictures::kBlack,
         .place = canvas::kCentre,
         .z = kDimmerZ,
         .opacity = kShadeOpacity},
        {.source = kPanel,
         .place = {canvas::kMiddleX, kPanelHeight},
         .pivot = kBottomMiddle,
         .z = kPanelZ},
        {.source = pictures::kPortraitFrame,
         .place = {canvas::kMiddleX, kFrameHeight},
         .pivot = kBottomMiddle,
         .z = kTextZ},
        {.source = shown[keys::kPersonIcon].asString(),
         .place = {canvas::kMiddleX, kBigPortraitHeight},
         .pivot = kBottomMiddle,
         .z = kPortraitZ},
        {.kind = Kind::Label,
         .source = shown[keys::kPersonText].asString(),
         .place = kDescriptionPlace,
         .pivot = kTopLeft,
         .z = kTextZ,
         .style = kDescriptionStyle},
    };
    const engine::Value& levels = shown[keys::kPersonAttribute];
    // The level, talent and caption labels must be pushed in the order setup() takes them;
    // swapping a name with its text would make setInfo() write each into the other's place.
    for (std::size_t k = 0; k < kLevels; ++k) {
        rows.push_back({.kind = Kind::Label,
                        .source = levels.at(k).asString(),
                        .place = kLevelPlaces[k],
                        .pivot = kLowerLeft,
                        .z = kTextZ,
                        .style = kLevelStyle});
    }
    const engine::Value& talents = shown[keys::kPersonTalentList];
    for (std::size_t t = 0; t < kTalents; ++t) {
        const engine::Value& talent = talents.at(t);
        rows.push_back({.kind = Kind::Label,
                        .source = talent[keys::kPersonTalentName].asString(),
                        .place = kTalentNamePlaces[t],
                        .pivot = kLowerLeft,
                        .z = kTextZ,
                        .style = kTalentNameStyle});
        rows.push_back({.kind = Kind::Label,
                        .source = talent[keys::kPersonTalentText].asString(),
                        .place = kTalentTextPlaces[t],
                        .pivot = kTopLeft,
                        .z = kTextZ,
                        .style = kTalentTextStyle});
    }
    // Covers the locked character as well, whose portrait is drawn like the others and then
    // darkened by the shade at z 5, one above the portraits' 4.
    for (std::size_t i = 0; i < std::size(kSmallPortraitPlaces); ++i) {
        rows.push_back({.source = person(static_cast<int>(i))[keys::kPersonIcon].asString(),
                        .place = kSmallPortraitPlaces[i],
                        .pivot = kLowerLeft,
                        .z = kPortraitZ});
    }
    rows.push_back({.source = kLockedShade,
                    .place = kSmallPortraitPlaces[2],
                    .pivot = kLowerLeft,
                    .z = kLockZ,
                    .opacity = kShadeOpacity});
    rows.push_back({.source = kLock, .place = kLockPlace, .pivot = kLowerLeft, .z = kLockZ});

    // The buttons pushed after this row give no z of their own. The menu's 3 is below the
    // portraits' 4, so the small portraits and the confirm caption are drawn over their buttons.
    rows.push_back({.kind = Kind::Menu, .z = kMenuZ});
    static constexpr layout::Handler<SelectPersonScene> kHandlers[kPortraits] = {
        &SelectPersonScene::selectItem0, &SelectPersonScene::selectItem1,
        &SelectPersonScene::selectItem2};
    for (std::size_t i = 0; i < kPortraits; ++i) {
        // The locked button has the same picture in its normal, pressed and disabled states, so
        // tapping it changes nothing on screen.
        const bool locked = i == 2;
        const char* lit = locked ? kLockedButton : kButtonSelected;
        rows.push_back({.kind = Kind::Button,
                        .source = locked ? kLockedButton : kButtonNormal,
                        .place = kPortraitButtonPlaces[i],
                        .pivot = kLowerLeft,
                        .onTap = kHandlers[i],
                        .pressed = lit,
                        .disabled = lit});
    }
    rows.push_back({.kind = Kind::Button,
                    .source = pictures::kWideButton,
                    .place = {canvas::kMiddleX, kConfirmHeight},
                    .pivot = kBottomMiddle,
                    .onTap = &SelectPersonScene::determineItem});
    rows.push_back({.kind = Kind::Label,
                    .source = "确  定",
                    .place = {canvas::kMiddleX, kConfirmCaptionHeight},
                    .z = kPortraitZ,
                    .style = text::plain(text::kRoundedFont, kConfirmCaptionSize)});
    return rows;
}

engine::MenuItem* SelectPersonScene::portraitButton(int index) const {
    if (index < 0 || index >= kPortraits) return nullptr;
    return portraitButtons_[static_cast<std::size_t>(index)];
}

// Takes 0 or 1 only: 1 - index names the other playable character's button, while 2 would give -1,
// outside the array. selectInt is set before setInfo(), which reads it.
void SelectPersonScene::highlight(int index) {
    portraitButtons_[static_cast<std::size_t>(index)]->selected();
    portraitButtons_[static_cast<std::size_t>(1 - index)]->unselected();
    selectInt = index;
    setInfo();
}

void SelectPersonScene::selectItem0(engine::MenuItem*) {
    highlight(0);
}

void SelectPersonScene::selectItem1(engine::MenuItem*) {
    highlight(1);
}

// Left empty so that a tap on the locked portrait never moves selectInt to 2, a value highlight()
// and kStartingTalents have no place for.
void SelectPersonScene::selectItem2(engine::MenuItem*) {}

void SelectPersonScene::setInfo() {
    const engine::Value& shown = person(selectInt);
    description_->setText(shown[keys::kPersonText].asString());
    const engine::Value& levels = shown[keys::kPersonAttribute];
    for (std::size_t k = 0; k < levels_.size(); ++k) levels_[k]->setText(levels.at(k).asString());
    const engine::Value& talents = shown[keys::kPersonTalentList];
    for (std::size_t t = 0; t < talentNames_.size(); ++t) {
        talentTexts_[t]->setText(talents.at(t)[keys::kPersonTalentText].asString());
        talentNames_[t]->setText(talents.at(t)[keys::kPersonTalentName].asString());
    }
    const std::string icon = shown[keys::kPersonIcon].asString();
    auto picture = engine::TextureCache::instance().load(icon);
    // A portrait that cannot be loaded shows nothing rather than the previous character.
    if (!picture) picture = engine::Texture::fromPixels(0, 0, {}, icon);
    bigPortrait_->setTexture(std::move(picture));
}

// Nothing stops a second tap during the leaving fade, so the new game is started only once. A new
// game the file refuses is not started: the choice stays for another try.
void SelectPersonScene::determineItem(engine::MenuItem*) {
    if (isLeaving()) return;
    // Taken before the slot is asked for, so that undoing a refused save also covers whatever that
    // call changes.
    engine::Value before = saveData.root();
    // Without a slot to edit, nothing is written and the screen still leaves for the story.
    if (engine::Value* slot = saveData.editCurrentSlotForNewGame()) {
        startNewGame(*slot, selectInt, person(selectInt));
        if (!shop::saveOrUndo(saveData, std::move(before))) {
            notSaved_.show(toast_looks::kNotSavedText, {canvas::kMiddleX, toast_looks::kHeight});
            // Returns before the leaving starts, so isLeaving() is not set by this attempt and the
            // next tap gets past the check at the top.
            return;
        }
    }
    leaveThroughCover(scene_change::kCoverFade, SceneId::Story, scene_change::Textures::Release);
}
