/*
 * Plays the end of a career as a run of taps over one label and one picture, which are reused from
 * page to page. setup picks the pages from the slot's choice and character; tapped then counts
 * taps, and the count with the choice decides the step. Texts and pictures are swapped under a
 * black veil. The last step changes the save before it leaves for the title, and when the write
 * fails it steps the count back so that the same step can run again.
 */
#include "scenes/shell/EndScene.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "save/ShopRules.h"
#include "save/SlotView.h"
#include "ui/DesignCanvas.h"
#include "ui/Layout.h"
#include "ui/Pictures.h"
#include "ui/TapAnywhere.h"
#include "ui/ToastLooks.h"

namespace {

constexpr const char* kBankruptText = "破产啦，大虾请重新来过";

// Indexed by the choice of game day 78 (1 or 2) less one, then by the character.
constexpr EndScene::Pages kCareers[2][2] = {
    {{"end_xm/end_xm1.png",
      "我终于还清了欠款，这段时间不短的还债生涯也让我从抵制直播转而爱上了直播这项工作，还款后我凭借"
      "娴"
      "熟的镜头经验和超高的人气，被邀请参与了多部综艺和电视剧，最终成为了一名家喻户晓的大明星。",
      "end_xm/end_xm3.png",
      "李雷和韩梅梅走入了婚姻的殿堂，为了感谢我的穿针引线，韩梅梅结婚时将代表着爱情接力的手埲花交到"
      "了我手里。那天我忙里忙外又喝了很多酒，好像特别兴奋，或许我是真的很高兴。"},
     {"end_lt/end_lt1.png",
      "我终于还清了欠款，虽然这段时间不短的还债生涯让我从抵制直播转而爱上了直播这项工作，但是我还是"
      "放"
      "不下我的广场舞帝国，幸运的是通过直播，我的人气暴增也让更多的人爱上了广场舞，回到我的地盘之后"
      "，"
      "一大帮的广场舞爱好者加入我们，短短数月，便将广场舞推广到了全球，大家都尊称我为 广场舞之王 ",
      "end_lt/end_lt3.png",
      "吴美娟最终还是和富豪在一起了，也许我们真的没有缘分吧。女儿为了防止我再被骗，开始各处为我征婚"
      "，"
      "想找个人管着我，再连续不断的相亲中，我认识了海燕，她是一个贤内助，既然女儿很喜欢，那我便听女"
      "儿"
      "的话，只要全家一切顺利、平安就好。"}},
    {{"end_xm/end_xm2.png",
      "我终于还清了欠款，重新获得了自由。之后我将直播中带来的额外财富投入了她所喜爱的科学事业，并在"
      "还"
      "债后不断学习研究，创造出陆地游泳机和弹脑瓜崩神器等众多利民装置，终于成为了人们心中最可爱的网"
      "红"
      "科学家。",
      "end_xm/end_xm4.png",
      "李雷在不久后向我求婚，在满地的烛光和众多亲朋好友的欢呼声中，我答应了。从此人生的坎坷路上将是"
      "两"
      "个人相互陪伴同行。我们会组织起一个美满的家庭，生两个健康的宝宝，给他们优越的生活，不让我这一"
      "辈"
      "的悲剧重演。"},
     {"end_lt/end_lt2.png",
      "我终于还清了欠款，重新获得了自由。之后我将直播中带来的额外财富投入了我所喜爱的电竞事业，虽然"
      "在年"
      "龄上不占优势，但凭借我不断地努力，获得了职业选手资格，终于成为了电竞老年组职业选手。 ",
      "end_lt/end_lt4.png",
      "还清债务后，我鼓起勇气向吴美娟求婚，在满地的烛光和众多亲朋好友的欢呼声中，她答应了我的求婚。"
      "我"
      "将这个好消息告诉了女儿，得到了女儿的祝福，我们会组织起一个美满的家庭，一起幸福的度过晚年生活"
      "。"}}};
// Indexed by the character. The null romance fields mark an ending without a second part; setup
// and showRomance test romancePicture for it.
constexpr EndScene::Pages kBankrupt[2] = {{"end_xm/end_xm5.png", kBankruptText, nullptr, nullptr},
                                          {"end_lt/end_lt5.png", kBankruptText, nullptr, nullptr}};

// `setEnd1`: 0 until the choice of game day 78, then 1 or 2.
constexpr int kNoChoice = 0;
constexpr int kFirstChoice = 1;
constexpr int kSecondChoice = 2;

constexpr float kVeilSeconds = 1.0f;
// The veil has to cover the page at layer 1 for a swap to stay unseen, and the toast lies above
// both, so it can be read even while the veil is black.
constexpr int kVeilZ = 10;
constexpr int kToastZ = 20;
constexpr int kPageZ = 1;
constexpr std::uint8_t kShown = 255;
constexpr std::uint8_t kHidden = 0;
constexpr float kTextX = 322;
constexpr float kTextDrop = 643;
constexpr float kTextSize = 50;
constexpr float kTextWidth = 599;
constexpr float kCareerLineHeight = 56;

// Picks the ending by choice, then by character. Choice 2 with character 0 gives kCareers[1][0],
// with the pictures end_xm2 and end_xm4; a choice other than 1 or 2 gives the bankrupt page. The
// result refers to a constant table, so setup can keep its address.
const EndScene::Pages& pagesFor(int choice, int person) {
    // The tables have two columns, so another number would index past them; it is replaced before
    // use.
    if (person != 0 && person != 1) {
        engine::log("character %d has no ending of its own; showing character 0's", person);
        person = 0;
    }
    const auto who = static_cast<std::size_t>(person);
    if (choice == kFirstChoice || choice == kSecondChoice) {
        return kCareers[static_cast<std::size_t>(choice - 1)][who];
    }
    return kBankrupt[who];
}

}  // namespace

EndScene::~EndScene() = default;

// The romance pictures are not listed; showRomance loads the one it needs.
std::vector<std::string> EndScene::pictureList() const {
    return {pictures::kBlack,
            kCareers[0][0].firstPicture,
            kCareers[0][1].firstPicture,
            kCareers[1][0].firstPicture,
            kCareers[1][1].firstPicture,
            kBankrupt[0].firstPicture,
            kBankrupt[1].firstPicture};
}

LoadingLook EndScene::loadingLook() const {
    LoadingLook look;
    look.parksLoadingWhenDone = true;
    return look;
}

// The count is static and outlives the scene, so each showing sets it back to 0. The veil and the
// picture start transparent, which leaves the text as the first thing seen. The nodes are read
// back by row number: veil 0, picture 1, text 2.
void EndScene::setup() {
    clickint = 0;
    const SlotView slot = currentSlot(saveData);
    pages_ = &pagesFor(slot.endingChoice(), slot.character());
    text::Style textStyle = text::plain(text::kBlackFont, kTextSize);
    textStyle.lineWidth = kTextWidth;
    textStyle.align = engine::HAlign::Left;
    // Only endings with a romance page take this line height; the bankrupt text keeps the one of
    // its plain style.
    if (pages_->romancePicture != nullptr) textStyle.lineHeight = kCareerLineHeight;
    using Row = layout::Row<EndScene>;
    const Row screen[] = {
        {.source = pictures::kBlack, .pivot = layout::kLowerLeft, .z = kVeilZ, .opacity = kHidden},
        {.source = pages_->firstPicture,
         .pivot = layout::kLowerLeft,
         .z = kPageZ,
         .opacity = kHidden},
        {.kind = layout::Kind::Label,
         .source = pages_->firstText,
         .place = canvas::fromTop(kTextX, kTextDrop),
         .pivot = layout::kTopLeft,
         .z = kPageZ,
         .style = textStyle},
    };
    const layout::Placed built = layout::build(*this, screen);
    veil_ = built.picture(0);
    pagePicture_ = built.picture(1);
    pageText_ = built.label(2);

    notSaved_ = Toast(*this, toast_looks::failure(kToastZ, parking::kFar));
    onTapAnywhere(*this, [this] { tapped(); });
}

// Taps do not wait for a running fade; once the closing fade has begun they do nothing, so an
// emptied slot is never marked finished afterwards.
void EndScene::tapped() {
    if (isLeaving()) return;
    const int n = ++clickint;
    engine::log("log,%d", n);
    // A career uses taps 1 to 4, and the bankrupt page of choice 0 ends at 2. Tap 3 can share the
    // step of tap 1 because showRomance has put the second picture into the same sprite by then.
    switch (n) {
        case 1:
        case 3:
            veilThen([this] { showPicture(); });
            break;
        case 2:
            if (currentSlot(saveData).endingChoice() == kNoChoice) {
                emptySlot();
            } else {
                veilThen([this] { showRomance(); });
            }
            break;
        case 4:
            finishCareer();
            break;
        default:
            break;
    }
}

// Fades to black in one second, runs the callback, then clears in another second. The callback has
// to sit between the two fades, or the player would see the page jump.
void EndScene::veilThen(std::function<void()> atFullBlack) {
    veil_->run(engine::sequence(engine::fadeIn(kVeilSeconds),
                                engine::callFunction(std::move(atFullBlack)),
                                engine::fadeOut(kVeilSeconds)));
}

void EndScene::showPicture() {
    pageText_->setOpacity(kHidden);
    pagePicture_->setOpacity(kShown);
}

// With a choice other than 1 and 2 the bankrupt page has no romance and stays as it is.
void EndScene::showRomance() {
    if (pages_->romancePicture != nullptr) {
        pageText_->setText(pages_->romanceText);
        pageText_->setLineHeight(kCareerLineHeight);
        // When the picture cannot be loaded the sprite keeps its first texture, and tap 3 shows
        // that one again.
        if (auto picture = engine::TextureCache::instance().load(pages_->romancePicture)) {
            pagePicture_->setTexture(std::move(picture));
        }
    }
    pageText_->setOpacity(kShown);
    pagePicture_->setOpacity(kHidden);
}

// Without a current slot there is nothing to end, and the title follows at once.
void EndScene::emptySlot() {
    if (saveData.currentSlot().isNone()) {
        leaveToTitle();
        return;
    }
    // The copy has to be taken before resetSlot changes the slot, since it is what a failed write
    // is undone with.
    engine::Value before = saveData.root();
    const bool written = saveData.resetSlot(saveData.currentIndex());
    if (!written) saveData.root() = std::move(before);
    closeCareer(written);
}

// Works like emptySlot, but saveOrUndo does both the writing and the putting back. When setKind
// returns false nothing is written and the title follows.
void EndScene::finishCareer() {
    engine::Value before = saveData.root();
    if (!editCurrentSlot(saveData).setKind(SlotKind::Finished)) {
        leaveToTitle();
        return;
    }
    closeCareer(shop::saveOrUndo(saveData, std::move(before)));
}

// The career's end is in the file before the title follows. One the file refuses is taken back,
// so the copy stays as the file has it; the player is told, and the next tap tries again.
void EndScene::closeCareer(bool written) {
    if (written) {
        leaveToTitle();
        return;
    }
    // For a career the failed tap was number 4: the count goes back to 3, and the next tap makes
    // it 4 and runs finishCareer again. Without this the next tap would be 5, which does nothing,
    // and the player could not leave the page.
    --clickint;
    notSaved_.show(toast_looks::kNotSavedText, {canvas::kMiddleX, toast_looks::kHeight});
}

void EndScene::leaveToTitle() {
    leaveThroughCover(scene_change::kCoverFade, SceneId::Main, scene_change::Textures::Keep);
}
