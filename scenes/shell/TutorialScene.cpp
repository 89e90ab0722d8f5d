/*
 * Leads the player from the hall to the first stream by swapping mock pictures under a typed
 * explanation. The dialogue box turns the opening pages through `click`; after showComputer()
 * three hotspots carry the flow, from enterLiving() to enterLiving1() and enterLiving2(), then
 * back to enterLiving(), which leaves for the stream tutorial. Each step puts the next hotspot in
 * place, so the steps rely on running in this order. The box and label keep their raised places
 * once the stream types have been shown.
 */
#include "scenes/shell/TutorialScene.h"

#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "scenes/shell/TutorialCommon.h"
#include "ui/DialogueWidgets.h"
#include "ui/HighlightOverlay.h"
#include "ui/Layout.h"
#include "ui/Pictures.h"
#include "ui/RoomTopLayer.h"

namespace {

constexpr const char* kHallMock = "tutoria_hall/tutoria_hall.png";
// The order matters: showOverlayMock() picks these by index, 0 for stream types, 1 for songs and 2
// for locked songs.
constexpr std::array<const char*, 3> kOverlayMockPictures{"tutoria_hall/tutoria_live1.png",
                                                          "tutoria_hall/tutoria_live2.png",
                                                          "tutoria_hall/tutoria_live3.png"};

constexpr const char* kWelcomeText =
    "您好，我是公司总部的金牌经纪人小慧，就由我来讲解一下如何成为一名主播。";
constexpr const char* kComputerText = "首先点击屋内的电脑开启直播内容选择。";
constexpr const char* kStreamTypesText =
    "选择一个你今天要直播的平台分区，今天比较火热的直播分区是k歌之王专区，选择观众所喜爱的直播分区"
    "会更容易吸引观众来观看直播。";
constexpr const char* kSongsText =
    "在k歌之王分区中，观众最想听喊麦-人多我喝酒吐，我们今天就选择直播这个，火热的平台加上火热的直"
    "播内容，会吸引更多的观众来观看。";
constexpr const char* kLockedSongsText =
    "有些灰色的歌曲我们还没有学会，通过外出学习可以有一定几率学会新的歌曲和舞蹈，通过花钱购买可以解"
    "锁更多的单机游戏。";

constexpr int kTopBarZ = 0;
constexpr int kHallMockZ = 1;
constexpr int kOverlayZ = 2;
constexpr int kBoxZ = 3;
constexpr int kTextZ = 4;
constexpr int kHotspotZ = 5;

constexpr engine::Point kMockParked{10000, 10000};
constexpr float kBoxHeight = 44;
constexpr float kRaisedBoxHeight = 1580;
constexpr engine::Point kLabelPlace{200, 700};
constexpr engine::Point kRaisedLabelPlace{200, 2236};
constexpr float kHintHeight = 260;
constexpr float kParkedHintHeight = -2600;

// The computer, relative to the centre of the canvas.
constexpr engine::Point kComputerHoleFromCentre{100, 500};
constexpr engine::Size kComputerHoleSize{350, 400};
constexpr engine::Point kComputerFromCentre{250, 730};
// The trending stream type, its song, and the song list's first row.
constexpr engine::Point kTypePointer{1010, 590};
constexpr engine::Rect kTypeHole{{824, 515}, {370, 180}};
// The middle of the hole above: 824 + 370 / 2 = 1009 and 515 + 180 / 2 = 605. The song's hotspot
// is derived from its hole in the same way, so move each pair together.
constexpr engine::Point kTypeHotspot{1009, 605};
constexpr engine::Point kSongPointer{240, 595};
constexpr engine::Rect kSongHole{{51, 517}, {370, 180}};
constexpr engine::Point kSongHotspot{236, 607};

// The pages the box turns; from then on the hotspots lead.
enum Click { kWelcome = 0, kComputer = 1, kOnComputer = 2, kLastPage = 4 };

}  // namespace

std::vector<std::string> TutorialScene::pictureList() const {
    std::vector<std::string> pictures(tutorial_pictures::kTopBar.begin(),
                                      tutorial_pictures::kTopBar.end());
    pictures.insert(pictures.end(),
                    {kHallMock, kOverlayMockPictures[0], kOverlayMockPictures[1],
                     kOverlayMockPictures[2], dialogue::kBoxPicture, dialogue::kContinuePicture,
                     pictures::kBlack, tutorial_pictures::kHallHotspot});
    return pictures;
}

void TutorialScene::setup() {
    const float middle = visibleSize.width / 2;
    add(RoomTopLayer::create(), kTopBarZ);

    std::vector<layout::Row<TutorialScene>> mocks = {
        {.source = kHallMock, .pivot = layout::kLowerLeft, .z = kHallMockZ}};
    for (const char* mock : kOverlayMockPictures) {
        mocks.push_back(
            {.source = mock, .place = kMockParked, .pivot = layout::kLowerLeft, .z = kOverlayZ});
    }
    const layout::Placed built = layout::build(*this, mocks);
    // Picture 0 is the hall mock, so overlay mock i is picture i + 1.
    for (std::size_t i = 0; i < overlayMocks_.size(); ++i) overlayMocks_[i] = built.picture(i + 1);

    dialogueBox_ = dialogue::addBox(*this, kBoxZ, {middle, kBoxHeight},
                                    [this](engine::MenuItem* sender) { continue_btn(sender); });
    dialogueLabel_ = dialogue::addLabel(*this, kTextZ, kLabelPlace);
    typewriter_.setLabel(dialogueLabel_);
    sText = kWelcomeText;
    engine::log("qqq = %d", static_cast<int>(sText.size()));
    printText();
    continueHint_ = dialogue::addContinueHint(*this, kTextZ, {middle, kHintHeight});
    pointer_ = dialogue::addPointer(*this, kTextZ, dialogue::parkedPointerPlace());

    engine::Menu* hotspots = dialogue::addMenu(*this, kHotspotZ);
    // The outer lambda is used only inside setup() and may capture by reference. The inner one
    // outlives it as the tap handler, so it copies `this` and the member pointer.
    const auto addSpot = [&](void (TutorialScene::*handler)(engine::MenuItem*)) {
        return dialogue::addHotspot(
            *hotspots, tutorial_pictures::kHallHotspot, dialogue::parkedPointerPlace(),
            [this, handler](engine::MenuItem* sender) { (this->*handler)(sender); });
    };
    enterLivingSpot_ = addSpot(&TutorialScene::enterLiving);
    enterLiving1Spot_ = addSpot(&TutorialScene::enterLiving1);
    enterLiving2Spot_ = addSpot(&TutorialScene::enterLiving2);
    typewriter_.setButtons({dialogueBox_, enterLiving1Spot_, enterLiving2Spot_, enterLivingSpot_});
}

void TutorialScene::typePage(const char* text) {
    num = 0;
    sText = text;
    printText();
}

void TutorialScene::continue_btn(engine::MenuItem*) {
    // The first tap sees 0 and types the computer text; the second sees 1, shows the computer and
    // leaves `click` at 2, the value enterLiving() expects.
    const int page = click++;
    if (page == kWelcome) {
        dialogueBox_->setEnabled(false);
        typePage(kComputerText);
    } else if (page == kComputer) {
        showComputer();
    }
}

void TutorialScene::enterLiving(engine::MenuItem*) {
    enterLivingSpot_->setEnabled(false);
    // This spot is tapped twice in the flow. At 2 it stands on the computer and opens the stream
    // types; at 4, set by showLockedSongs(), it stands on the song and leaves the scene.
    if (click == kOnComputer) {
        showStreamTypes();
    } else if (click == kLastPage) {
        leaveThroughCover(scene_change::kCoverFade, SceneId::TutorialLiving,
                          scene_change::Textures::Release);
    }
}

void TutorialScene::enterLiving1(engine::MenuItem*) {
    showSongs();
}

void TutorialScene::enterLiving2(engine::MenuItem*) {
    showLockedSongs();
}

// The box stays shut from here on: no text is typed, so no gate opens it.
void TutorialScene::showComputer() {
    const engine::Point centre{visibleSize.width / 2, visibleSize.height / 2};
    dialogueBox_->setEnabled(false);
    // The overlay is made here rather than in setup(), so the opening pages are not dimmed. The
    // check keeps a second call from adding another.
    if (overlay_ == nullptr) {
        if (auto target = highlight::makeTarget()) overlay_ = add(std::move(target), kOverlayZ);
    }
    // Offsets from the centre keep the hole on the computer when the visible size changes. With a
    // centre of (500, 1000) the hole spans x 600 to 950 and y 1500 to 1900, and the hotspot at
    // (750, 1730) is inside it.
    setHighlightRect({centre + kComputerHoleFromCentre, kComputerHoleSize});
    continueHint_->setPosition(-visibleSize.width / 2, kParkedHintHeight);
    pointer_->setPosition(centre + kComputerFromCentre);
    enterLivingSpot_->setPosition(centre + kComputerFromCentre);
}

void TutorialScene::showStreamTypes() {
    enterLivingSpot_->setEnabled(false);
    enterLiving1Spot_->setEnabled(false);
    showOverlayMock(0);
    dialogueBox_->setPosition(visibleSize.width / 2, kRaisedBoxHeight);
    dialogueLabel_->setPosition(kRaisedLabelPlace);
    typePage(kStreamTypesText);
    // Disabled after typePage(), so the box is shut when this method returns, whatever printText()
    // did to the buttons. The next two pages repeat their calls for the same reason.
    dialogueBox_->setEnabled(false);
    pointer_->setPosition(kTypePointer);
    setHighlightRect(kTypeHole);
    enterLiving1Spot_->setPosition(kTypeHotspot);
}

void TutorialScene::showSongs() {
    enterLiving1Spot_->setEnabled(false);
    enterLiving2Spot_->setEnabled(false);
    showOverlayMock(1);
    typePage(kSongsText);
    dialogueBox_->setEnabled(false);
    enterLivingSpot_->setEnabled(false);
    enterLiving1Spot_->setEnabled(false);
    pointer_->setPosition(kSongPointer);
    setHighlightRect(kSongHole);
    // Placed only now, so the song can't be tapped before its page is open.
    enterLiving2Spot_->setPosition(kSongHotspot);
}

void TutorialScene::showLockedSongs() {
    enterLiving2Spot_->setEnabled(false);
    enterLivingSpot_->setEnabled(false);
    showOverlayMock(2);
    typePage(kLockedSongsText);
    dialogueBox_->setEnabled(false);
    enterLiving1Spot_->setEnabled(false);
    enterLiving2Spot_->setEnabled(false);
    // The pointer and the hole are left on the song from the page before, so the first hotspot is
    // brought there to take the final tap.
    enterLivingSpot_->setPosition(kSongHotspot);
    // Set outright instead of counted, because the hotspots don't advance `click`; without it
    // enterLiving() would still see the computer page and not leave.
    click = kLastPage;
}

// Shows overlay mock `shown` at the origin; the one before it goes back to its parking place.
void TutorialScene::showOverlayMock(int shown) {
    // Only the direct predecessor is parked, so the mocks have to be shown in the order 0, 1, 2;
    // skipping one would leave an older mock on screen.
    if (shown > 0) overlayMocks_[shown - 1]->setPosition(kMockParked);
    overlayMocks_[shown]->setPosition(0, 0);
}
