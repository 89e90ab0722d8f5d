/*
 * Sells four categories from one counter, one tab per category, with a single MoneyShop holding a
 * group for each. The kTabs table ties a tab's button, caption, group number and stored price
 * together. Tapping a tab goes through showCategory, which resets the page and redraws with
 * setInfo; tapping an icon stores its place in select and its price in that tab's own static.
 * goBuy then combines selectItem, select and that price, so these have to describe the same tab.
 */
#include "scenes/city/ElectronicScene.h"

#include <array>

#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "save/SlotView.h"
#include "ui/Pictures.h"
#include "ui/RoomTopLayer.h"

namespace {

using Row = layout::Row<ElectronicScene>;
using catalogue::Category;

constexpr const char* kCounter = "Clothes_Scene/cloth_img_table.png";
constexpr const char* kTab = "Electronic_Scene/electronic_menu_0.png";
constexpr const char* kTabSelected = "Electronic_Scene/electronic_menu_1.png";
constexpr money_shop::CounterLook kCounterLook{
    .backdrop = {"Electronic_Scene/electronic_bg.png",
                 "Electronic_Scene/electronics_bg_afternoon.png",
                 "Electronic_Scene/electronics_bg_night.png"},
    .fixture = kCounter,
    .fixtureAt = {894, 1125},
    .fixtureZ = 2,
    .shopkeeperZ = 3,
    .greetingZ = 3};
constexpr float kArrowsY = 452;
constexpr engine::Point kBubbleAway{-717, -588};
constexpr engine::Point kGreetingAway{-9565, -8149};
constexpr float kTabCaptionSize = 58;

struct Tab {
    Category category;
    const char* caption;
    void (ElectronicScene::*handler)(engine::MenuItem*);
    engine::Point at;
    engine::Point captionAt;
    // Points at one of the scene's static prices, so the constant table still leads to a value
    // selectIcon can write and goBuy can read.
    int* priceNow;
};
// The row order is the group order in shop_ and the order of tabs_, and the handlers pass matching
// numbers to showCategory. Camera is row 1, so lightItem passes 1; moving a row means changing its
// handler too.
const Tab kTabs[] = {
    {Category::Keyboard,
     "键  盘",
     &ElectronicScene::mouseItem,
     {157, 751},
     {275, 807.5f},
     &ElectronicScene::keynowPrice},
    {Category::Camera,
     "补光灯",
     &ElectronicScene::lightItem,
     {391, 751},
     {506, 807.5f},
     &ElectronicScene::lignowPrice},
    {Category::Mike,
     "麦克风",
     &ElectronicScene::microphoneItem,
     {626, 751},
     {742, 807.5f},
     &ElectronicScene::micnowPrice},
    {Category::Computer,
     "电  脑",
     &ElectronicScene::computerItem,
     {860, 751},
     {978, 807.5f},
     &ElectronicScene::comnowPrice},
};
constexpr int kTabCount = static_cast<int>(std::size(kTabs));

// Any other number shows the computers.
int tabIndex(int selected) {
    // With four tabs, 2 stays 2, while -1 and 7 both become 3, which keeps kTabs and shop_ lookups
    // in range.
    return selected >= 0 && selected < kTabCount ? selected : kTabCount - 1;
}

constexpr MoneyShop::Look kLook{.listPriceAt = {553.5f, 1891.5f},
                                .strikeAt = {610.5f, 1891.5f},
                                .bubbleBehindDetails = true,
                                .toastEffects = true};

}  // namespace

void ElectronicScene::resetStatics() {
    Framed::resetStatics();
    selectItem = zzz = pageInt = select = 0;
    keynowPrice = lignowPrice = micnowPrice = comnowPrice = 0;
}

std::vector<std::string> ElectronicScene::pictureList() const {
    std::vector<std::string> list(pictures::kTopBar.begin(), pictures::kTopBar.end());
    const DayPictures& backdrop = kCounterLook.backdrop;
    list.insert(list.end(), {backdrop.morning,
                             backdrop.afternoon,
                             backdrop.night,
                             money_shop::kSpeechBubble,
                             kCounter,
                             money_shop::kShopkeeper,
                             money_shop::kGridPanel,
                             kTab,
                             kTabSelected,
                             money_shop::kFrame,
                             money_shop::kSelectionFrame,
                             "Clothes_Scene/clothes_btn_left.png",
                             "Clothes_Scene/clothes_btn_left_1.png",
                             "Clothes_Scene/clothes_btn_right.png",
                             "Clothes_Scene/clothes_btn_right_1.png",
                             "Load_Scene/common_btn3_0.png",
                             "Load_Scene/common_btn2_1.png",
                             "Clothes_Scene/cloth_img_wrong.png",
                             "Clothes_Scene/cloth_bg_defeat_short.png",
                             "Clothes_Scene/cloth_bg_success.png"});
    return list;
}

void ElectronicScene::setup() {
    stopTouchesWhileLeaving();
    topBar_ = add(RoomTopLayer::create(), 0);
    counter_ = money_shop::buildCounter(*this, kCounterLook, currentSlot(saveData).hour());
    // Row 0 is the menu, rows 1 to 4 the tabs, and the shared shop buttons start at row 5. The
    // lookups below count on this order.
    std::vector<Row> buttons{{.kind = layout::Kind::Menu, .z = 3}};
    for (const Tab& tab : kTabs) {
        buttons.push_back({.kind = layout::Kind::Button,
                           .source = kTab,
                           .place = tab.at,
                           .pivot = layout::kLowerLeft,
                           .onTap = tab.handler,
                           .pressed = kTabSelected});
    }
    for (Row& row : money_shop::buttonRows<ElectronicScene>(kArrowsY)) buttons.push_back(row);
    // The captions come after the buttons so that they do not shift the button rows, and at z 4
    // they lie over the menu at z 3.
    for (const Tab& tab : kTabs) {
        buttons.push_back({.kind = layout::Kind::Label,
                           .source = tab.caption,
                           .place = tab.captionAt,
                           .z = 4,
                           .style = text::plain(text::kRoundedFont, kTabCaptionSize)});
    }
    const layout::Placed menu = layout::build(*this, buttons);
    for (std::size_t i = 0; i < std::size(kTabs); ++i) tabs_.push_back(menu.button(1 + i));
    buyButton_ = menu.button(1 + std::size(kTabs) + money_shop::kBuyRow);
    buyButton_->setEnabled(false);
    // Lights the first tab by hand, since setup does not go through showCategory.
    tabs_[0]->selected();

    // The static may still hold the tab of an earlier visit, while the grid below starts on group
    // 0.
    selectItem = 0;
    std::vector<Category> categories;
    for (const Tab& tab : kTabs) categories.push_back(tab.category);
    shop_.emplace(*this, std::move(categories), kLook);
    shop_->grid().frameCells(*this, money_shop::kFrame, money_shop::kFrameZ);
    shop_->list(saveData);
    shop_->grid().showPage(0, 0);
    shop_->listen([this](int group, std::size_t index) { selectIcon(group, index); });
    zzz = static_cast<int>(shop_->count(0));
    pageInt = 0;
    counter_.pageLabel->setText(shop_->grid().pageText(0, 0));
}

// Leaves the buy button alone, so callers that drop the selection have to switch it off
// themselves.
void ElectronicScene::setInfo() {
    const int shown = tabIndex(selectItem);
    zzz = static_cast<int>(shop_->count(shown));
    counter_.pageLabel->setText(shop_->grid().pageText(shown, pageInt));
    shop_->grid().showPage(shown, pageInt);
    shop_->hideDetails();
    counter_.speechBubble->setPosition(kBubbleAway);
    counter_.greeting->setPosition(kGreetingAway);
    counter_.selection->setPosition(-visibleSize.width, -visibleSize.height);
}

// Expects 0 to 3: the number is used as given for the tabs and the grid, without tabIndex.
void ElectronicScene::showCategory(int category) {
    selectItem = category;
    for (int i = 0; i < kTabCount; ++i) {
        if (i == category) {
            tabs_[static_cast<std::size_t>(i)]->selected();
        } else {
            tabs_[static_cast<std::size_t>(i)]->unselected();
        }
    }
    buyButton_->setEnabled(false);
    counter_.selection->setPosition(-visibleSize.width, -visibleSize.height);
    // The groups share one grid, so the icons of the tab being left have to go before the new page
    // is shown.
    shop_->grid().parkAllBut(category);
    // The new tab may have fewer pages than the old one, and setInfo uses pageInt unchecked.
    pageInt = 0;
    setInfo();
}

void ElectronicScene::mouseItem(engine::MenuItem*) {
    showCategory(0);
}
void ElectronicScene::lightItem(engine::MenuItem*) {
    showCategory(1);
}
void ElectronicScene::microphoneItem(engine::MenuItem*) {
    showCategory(2);
}
void ElectronicScene::computerItem(engine::MenuItem*) {
    showCategory(3);
}

// At either end only the buy button goes off; the selection and its details stay.
void ElectronicScene::leftItem(engine::MenuItem*) {
    buyButton_->setEnabled(false);
    if (pageInt == 0) return;
    --pageInt;
    setInfo();
}

void ElectronicScene::rightItem(engine::MenuItem*) {
    buyButton_->setEnabled(false);
    if (pageInt == shop_->grid().lastPage(tabIndex(selectItem))) return;
    ++pageInt;
    setInfo();
}

// The price goes into the static of the tapped group, so a price stored under one tab is not
// overwritten by a selection in another.
void ElectronicScene::selectIcon(int category, std::size_t index) {
    counter_.speechBubble->setPosition(kBubbleAway);
    counter_.greeting->setPosition(kGreetingAway);
    buyButton_->setEnabled(true);
    // A place in the shown tab's list, with no record of the tab; it means nothing after a tab
    // change, which is why showCategory turns the buy button off.
    select = static_cast<int>(index);
    if (engine::Node* icon = shop_->grid().icon(category, index)) {
        counter_.selection->setPosition(icon->position());
    }
    *kTabs[static_cast<std::size_t>(category)].priceNow =
        shop_->showDetails(saveData, category, index);
}

void ElectronicScene::goBuy(engine::MenuItem*) {
    const int shown = tabIndex(selectItem);
    const int price = *kTabs[static_cast<std::size_t>(shown)].priceNow;
    const auto outcome =
        shop_->buy(saveData, shown, static_cast<std::size_t>(select), price, topBar_);
    if (outcome != MoneyShop::Outcome::Bought) return;
    pageInt = 0;
    --zzz;
    setInfo();
    // setInfo does not do this here. With the button still on, another tap would send the old
    // select and price against the shortened list.
    buyButton_->setEnabled(false);
}

void ElectronicScene::goBack(engine::MenuItem*) {
    leaveThroughCover(scene_change::kShortCoverFade, SceneId::Egress,
                      scene_change::Textures::Release);
}
