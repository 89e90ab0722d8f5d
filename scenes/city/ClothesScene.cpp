#include "scenes/city/ClothesScene.h"

#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "save/SlotView.h"
#include "ui/DayPictures.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"
#include "ui/RoomTopLayer.h"

namespace {

using Row = layout::Row<ClothesScene>;
constexpr int kOutfits = 0;

constexpr DayPictures kBackdrop{"Clothes_Scene/clo_bg_morning.png",
                                "Clothes_Scene/clo_bg_afternoon.png",
                                "Clothes_Scene/clo_bg_night.png"};
constexpr const char* kRack = "Clothes_Scene/cloth_img_cloth.png";
constexpr const char* kShopkeeper = "Clothes_Scene/cloth_img_people.png";
constexpr const char* kGridPanel = "Scene_Room/room_bg_menu.png";
constexpr const char* kFrame = "Clothes_Scene/clothes_bg_choose_0.png";
constexpr const char* kSelectionFrame = "Clothes_Scene/clothes_bg_choose_1.png";
constexpr const char* kSpeechBubble = "Clothes_Scene/bg_speak.png";
constexpr const char* kGreeting = "欢迎光临，请问有什么可以帮您？";

constexpr float kBackdropDrop = 337;
constexpr float kArrowsY = 466;
constexpr engine::Point kBubbleAt{283, 1412};
constexpr engine::Point kGreetingAt{435, 1851};
constexpr engine::Point kGreetingAway{-565, -149};
constexpr engine::Point kPageLabelAt{1167, 776.5f};
constexpr float kGreetingSize = 44;
constexpr float kGreetingWidth = 500;
constexpr engine::Colour kGrey{108, 106, 106, 255};
constexpr float kPageSize = 42;
constexpr int kFrameZ = 3;

constexpr MoneyShop::Look kLook{.listPriceAt = {565, 1891}, .strikeAt = {613.5f, 1891.5f}};

}  // namespace

void ClothesScene::resetStatics() {
    Framed::resetStatics();
    zzz = pageInt = selectClo = nowPrice = 0;
}

std::vector<std::string> ClothesScene::pictureList() const {
    std::vector<std::string> list(pictures::kTopBar.begin(), pictures::kTopBar.end());
    list.insert(list.end(),
                {kBackdrop.morning, kBackdrop.afternoon, kBackdrop.night, kRack, kShopkeeper,
                 kGridPanel, kFrame, kSelectionFrame, "Clothes_Scene/clothes_btn_left.png",
                 "Clothes_Scene/clothes_btn_left_1.png", "Clothes_Scene/clothes_btn_right.png",
                 "Clothes_Scene/clothes_btn_right_1.png", "Load_Scene/common_btn3_0.png",
                 "Load_Scene/common_btn2_1.png", kSpeechBubble, "Clothes_Scene/cloth_img_wrong.png",
                 "Clothes_Scene/cloth_bg_defeat_short.png", "Clothes_Scene/cloth_bg_success.png"});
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
    text::Style greeting = text::plain(text::kRoundedFont, kGreetingSize);
    greeting.color = kGrey;
    greeting.lineWidth = kGreetingWidth;
    const Row screen[] = {
        {.source = kBackdrop.at(currentSlot(saveData).hour()),
         .place = {0, visibleSize.height - kBackdropDrop},
         .pivot = layout::kTopLeft,
         .z = 1},
        {.source = kRack, .place = {349, 1010}, .pivot = layout::kLowerLeft, .z = 3},
        {.source = kShopkeeper, .place = {1028, 1082}, .pivot = layout::kLowerLeft, .z = 4},
        {.source = kGridPanel, .place = {visibleSize.width / 2, 425}, .z = 2},
        {.kind = layout::Kind::Label,
         .source = kGreeting,
         .place = kGreetingAt,
         .pivot = layout::kTopLeft,
         .z = 5,
         .style = greeting},
        {.source = kSelectionFrame, .place = {-visibleSize.width, -visibleSize.height}, .z = 4},
        {.source = kSpeechBubble, .place = kBubbleAt, .pivot = layout::kLowerLeft, .z = 2},
        {.kind = layout::Kind::Label,
         .place = kPageLabelAt,
         .z = 2,
         .style = text::plain(text::kRoundedFont, kPageSize)},
    };
    const layout::Placed placed = layout::build(*this, screen);
    greeting_ = placed.label(4);
    selection_ = placed.picture(5);
    speechBubble_ = placed.picture(6);
    pageLabel_ = placed.label(7);

    std::vector<Row> buttons{{.kind = layout::Kind::Menu, .z = 3}};
    for (Row& row : money_shop::buttonRows<ClothesScene>(kArrowsY)) buttons.push_back(row);
    buyButton_ = layout::build(*this, buttons).button(1 + money_shop::kBuyRow);
    buyButton_->setEnabled(false);

    shop_.emplace(*this, std::vector{catalogue::Category::Clothes}, kLook);
    shop_->grid().frameCells(*this, kFrame, kFrameZ);
    for (const engine::Value& id :
         catalogue::ownedIds(saveData.currentSlot(), catalogue::Category::Clothes)) {
        engine::log("拥有衣服id%s", id.asString().c_str());
    }
    shop_->list(saveData);
    for (std::size_t position : shop_->positions(kOutfits)) {
        engine::log("衣柜衣服 %zu", position);
    }
    shop_->grid().showPage(kOutfits, 0);
    shop_->listen([this](int, std::size_t index) { selectIcon(index); });
    zzz = static_cast<int>(shop_->count(kOutfits));
    engine::log("%d  zzz", zzz);
    pageInt = 0;
    pageLabel_->setText(shop_->grid().pageText(kOutfits, 0));
}

void ClothesScene::setInfo() {
    buyButton_->setEnabled(false);
    pageLabel_->setText(shop_->grid().pageText(kOutfits, pageInt));
    shop_->grid().showPage(kOutfits, pageInt);
    for (engine::Node* node :
         {static_cast<engine::Node*>(selection_), static_cast<engine::Node*>(speechBubble_),
          static_cast<engine::Node*>(greeting_)}) {
        node->setPosition(parking::kNear);
    }
    shop_->hideDetails();
}

void ClothesScene::leftItem(engine::MenuItem*) {
    if (pageInt == 0) return;
    --pageInt;
    setInfo();
}

void ClothesScene::rightItem(engine::MenuItem*) {
    if (pageInt == shop_->grid().lastPage(kOutfits)) return;
    ++pageInt;
    setInfo();
}

void ClothesScene::selectIcon(std::size_t index) {
    engine::log("点击%zu", index);
    greeting_->setPosition(kGreetingAway);
    selectClo = static_cast<int>(index);
    if (engine::Node* icon = shop_->grid().icon(kOutfits, index)) {
        selection_->setPosition(icon->position());
    }
    buyButton_->setEnabled(true);
    speechBubble_->setPosition(kBubbleAt);
    nowPrice = shop_->showDetails(saveData, kOutfits, index);
}

void ClothesScene::goBuy(engine::MenuItem*) {
    engine::log("购买第%d 件 ", selectClo);
    const auto outcome =
        shop_->buy(saveData, kOutfits, static_cast<std::size_t>(selectClo), nowPrice, topBar_);
    if (outcome != MoneyShop::Outcome::Bought) return;
    pageInt = 0;
    --zzz;
    setInfo();
}

void ClothesScene::goBack(engine::MenuItem*) {
    leaveThroughCover(scene_change::kShortCoverFade, SceneId::Egress,
                      scene_change::Textures::Release);
}
