#include "scenes/shell/SelectPersonScene.h"

#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureCache.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "save/SlotView.h"
#include "ui/Placement.h"

using placement::kBottomMiddle;
using placement::kCentre;
using placement::kLowerLeft;
using placement::kTopLeft;

namespace {

constexpr const char* kBackground = "Main_Scene/main_bg.png";
constexpr const char* kBlack = "Load_Scene/black.png";
constexpr const char* kPanel = "SelectPerson_Scene/select_bg1.png";
constexpr const char* kConfirmPicture = "Load_Scene/common_btn2_0.png";
constexpr const char* kPortraitFrame = "SelectPerson_Scene/select_head.png";
constexpr const char* kLockedShade = "SelectPerson_Scene/select_sculpture_black.png";
constexpr const char* kLock = "SelectPerson_Scene/select_img_lock.png";
constexpr const char* kButtonNormal = "SelectPerson_Scene/select_btn_sculpture_0.png";
constexpr const char* kButtonSelected = "SelectPerson_Scene/select_btn_sculpture_1.png";
constexpr const char* kLockedButton = "SelectPerson_Scene/select_btn_sculpture2.png";

constexpr int kLoadingAnimationZ = 1;
constexpr std::uint8_t kDimmerOpacity = 180;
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

const text::Style kDescriptionStyle{
    .font = text::kRoundedFont, .size = 40, .color = kGreyText, .outline = std::nullopt};
const text::Style kLevelStyle{.font = text::kRoundedFont,
                              .size = 50,
                              .color = engine::Colour{244, 141, 189, 255},
                              .outline = text::Outline{{183, 6, 89, 255}, 2}};
const text::Style kTalentNameStyle{.font = text::kRoundedFont,
                                   .size = 50,
                                   .color = std::nullopt,
                                   .outline = text::Outline{text::kStandardOutlineBlue, 3}};

constexpr engine::Point kLevelPlaces[SelectPersonScene::kLevels] = {
    {365, 1392}, {660, 1392}, {948, 1392}, {365, 1282}, {660, 1282}, {948, 1282}};
constexpr engine::Point kTalentNamePlaces[SelectPersonScene::kTalents] = {{301, 1045}, {741, 1045}};
constexpr engine::Point kTalentTextPlaces[SelectPersonScene::kTalents] = {{229, 1007}, {669, 1007}};
// Character 0 stands rightmost.
constexpr engine::Point kSmallPortraitPlaces[] = {{882, 417}, {644, 417}, {406, 417}};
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
    std::size_t tool;
    Attribute level;
} kAllowances[] = {{0, Attribute::IQ},
                   {1, Attribute::Charm},
                   {3, Attribute::EQ},
                   {2, Attribute::Skill},
                   {4, Attribute::Charm}};
constexpr int kStartingTalents[][SelectPersonScene::kTalents] = {{0, 1}, {2, 3}};

std::string numberText(long long number) {
    return std::to_string(number);
}

void setListElement(engine::Value& slot, const char* key, std::size_t index, engine::Value value) {
    engine::Value* list = slot.find(key);
    if (list == nullptr || !list->setAt(index, std::move(value))) {
        engine::log("new game: %s[%zu] not written", key, index);
    }
}

void appendTalents(engine::Value& slot, int person) {
    if (person < 0 || person >= static_cast<int>(std::size(kStartingTalents))) return;
    engine::Value* owned = slot.find(keys::kHaveTalent);
    if (owned == nullptr || !owned->isList()) {
        engine::log("new game: %s was not a list; starting a new one", keys::kHaveTalent);
        setKey(slot, keys::kHaveTalent, engine::ValueList{});
        owned = slot.find(keys::kHaveTalent);
    }
    for (int id : kStartingTalents[person]) owned->list()->emplace_back(id);
}

void startNewGame(engine::Value& slot, int person, const engine::Value& record) {
    const engine::Value& levels = record[keys::kPersonAttribute];
    const auto level = [&levels](Attribute a) {
        return levels.at(static_cast<std::size_t>(a)).asInt();
    };
    SlotEditor game(&slot);
    game.setCharacter(person);
    appendTalents(slot, person);
    game.setStamina(staminaMaxFor(level(Attribute::Healthy)));
    for (Attribute a : kAttributes) game.setLevel(a, level(a));
    for (const auto& allowance : kAllowances) {
        setListElement(slot, keys::kBanNum, allowance.tool,
                       numberText(level(allowance.level) / kAllowanceDivisor));
    }
    game.setKind(SlotKind::InProgress);
}

std::shared_ptr<engine::Label> wrappedText(const std::string& content, float width,
                                           engine::Point place) {
    auto label = placement::labelAt(content, kDescriptionStyle, place, kTopLeft);
    label->setMaxLineWidth(width);
    label->setLineHeight(kTextLineHeight);
    return label;
}

}  // namespace

SelectPersonScene::~SelectPersonScene() = default;

std::vector<std::string> SelectPersonScene::pictureList() const {
    return {kBackground, kBlack, kPanel, kConfirmPicture};
}

LoadingLook SelectPersonScene::loadingLook() const {
    LoadingLook look;
    look.animationZ = kLoadingAnimationZ;
    return look;
}

const engine::Value& SelectPersonScene::person(int index) const {
    return saveData[keys::kPersonData].at(static_cast<std::size_t>(index));
}

void SelectPersonScene::setup() {
    selectInt = 0;
    buildBackdrop();
    buildTexts();
    buildPortraits();
    buildMenu();
}

void SelectPersonScene::buildBackdrop() {
    const engine::Point centre{visibleSize.width / 2, visibleSize.height / 2};
    const float middle = visibleSize.width / 2;
    add(placement::pictureAt(kBackground, centre, kCentre), kBackgroundZ);
    auto dimmer = placement::pictureAt(kBlack, centre, kCentre);
    dimmer->setOpacity(kDimmerOpacity);
    add(std::move(dimmer), kDimmerZ);
    add(placement::pictureAt(kPanel, {middle, kPanelHeight}, kBottomMiddle), kPanelZ);
    add(placement::pictureAt(kPortraitFrame, {middle, kFrameHeight}, kBottomMiddle), kTextZ);
    bigPortrait_ = add(placement::pictureAt(person(selectInt)[keys::kPersonIcon].asString(),
                                            {middle, kBigPortraitHeight}, kBottomMiddle),
                       kPortraitZ);
}

void SelectPersonScene::buildTexts() {
    const engine::Value& shown = person(selectInt);
    description_ =
        add(wrappedText(shown[keys::kPersonText].asString(), kDescriptionWidth, kDescriptionPlace),
            kTextZ);
    const engine::Value& levels = shown[keys::kPersonAttribute];
    for (std::size_t k = 0; k < levels_.size(); ++k) {
        levels_[k] = add(
            placement::labelAt(levels.at(k).asString(), kLevelStyle, kLevelPlaces[k], kLowerLeft),
            kTextZ);
    }
    const engine::Value& talents = shown[keys::kPersonTalentList];
    for (std::size_t t = 0; t < talentNames_.size(); ++t) {
        const engine::Value& talent = talents.at(t);
        talentNames_[t] =
            add(placement::labelAt(talent[keys::kPersonTalentName].asString(), kTalentNameStyle,
                                   kTalentNamePlaces[t], kLowerLeft),
                kTextZ);
        talentTexts_[t] = add(wrappedText(talent[keys::kPersonTalentText].asString(),
                                          kTalentTextWidth, kTalentTextPlaces[t]),
                              kTextZ);
    }
}

void SelectPersonScene::buildPortraits() {
    for (std::size_t i = 0; i < std::size(kSmallPortraitPlaces); ++i) {
        add(placement::pictureAt(person(static_cast<int>(i))[keys::kPersonIcon].asString(),
                                 kSmallPortraitPlaces[i], kLowerLeft),
            kPortraitZ);
    }
    auto shade = placement::pictureAt(kLockedShade, kSmallPortraitPlaces[2], kLowerLeft);
    shade->setOpacity(kDimmerOpacity);
    add(std::move(shade), kLockZ);
    add(placement::pictureAt(kLock, kLockPlace, kLowerLeft), kLockZ);
}

void SelectPersonScene::buildMenu() {
    using Handler = void (SelectPersonScene::*)(engine::MenuItem*);
    static constexpr Handler kHandlers[kPortraits] = {&SelectPersonScene::selectItem0,
                                                      &SelectPersonScene::selectItem1,
                                                      &SelectPersonScene::selectItem2};
    auto menu = engine::Menu::create();
    for (std::size_t i = 0; i < std::size(kHandlers); ++i) {
        const bool locked = i == 2;
        const char* normal = locked ? kLockedButton : kButtonNormal;
        const char* lit = locked ? kLockedButton : kButtonSelected;
        const Handler handler = kHandlers[i];
        auto button = engine::ImageMenuItem::create(
            normal, lit, lit,
            [this, handler](engine::MenuItem* sender) { (this->*handler)(sender); });
        button->setPivot(kLowerLeft);
        button->setPosition(kPortraitButtonPlaces[i]);
        portraitButtons_[i] = menu->addItem(std::move(button));
    }
    portraitButtons_[0]->selected();

    const float middle = visibleSize.width / 2;
    auto confirm =
        engine::ImageMenuItem::create(kConfirmPicture, kConfirmPicture, {},
                                      [this](engine::MenuItem* sender) { determineItem(sender); });
    confirm->setPivot(kBottomMiddle);
    confirm->setPosition(middle, kConfirmHeight);
    confirmButton_ = menu->addItem(std::move(confirm));
    menu->setPosition(0, 0);
    add(std::move(menu), kMenuZ);
    add(placement::labelAt("确  定", text::plain(text::kRoundedFont, kConfirmCaptionSize),
                           {middle, kConfirmCaptionHeight}, kCentre),
        kPortraitZ);
}

engine::MenuItem* SelectPersonScene::portraitButton(int index) const {
    if (index < 0 || index >= kPortraits) return nullptr;
    return portraitButtons_[static_cast<std::size_t>(index)];
}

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

// Nothing stops a second tap during the leaving fade, so the new game is started only once.
void SelectPersonScene::determineItem(engine::MenuItem*) {
    if (isLeaving()) return;
    if (engine::Value* slot = saveData.editCurrentSlotForNewGame()) {
        startNewGame(*slot, selectInt, person(selectInt));
        saveData.write();
    }
    leaveThroughCover(scene_change::kCoverFade, SceneId::Story, scene_change::Textures::Release);
}
