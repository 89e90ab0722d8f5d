/*
 * Runs the stream tutorial as a sequence of pages chosen by the `click` counter, which only the
 * dialogue box advances. Most pages are rows of a table, giving a text, a highlight hole and
 * optional new places for the dialogue, and typePage() applies them. Two pages are handled by
 * hand, the mute page and the closing page: there the box is shut and the hotspot must be tapped
 * instead. Since widgets keep their place and z from page to page, a page depends on the ones
 * before it.
 */
#include "scenes/shell/TutorialLivingScene.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "scenes/shell/TutorialCommon.h"
#include "ui/DialogueWidgets.h"
#include "ui/HighlightOverlay.h"
#include "ui/Layout.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"
#include "ui/RoomTopLayer.h"

namespace {

constexpr const char* kStreamMock = "tutoria_living/tutoria_living.png";
constexpr const char* kMutePanel = "tutoria_living/banned.png";
constexpr const char* kResultsMock = "tutoria_living/tutoria_jiesuan.png";

constexpr const char* kWelcomeText =
    "接下来我们就正式进入直播啦，第一次直播的你是不是有些小激动呢？";

constexpr int kTopBarZ = 0;
constexpr int kMockZ = 1;
constexpr int kOverlayZ = 2;
constexpr int kBoxZ = 3;
constexpr int kTextZ = 4;
// The results mock lies above the ordinary overlay, box and text layers, so those have to be
// raised when it appears, while the hotspot's menu is above it from the start.
constexpr int kResultsZ = 6;
constexpr int kHotspotZ = 7;
// On the results page the dialogue and the overlay rise above the results mock.
constexpr int kRaisedOverlayZ = 7;
constexpr int kRaisedBoxZ = 8;
constexpr int kRaisedTextZ = 9;
constexpr int kRaisedPointerZ = 7;

constexpr float kBoxHeight = 950;
constexpr float kHintHeight = 1180;
constexpr engine::Point kLabelPlace{200, 1606};
constexpr engine::Rect kWholeScreenDimmed{};

// The mute page: the pointer at a comment's mute button, then the mute panel.
constexpr int kMuteClick = 4;
constexpr engine::Point kLeftPointerPlace{1135, 630};
constexpr engine::Rect kCommentsHole{{0, 82}, {1242, 680}};
constexpr engine::Point kMuteHotspot{1090, 530};
constexpr float kMuteParkedHintHeight = -1500;
constexpr float kMuteHintHeight = 1400;
constexpr float kMutePanelScale = 1.3f;
constexpr engine::Point kMutePanelPlace{300, 415};
constexpr engine::Point kLeftPointerParked{-1050, -580};

// The last page: the results panel's close button.
constexpr int kCloseClick = 11;
constexpr float kCloseParkedHintHeight = -1830;
constexpr engine::Rect kCloseHole{{451, 363}, {325, 140}};
constexpr float kClosePointerHeight = 420;
constexpr float kCloseHotspotScale = 0.5f;
constexpr float kCloseHotspotHeight = 486.5f;
constexpr float kResultsHeight = 300;

}  // namespace

// A page the dialogue box opens by typing its text; places not given stay as they are.
struct TutorialLivingScene::TypedPage {
    // The value of `click` that opens this page, taken after the tap has been counted.
    int click = 0;
    const char* text = "";
    // The corner nearest the origin, then the size, in canvas coordinates.
    engine::Rect hole;
    // False on pages 1 to 3, where the hotspot is still parked. From page 5 on it has been left on
    // the mute button, so it is disabled as the page opens.
    bool shutsHotspot = true;
    // An empty place means the widget keeps the one it had. Page 8 gives none, so its box is still
    // at height 1200 from page 7, its label at 1800 from page 6 and its hint at 1400 from page 5.
    std::optional<engine::Point> boxAt{};
    std::optional<engine::Point> labelAt{};
    std::optional<engine::Point> hintAt{};
    // The results mock comes up and the dialogue rises above it.
    bool showsResults = false;
};

namespace {

using Page = TutorialLivingScene::TypedPage;

// `middle` is the x of the canvas's middle.
std::vector<Page> typedPages(float middle) {
    // Clicks 4 and 11 have no row on purpose: tutorialBg() handles them before it looks here. A
    // new page needs a free click number, and inserting one means moving kMuteClick and
    // kCloseClick along.
    return {
        {.click = 1,
         .text =
             "直播中，观看的人越多，就会有越多的人转化成你的粉丝，粉丝们会于我们互动，还会给我们送"
             "礼物，直播间的热度越高，粉丝们送礼物的几率就越大，有时直播平台还会根据我们铁杆粉丝的"
             "数量来给我们发一些爱心福利，所以提升直播间的热度和提升铁粉的数量非常重要，直接影响到"
             "我们每次直播的收益。",
         .hole = {{577, 2330}, {420, 240}},
         .shutsHotspot = false,
         .labelAt = engine::Point{200, 1690},
         .hintAt = engine::Point{middle, 1145}},
        {.click = 2,
         .text =
             "粉丝分成三种，路人粉、铁粉和黑粉。当黑粉超过铁粉的时候，会导致直播间热度一直下降。",
         .hole = {{9, 951}, {470, 350}},
         .shutsHotspot = false,
         .boxAt = engine::Point{middle, 1200},
         .labelAt = engine::Point{200, 1900},
         .hintAt = engine::Point{middle, 1400}},
        {.click = 3,
         .text =
             "铁粉和黑粉都会发弹幕，所以当看到黑粉发表一些攻击性的言语时，要及时点击弹幕进行禁言，"
             "减少黑粉，阻止问题发酵。",
         .hole = {{0, 0}, {1242, 942}},
         .shutsHotspot = false,
         .boxAt = engine::Point{middle, 1200},
         .labelAt = engine::Point{200, 1900}},
        {.click = 5,
         .text =
             "也可以选择与黑粉争吵，有小几率减少黑粉数量并提高直播间热度。需要注意的是，禁言正常粉"
             "丝的弹幕或与正常粉丝的弹幕争吵都会导致黑粉增多，铁粉下降。与粉丝的弹幕互动可以使该粉"
             "丝一定送礼物。或者通过引导有小几率使粉丝一次性赠送双倍礼物。注意，互动的方式是不能叠"
             "加的。",
         .hole = {{1050, 82}, {180, 680}},
         .labelAt = engine::Point{200, 1940},
         .hintAt = engine::Point{middle, 1400}},
        {.click = 6,
         .text = "给粉丝发红包也可以提升直播间的热度，不过需要花费一些现金。",
         .hole = {{1030, 2290}, {160, 180}},
         .labelAt = engine::Point{200, 1800}},
        {.click = 7,
         .text = "直播过程中可以随时关闭直播结算。",
         .hole = {{1095, 828}, {110, 110}},
         .boxAt = engine::Point{middle, 1200}},
        {.click = 8,
         .text = "当体力归零时就表示我们已经相当疲惫了，会立即中断直播进行结算。",
         .hole = {{240, 2390}, {350, 100}}},
        {.click = 9,
         .text = "结算时平台会收取高额的礼物分成，最终只会留给我们一小部分。",
         .hole = {{136, 915}, {970, 300}},
         .boxAt = engine::Point{middle, 1600},
         .labelAt = engine::Point{200, 2250},
         .hintAt = engine::Point{middle, 1830},
         .showsResults = true},
        {.click = 10,
         .text =
             "每次直播都会提升相应直播内容的熟练度。熟练度越高，直播时热度就会越高。直播网络游戏只"
             "能通过不断的为账号氪金来增加熟练度。",
         .hole = {{390, 583}, {600, 300}}},
    };
}

std::optional<Page> typedPageFor(int click, float middle) {
    // The table is built for this lookup and dies with the loop, so the page is returned as a
    // copy. Its text pointer stays valid because it refers to a string literal.
    for (const Page& page : typedPages(middle)) {
        if (page.click == click) return page;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> TutorialLivingScene::pictureList() const {
    std::vector<std::string> pictures(tutorial_pictures::kTopBar.begin(),
                                      tutorial_pictures::kTopBar.end());
    pictures.insert(pictures.end(),
                    {kStreamMock, dialogue::kBoxPicture, dialogue::kContinuePicture, kMutePanel,
                     tutorial_pictures::kHotspot, pictures::kBlack, kResultsMock});
    return pictures;
}

void TutorialLivingScene::setup() {
    const float middle = visibleSize.width / 2;
    add(RoomTopLayer::create(), kTopBarZ);

    layout::build(*this, {{.source = kStreamMock, .pivot = layout::kLowerLeft, .z = kMockZ}});
    if (auto target = highlight::makeTarget()) overlay_ = add(std::move(target), kOverlayZ);
    setHighlightRect(kWholeScreenDimmed);

    dialogueBox_ = dialogue::addBox(*this, kBoxZ, {middle, kBoxHeight},
                                    [this](engine::MenuItem* sender) { tutorialBg(sender); });
    continueHint_ = dialogue::addContinueHint(*this, kTextZ, {middle, kHintHeight});
    dialogueLabel_ = dialogue::addLabel(*this, kTextZ, kLabelPlace);
    typewriter_.setLabel(dialogueLabel_);
    sText = kWelcomeText;
    printText();
    pointer_ = dialogue::addPointer(*this, kTextZ, dialogue::parkedPointerPlace());
    leftPointer_ = dialogue::addPointer(*this, kTextZ, dialogue::parkedPointerPlace(),
                                        dialogue::kPointerLeftAnimation);

    // Built now but parked, so that showMutePanel() only has to scale and move it. The results
    // mock below waits in the same way for page 9.
    mutePanel_ = layout::build(*this, {{.source = kMutePanel,
                                        .place = parking::kNear,
                                        .pivot = layout::kLowerLeft,
                                        .z = kMockZ}})
                     .picture(0);
    hotspot_ = dialogue::addHotspot(*dialogue::addMenu(*this, kHotspotZ),
                                    tutorial_pictures::kHotspot, parking::kNear,
                                    [this](engine::MenuItem* sender) { bannedBg(sender); });
    resultsMock_ = layout::build(*this, {{.source = kResultsMock,
                                          .place = parking::kNear,
                                          .pivot = layout::kBottomMiddle,
                                          .z = kResultsZ}})
                       .picture(0);

    // Comes after both buttons have been created; earlier, the members would still be nullptr.
    typewriter_.setButtons({dialogueBox_, hotspot_});
}

void TutorialLivingScene::tutorialBg(engine::MenuItem*) {
    // Counted before the page is chosen, so the first tap opens page 1; the welcome text from
    // setup() is page 0. A count that matches no branch, such as 12, changes nothing on screen.
    ++click;
    engine::log("qqq = %d", click);
    if (click == kMuteClick) {
        pointAtMute();
    } else if (click == kCloseClick) {
        pointAtClose();
    } else if (auto page = typedPageFor(click, visibleSize.width / 2)) {
        typePage(*page);
    }
}

void TutorialLivingScene::bannedBg(engine::MenuItem*) {
    // One hotspot serves two pages, and `click` tells them apart. At other counts a tap on it is
    // ignored, which matters because it stays on the mute button after page 4.
    if (click == kMuteClick) {
        showMutePanel();
    } else if (click == kCloseClick) {
        leaveThroughCover(scene_change::kCoverFade, SceneId::TutorialDetail,
                          scene_change::Textures::Release);
    }
}

void TutorialLivingScene::typePage(const TypedPage& page) {
    const float middle = visibleSize.width / 2;
    dialogueBox_->setEnabled(false);
    if (page.shutsHotspot) hotspot_->setEnabled(false);
    if (page.showsResults) resultsMock_->setPosition(middle, kResultsHeight);
    if (page.boxAt) dialogueBox_->setPosition(*page.boxAt);
    if (page.labelAt) dialogueLabel_->setPosition(*page.labelAt);
    if (page.hintAt) continueHint_->setPosition(*page.hintAt);
    // The results mock at z 6 would cover the dialogue, so the box goes to 8 and the texts to 9.
    // The box is raised through its parent, the menu that holds it, since its own z only orders it
    // within that menu.
    if (page.showsResults) {
        dialogueBox_->parent()->setZ(kRaisedBoxZ);
        dialogueLabel_->setZ(kRaisedTextZ);
        continueHint_->setZ(kRaisedTextZ);
    }
    num = 0;
    sText = page.text;
    printText();
    setHighlightRect(page.hole);
    // The overlay goes to 7, between the results mock at 6 and the box at 8, so it dims the mock
    // but not the dialogue. It can be null when setup() got no render target.
    if (page.showsResults && overlay_ != nullptr) overlay_->setZ(kRaisedOverlayZ);
}

// The box stays shut until the hotspot on the mute button is tapped.
void TutorialLivingScene::pointAtMute() {
    // Nothing is typed on this page, so the text of page 3 stays on view. Only the hint is moved
    // off the canvas, as tapping the box would not lead on.
    continueHint_->setPosition(-visibleSize.width / 2, kMuteParkedHintHeight);
    leftPointer_->setPosition(kLeftPointerPlace);
    setHighlightRect(kCommentsHole);
    hotspot_->setPosition(kMuteHotspot);
    dialogueBox_->setEnabled(false);
}

void TutorialLivingScene::showMutePanel() {
    // `click` is still 4 here, so the hotspot is shut to keep the panel from being opened twice.
    // The box takes over again, and its next tap counts to 5.
    hotspot_->setEnabled(false);
    dialogueBox_->setEnabled(true);
    continueHint_->setPosition(visibleSize.width / 2, kMuteHintHeight);
    mutePanel_->setScale(kMutePanelScale);
    mutePanel_->setPosition(kMutePanelPlace);
    leftPointer_->setPosition(kLeftPointerParked);
}

void TutorialLivingScene::pointAtClose() {
    const float middle = visibleSize.width / 2;
    // The buttons swap roles: the box is shut for good and the hotspot, disabled by the typed
    // pages before, is opened by hand because no text is typed here.
    dialogueBox_->setEnabled(false);
    hotspot_->setEnabled(true);
    continueHint_->setPosition(-middle, kCloseParkedHintHeight);
    setHighlightRect(kCloseHole);
    pointer_->setPosition(middle, kClosePointerHeight);
    // At its former z of 4 the pointer would be hidden behind the results mock at 6.
    pointer_->setZ(kRaisedPointerZ);
    hotspot_->setScale(kCloseHotspotScale);
    // Height 486.5 falls within the close hole, which spans y 363 to 503.
    hotspot_->setPosition(middle, kCloseHotspotHeight);
}
