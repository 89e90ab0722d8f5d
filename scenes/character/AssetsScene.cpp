/*
 * Builds the assets tab from the current slot and leads from it to the room or the attributes tab.
 * setup lays down the backdrop and panel, ranks the fans, then adds the board, totals, bars, gifts
 * and tab bar in turn. Most parts collect layout rows and hand them to layout::build; the progress
 * bars are created and added one by one. The order matters in places: showBoard needs the ranking
 * in fans_, and showBars draws the static fan counts that showTotals has just read.
 */
#include "scenes/character/AssetsScene.h"

#include <algorithm>

#include "engine/graphics/ProgressBar.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "save/SlotView.h"
#include "scenes/character/SheetLook.h"
#include "ui/Pictures.h"

namespace {

using Row = layout::Row<AssetsScene>;

// Higher numbers lie in front: the dimmer covers the backdrop but not the panel, and the medal
// texts need a layer above the medals they are written on.
constexpr int kBackdropZ = 0;
constexpr int kDimmerZ = 1;
constexpr int kPanelZ = 2;
constexpr int kScreenZ = 3;
constexpr int kMedalTextZ = 4;

constexpr engine::Colour kValueOutline{31, 34, 33, 150};
constexpr engine::Colour kTotalsColour{96, 161, 233, 255};
// With this pivot a label ends at its x and grows to the left, so long totals on the right side
// stay clear of the screen edge.
constexpr engine::Point kRightBottom{1, 0};

// The first three places: a medal, the gift value and the name.
struct MedalPlace {
    const char* medal;
    engine::Point medalAt;
    engine::Point valueAt;
    engine::Point nameAt;
};
constexpr std::size_t kMedals = 3;
constexpr std::size_t kBoardPlaces = 10;
constexpr float kFirstRowY = 1890;
constexpr float kRowStep = 90;

struct FanBar {
    const char* picture;
    float x;
    engine::Point pivot;
    const char* words;
    float labelX;
};
constexpr float kBarY = 880;
constexpr float kBarLabelY = 812;

// Indexed by gift kind: kinds 0 to 2 fill the upper row and 3 to 5 the lower, each from left to
// right.
constexpr engine::Point kGiftPlaces[fan_board::kGiftKinds] = {{280, 578}, {600, 578}, {918, 578},
                                                              {280, 442}, {600, 442}, {918, 442}};

text::Style totalsStyle() {
    text::Style style = text::plain(text::kRoundedFont, 43);
    style.color = kTotalsColour;
    return style;
}

text::Style standardBlue(float size) {
    text::Style style = sheet::outlined(size, text::kStandardOutlineBlue);
    style.color = text::kStandardColor;
    return style;
}

Row label(std::string words, engine::Point place, engine::Point pivot, int z,
          const text::Style& style) {
    return {.kind = layout::Kind::Label,
            .source = std::move(words),
            .place = place,
            .pivot = pivot,
            .z = z,
            .style = style};
}

}  // namespace

AssetsScene::~AssetsScene() = default;

// The statics outlive any one scene object, so they have to be cleared here; a new build
// overwrites them through showTotals and showGifts.
void AssetsScene::resetStatics() {
    Framed::resetStatics();
    fansNum1 = fansNum2 = fansNum3 = 0;
    giftNum0 = giftNum1 = giftNum2 = giftNum3 = giftNum4 = giftNum5 = 0;
}

std::vector<std::string> AssetsScene::pictureList() const {
    return {pictures::kTitleBackground,
            pictures::kBlack,
            "Assets_Scene/attribute_bg.png",
            "Assets_Scene/attribute_fans1.png",
            "Assets_Scene/attribute_fans2.png",
            "Assets_Scene/attribute_fans3.png",
            "Assets_Scene/attribute_bar3.png",
            "Assets_Scene/attribute_bar4.png",
            "Assets_Scene/attribute_bar1.png",
            "Assets_Scene/attribute_bar2.png",
            pictures::kNarrowButton,
            sheet::kTabPicture,
            sheet::kTabHighlightPicture};
}

void AssetsScene::setup() {
    stopTouchesWhileLeaving();
    const float w = visibleSize.width;
    const Row frame[] = {
        {.source = pictures::kTitleBackground, .pivot = layout::kLowerLeft, .z = kBackdropZ},
        {.source = pictures::kBlack, .pivot = layout::kLowerLeft, .z = kDimmerZ, .opacity = 153},
        {.source = "Assets_Scene/attribute_bg.png",
         .place = {w / 2, 277},
         .pivot = layout::kBottomMiddle,
         .z = kPanelZ},
    };
    layout::build(*this, frame);
    // Ranked once per build, and showBoard takes the order as it stands, so a fan's index is its
    // place less one.
    fans_ = fan_board::ranking(currentSlot(saveData).value());
    showBoard();
    showTotals();
    showBars();
    showGifts();
    // The placed rows are kept because the tab handlers move the highlight on them later;
    // highlightTab can therefore run only after this assignment.
    tabBar_ =
        layout::build(*this, sheet::tabBarRows(&AssetsScene::back, &AssetsScene::attributeItem,
                                               &AssetsScene::assetsItem));
    sheet::highlightTab(tabBar_, sheet::kAssetsButton);
}

// Only the places that exist are shown: fewer than ten fans leave the later places empty.
void AssetsScene::showBoard() {
    // Built on each call, not as a constant, because the winner's name is centred on the visible
    // width.
    const MedalPlace medals[kMedals] = {
        {"Assets_Scene/attribute_fans1.png",
         {462, 2072},
         {628, 2117},
         {visibleSize.width / 2, 2060}},
        {"Assets_Scene/attribute_fans2.png", {168, 2011}, {334, 2055}, {320.5f, 1998}},
        {"Assets_Scene/attribute_fans3.png", {782, 2012}, {948, 2056}, {935.5f, 1999}},
    };
    const text::Style medalValue = sheet::outlined(35, kValueOutline);
    const text::Style medalName = sheet::outlined(38, kValueOutline);
    const text::Style number = standardBlue(50);
    const text::Style name = sheet::outlined(50, text::kStandardOutlineBlue);
    const text::Style value = sheet::outlined(50, kValueOutline);
    std::vector<Row> rows;
    // Seven fans give three medals and four plain rows; with none, the row list stays empty.
    const std::size_t shown = std::min(fans_.size(), kBoardPlaces);
    for (std::size_t i = 0; i < shown; ++i) {
        const fan_board::Fan& fan = fans_[i];
        if (i < kMedals) {
            const MedalPlace& at = medals[i];
            rows.push_back({.source = at.medal,
                            .place = at.medalAt,
                            .pivot = layout::kLowerLeft,
                            .z = kScreenZ});
            rows.push_back(label(std::to_string(fan.gifts), at.valueAt, layout::kCentre,
                                 kMedalTextZ, medalValue));
            rows.push_back(label(fan.name, at.nameAt, layout::kCentre, kMedalTextZ, medalName));
            continue;
        }
        // The medal branch has already taken i below 3, so the unsigned subtraction cannot wrap.
        // Fourth place (i = 3) sits at 1890 and tenth (i = 9) at 1890 - 6 x 90 = 1350.
        const float y = kFirstRowY - kRowStep * static_cast<float>(i - kMedals);
        rows.push_back(
            label(std::to_string(i + 1), {189, y + 3}, layout::kLowerLeft, kScreenZ, number));
        rows.push_back(label(fan.name, {327, y}, layout::kLowerLeft, kScreenZ, name));
        rows.push_back(
            label(std::to_string(fan.gifts), {785, y + 1.5f}, layout::kLowerLeft, kScreenZ, value));
    }
    layout::build(*this, rows);
}

void AssetsScene::showTotals() {
    const SlotView slot = currentSlot(saveData);
    // Kept in statics for showBars, which does not read the slot again.
    fansNum1 = slot.value()[keys::kFansNum1].asInt64();
    fansNum2 = slot.value()[keys::kFansNum2].asInt64();
    fansNum3 = slot.value()[keys::kFansNum3].asInt64();
    const text::Style style = totalsStyle();
    // The fan and gift totals are computed numbers, while audience and money come as stored text,
    // cut to the label limit.
    const Row rows[] = {
        label("粉丝总数：" + std::to_string(fan_board::fanTotal(slot.value())), {160, 1115},
              layout::kLowerLeft, kScreenZ, style),
        label("直播间总人数：" + slot.bestAudienceText(), {1088, 1115}, kRightBottom, kScreenZ,
              style),
        label("金钱数：" + slot.moneyText(), {160, 713}, layout::kLowerLeft, kScreenZ, style),
        label("礼物总数：" + std::to_string(fan_board::giftTotal(slot.value())), {1084, 713},
              kRightBottom, kScreenZ, style),
    };
    layout::build(*this, rows);
}

// Each bar takes the raw count as its percentage, so 100 or more fills it; the label keeps the
// real count.
void AssetsScene::showBars() {
    const float w = visibleSize.width;
    const FanBar bars[] = {
        {"Assets_Scene/attribute_bar1.png", 237, layout::kLowerLeft, "黑粉  ", 183},
        {"Assets_Scene/attribute_bar3.png", w / 2, layout::kBottomMiddle, "路粉  ", w / 2 - 23},
        {"Assets_Scene/attribute_bar4.png", 954, layout::kLowerLeft, "铁粉  ", 898},
    };
    // Listed in the order of the bars above, not by key number: the hater bar on the left takes
    // fansNum3, the middle one fansNum1 and the right one fansNum2. Moving a bar means moving its
    // count too.
    const long long counts[] = {fansNum3, fansNum1, fansNum2};
    const text::Style style = sheet::outlined(38, text::kStandardOutlineBlue);
    for (std::size_t i = 0; i < std::size(bars); ++i) {
        const FanBar& at = bars[i];
        auto bar = engine::ProgressBar::create(at.picture);
        // The fill starts at the lower edge and grows only in height, so the bar rises at full
        // width.
        bar->setMidpoint({0, 0});
        bar->setGrowth({0, 1});
        bar->setPivot(at.pivot);
        bar->setPosition(at.x, kBarY);
        bar->setPercent(static_cast<float>(counts[i]));
        // Ownership passes to the scene here, so every setting on the bar has to come before this
        // line.
        add(std::move(bar), kScreenZ);
        // The caption shares its bar's pivot: the middle one is centred on its labelX, the outer
        // two begin at theirs.
        const Row caption[] = {label(at.words + std::to_string(counts[i]), {at.labelX, kBarLabelY},
                                     at.pivot, kScreenZ, style)};
        layout::build(*this, caption);
    }
}

void AssetsScene::showGifts() {
    const auto counts = fan_board::giftCounts(currentSlot(saveData).value());
    // Entry k must point to the static for gift kind k, the same order as counts and kGiftPlaces;
    // one loop index serves all three.
    long long* const statics[] = {&giftNum0, &giftNum1, &giftNum2, &giftNum3, &giftNum4, &giftNum5};
    const text::Style style = standardBlue(40);
    std::vector<Row> rows;
    for (std::size_t kind = 0; kind < counts.size(); ++kind) {
        *statics[kind] = counts[kind];
        rows.push_back(label(std::to_string(counts[kind]), kGiftPlaces[kind], layout::kLowerLeft,
                             kScreenZ, style));
    }
    layout::build(*this, rows);
}

void AssetsScene::back(engine::MenuItem*) {
    leaveThroughCover(scene_change::kCoverFade, SceneId::Room, scene_change::Textures::Release);
}

void AssetsScene::attributeItem(engine::MenuItem*) {
    // Checked before the highlight moves, so a tap during the fade leaves the tab bar as it is.
    if (isLeaving()) return;
    sheet::highlightTab(tabBar_, sheet::kAttributesButton);
    leaveThroughCover(scene_change::kCoverFade, SceneId::Details, scene_change::Textures::Release);
}

void AssetsScene::assetsItem(engine::MenuItem*) {
    // This tab is already open, so the tap only sets the highlight again and changes no scene.
    sheet::highlightTab(tabBar_, sheet::kAssetsButton);
}
