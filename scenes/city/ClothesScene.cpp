/*
 * Sells one category of items over a paged icon grid, with MoneyShop doing the listing, pricing
 * and buying. setup builds the counter, the buttons and the shop, then shows page 0. Tapping an
 * icon stores its place and price in static fields, and goBuy hands that same pair back to the
 * shop. Page turns and completed purchases go through setInfo, which redraws from pageInt and
 * clears the selection, so pageInt has to be set first.
 */
#include "scenes/city/ClothesScene.h"

#include <cstddef>

#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "save/SlotView.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"
#include "ui/RoomTopLayer.h"

namespace {

using Row = layout::Row<ClothesScene>;
// Group number of the sole category handed to shop_ in setup; the grid and shop calls below take
// it.
constexpr int kOutfits = 0;

constexpr const char* kRack = "Clothes_Scene/cloth_img_cloth.png";
constexpr money_shop::CounterLook kCounterLook{
    .backdrop = {"Clothes_Scene/clo_bg_morning.png", "Clothes_Scene/clo_bg_afternoon.png",
                 "Clothes_Scene/clo_bg_night.png"},
    .fixture = kRack,
    .fixtureAt = {349, 1010},
    .fixtureZ = 3,
    .shopkeeperZ = 4,
    .greetingZ = 5};
constexpr float kArrowsY = 466;
constexpr engine::Point kGreetingAway{-565, -149};

constexpr MoneyShop::Look kLook{.listPriceAt = {565, 1891}, .strikeAt = {613.5f, 1891.5f}};

}  // namespace

void ClothesScene::resetStatics() {
    Framed::resetStatics();
    zzz = pageInt = selectClo = nowPrice = 0;
}

std::vector<std::string> ClothesScene::pictureList() const {
    std::vector<std::string> list(pictures::kTopBar.begin(), pictures::kTopBar.end());
    const DayPictures& backdrop = kCounterLook.backdrop;
    list.insert(
        list.end(),
        {backdrop.morning, backdrop.afternoon, backdrop.night, kRack, money_shop::kShopkeeper,
         money_shop::kGridPanel, money_shop::kFrame, money_shop::kSelectionFrame,
         "Clothes_Scene/clothes_btn_left.png", "Clothes_Scene/clothes_btn_left_1.png",
         "Clothes_Scene/clothes_btn_right.png", "Clothes_Scene/clothes_btn_right_1.png",
         "Load_Scene/common_btn3_0.png", "Load_Scene/common_btn2_1.png", money_shop::kSpeechBubble,
         "Clothes_Scene/cloth_img_wrong.png", "Clothes_Scene/cloth_bg_defeat_short.png",
         "Clothes_Scene/cloth_bg_success.png"});
    return list;
}

LoadingLook ClothesScene::loadingLook() const {
    LoadingLook look;
    look.logName = "服装店";
    return look;
}

void ClothesScene::setup() {
    stopTouchesWhileLeaving();
    topBar_ = add(RoomTopLayer::create(), 0);
    counter_ = money_shop::buildCounter(*this, kCounterLook, currentSlot(saveData).hour());
    // The menu is row 0 and the shared button rows follow it, which is why the buy button is
    // looked up at 1 + kBuyRow. A row inserted between them would shift that index.
    std::vector<Row> buttons{{.kind = layout::Kind::Menu, .z = 3}};
    for (Row& row : money_shop::buttonRows<ClothesScene>(kArrowsY)) buttons.push_back(row);
    buyButton_ = layout::build(*this, buttons).button(1 + money_shop::kBuyRow);
    // Off until selectIcon has stored a place and a price, because goBuy uses both without
    // checking them.
    buyButton_->setEnabled(false);

    shop_.emplace(*this, std::vector{catalogue::Category::Clothes}, kLook);
    shop_->grid().frameCells(*this, money_shop::kFrame, money_shop::kFrameZ);
    for (const engine::Value& id :
         catalogue::ownedIds(saveData.currentSlot(), catalogue::Category::Clothes)) {
        engine::log("拥有衣服id%s", id.asString().c_str());
    }
    shop_->list(saveData);
    const auto& onSale = shop_->positions(kOutfits);
    for (std::size_t index = 0; index < onSale.size(); ++index) {
        engine::log("衣柜衣服 %zu", onSale[index]);
        engine::log("第  %zu", index);
    }
    shop_->grid().showPage(kOutfits, 0);
    shop_->listen([this](int, std::size_t index) { selectIcon(index); });
    zzz = static_cast<int>(shop_->count(kOutfits));
    engine::log("%d  zzz", zzz);
    pageInt = 0;
    counter_.pageLabel->setText(shop_->grid().pageText(kOutfits, 0));
}

void ClothesScene::setInfo() {
    buyButton_->setEnabled(false);
    counter_.pageLabel->setText(shop_->grid().pageText(kOutfits, pageInt));
    shop_->grid().showPage(kOutfits, pageInt);
    for (engine::Node* node : {static_cast<engine::Node*>(counter_.selection),
                               static_cast<engine::Node*>(counter_.speechBubble),
                               static_cast<engine::Node*>(counter_.greeting)}) {
        node->setPosition(parking::kNear);
    }
    shop_->hideDetails(parking::kNear);
}

void ClothesScene::leftItem(engine::MenuItem*) {
    if (pageInt == 0) return;
    --pageInt;
    setInfo();
}

void ClothesScene::rightItem(engine::MenuItem*) {
    // lastPage is itself a valid page: with lastPage 2, pageInt 1 still moves on to 2 and then
    // stops.
    if (pageInt == shop_->grid().lastPage(kOutfits)) return;
    ++pageInt;
    setInfo();
}

void ClothesScene::selectIcon(std::size_t index) {
    engine::log("点击%zu", index);
    counter_.greeting->setPosition(kGreetingAway);
    selectClo = static_cast<int>(index);
    // With no icon for this index the marker stays where it was, while the purchase state below is
    // still updated.
    if (engine::Node* icon = shop_->grid().icon(kOutfits, index)) {
        counter_.selection->setPosition(icon->position());
    }
    buyButton_->setEnabled(true);
    counter_.speechBubble->setPosition(money_shop::kBubbleAt);
    // Kept for goBuy, which passes it on instead of working the price out again.
    nowPrice = shop_->showDetails(saveData, kOutfits, index);
}

void ClothesScene::goBuy(engine::MenuItem*) {
    engine::log("购买第%d 件 ", selectClo);
    const auto outcome =
        shop_->buy(saveData, kOutfits, static_cast<std::size_t>(selectClo), nowPrice, topBar_);
    // Any other outcome leaves the page, the selection and the buy button as they are here, so the
    // same outfit can be tried again.
    if (outcome != MoneyShop::Outcome::Bought) return;
    const auto left = static_cast<std::ptrdiff_t>(shop_->count(kOutfits));
    engine::log("aaa = %d", selectClo);
    engine::log("%d  一共有%zd件  ", zzz, left);
    // Page 0 exists whatever the purchase did to the list; the old page may have gone if the
    // bought outfit was alone on it.
    pageInt = 0;
    --zzz;
    engine::log("%d  zzz  ,%zd", zzz, left);
    setInfo();
}

void ClothesScene::goBack(engine::MenuItem*) {
    leaveThroughCover(scene_change::kShortCoverFade, SceneId::Egress,
                      scene_change::Textures::Release);
}
