/*
 * Walks the player through the six attributes over a picture of the attributes tab, then has them
 * press its back button. setup() builds the widgets and types the welcome text. After that the
 * inherited counter click drives the scene: each tap on the dialogue box goes to tutorialBg(),
 * which takes click as the page number and raises it. Pages 0 to 5 explain one attribute each and
 * page 6 reveals the hotspot, whose tap bannedBg() accepts only at the final count.
 */
#include "scenes/shell/TutorialDetailScene.h"

#include <array>

#include "engine/graphics/Label.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "save/ShopRules.h"
#include "scenes/shell/TutorialCommon.h"
#include "ui/DialogueWidgets.h"
#include "ui/HighlightOverlay.h"
#include "ui/Layout.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"

namespace {

constexpr const char* kAttributesMock = "Details_Scene/tutoria_attribute.png";
constexpr const char* kWelcomeText = "在直播中选择与弹幕互动的次数与个人属性息息相关。";

// One row of the mock per attribute, top to bottom.
constexpr std::array<const char*, 6> kAttributeTexts{
    "健康：影响游戏中的体力值。",
    "智商：学习时获得额外的经验，更多的禁言功能。",
    "情商：更多的反驳功能。",
    "才艺：学习时更容易解锁新项目，更多的必送礼物功能。",
    "技巧：直播时熟练度额外增长，更多的必送礼物功能。",
    "魅力：购买装备时获得额外的优惠，更多的双倍礼物功能。",
};
constexpr float kRowHoleX = 169;
constexpr float kFirstRowHoleY = 2130;
// Row 0 has its hole at y 2130 and row 5 at 2130 - 5 * 132 = 1470, so the texts must stay in the
// mock's order from top to bottom.
constexpr float kRowPitch = 132;
constexpr engine::Size kRowHoleSize{130, 70};

// Follows the number of texts: with six of them, pages 0 to 5 are attributes, page 6 is the back
// page and click stands at 7 once that page is open.
constexpr int kBackPage = static_cast<int>(kAttributeTexts.size());
constexpr engine::Rect kBackHole{{140, 50}, {340, 160}};
constexpr engine::Point kBackButton{320, 142};
// The back button leads on only after every page has been turned.
constexpr int kDoneClick = kBackPage + 1;
constexpr int kTutorialsDone = 2;

constexpr int kMockZ = 0;
constexpr int kOverlayZ = 2;
constexpr int kBoxZ = 3;
constexpr int kTextZ = 4;
// Above the box and the text, so that nothing this scene adds lies over the hotspot.
constexpr int kHotspotZ = 5;

constexpr float kBoxHeight = 620;
constexpr engine::Point kLabelPlace{200, 1276};
constexpr float kHintHeight = 850;
constexpr engine::Rect kWholeScreenDimmed{};

}  // namespace

std::vector<std::string> TutorialDetailScene::pictureList() const {
    return {kAttributesMock, pictures::kBlack, dialogue::kBoxPicture, dialogue::kContinuePicture,
            tutorial_pictures::kHotspot};
}

void TutorialDetailScene::setup() {
    const float middle = visibleSize.width / 2;
    layout::build(*this, {{.source = kAttributesMock, .pivot = layout::kLowerLeft, .z = kMockZ}});
    // overlay_ is set only if a render target could be made; the rest of the scene is built either
    // way.
    if (auto target = highlight::makeTarget()) overlay_ = add(std::move(target), kOverlayZ);
    setHighlightRect(kWholeScreenDimmed);

    dialogueBox_ = dialogue::addBox(*this, kBoxZ, {middle, kBoxHeight},
                                    [this](engine::MenuItem* sender) { tutorialBg(sender); });
    dialogueLabel_ = dialogue::addLabel(*this, kTextZ, kLabelPlace);
    typewriter_.setLabel(dialogueLabel_);
    sText = kWelcomeText;
    printText();
    continueHint_ = dialogue::addContinueHint(*this, kTextZ, {middle, kHintHeight});
    pointer_ = dialogue::addPointer(*this, kTextZ, dialogue::parkedPointerPlace());
    // The hotspot exists from the start but is parked; pointAtBack() later moves it onto the back
    // button.
    hotspot_ = dialogue::addHotspot(*dialogue::addMenu(*this, kHotspotZ),
                                    tutorial_pictures::kHotspot, parking::kNear,
                                    [this](engine::MenuItem* sender) { bannedBg(sender); });
    typewriter_.setButtons({dialogueBox_});
}

void TutorialDetailScene::tutorialBg(engine::MenuItem*) {
    // The old value picks the page and click moves on at once, so the tap that opens page 6
    // already leaves click at kDoneClick.
    const int page = click++;
    if (page < kBackPage) {
        explainAttribute(page);
    } else if (page == kBackPage) {
        pointAtBack();
    }
}

void TutorialDetailScene::bannedBg(engine::MenuItem*) {
    if (click != kDoneClick) return;
    // Progress is stored before the scene is left, so the room opens after the tutorial value has
    // been set.
    shop::setAndSaveOrUndo(saveData, keys::kTutorial, kTutorialsDone);
    leaveAtOnce(SceneId::Room);
}

void TutorialDetailScene::explainAttribute(int row) {
    // Disabled before the new text starts, so that another tap cannot turn the page at this point.
    dialogueBox_->setEnabled(false);
    sText = kAttributeTexts[static_cast<std::size_t>(row)];
    num = 0;
    printText();
    setHighlightRect(
        {{kRowHoleX, kFirstRowHoleY - kRowPitch * static_cast<float>(row)}, kRowHoleSize});
}

void TutorialDetailScene::pointAtBack() {
    // Box, label and hint leave the screen together, which leaves the hotspot as the one control
    // to tap and keeps click at 7.
    dialogueBox_->setPosition(parking::kNear);
    dialogueLabel_->setPosition(parking::kNear);
    continueHint_->setPosition(parking::kNear);
    setHighlightRect(kBackHole);
    pointer_->setPosition(kBackButton);
    hotspot_->setPosition(kBackButton);
}
