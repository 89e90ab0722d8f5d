/*
 * Sells catalogue items for money on behalf of a shop screen. The constructor builds the parked
 * details and the two toasts; list then fills the grid and, in step with it, a record of the
 * catalogue position behind each icon. Call listen after list, since it reaches the icons listed
 * by then. From there a group and an index name an item: showDetails turns them into texts and a
 * price, and buy takes that price, charges the slot, saves and drops the item from both records.
 * buildCounter stands apart and sets up the scenery around the grid.
 */
#include "scenes/city/MoneyShop.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "save/SaveStore.h"
#include "save/ShopRules.h"
#include "save/SlotView.h"
#include "ui/DesignCanvas.h"
#include "ui/Parking.h"
#include "ui/RoomTopLayer.h"
#include "ui/TextStyle.h"
#include "ui/ToastLooks.h"

namespace {

using Row = layout::Row<MoneyShop>;

// Drawn over the list price, one layer above the labels, to cross it out.
constexpr const char* kStrike = "Clothes_Scene/cloth_img_wrong.png";
// The success message stands on the picture named "defeat", the failure message on "success".
constexpr const char* kSuccessPanel = "Clothes_Scene/cloth_bg_defeat_short.png";
constexpr const char* kFailurePanel = "Clothes_Scene/cloth_bg_success.png";
constexpr const char* kBought = "购买成功！";

constexpr engine::Point kNameAt{480, 1937};
constexpr engine::Point kNowPriceAt{740, 1872};
constexpr engine::Point kDescriptionAt{435, 1851};
constexpr float kNameSize = 44;
constexpr float kPriceSize = 32;
constexpr float kDescriptionSize = 44;
constexpr float kDescriptionWidth = 500;
constexpr engine::Colour kBrown{127, 64, 33, 255};
constexpr engine::Colour kRed{177, 5, 5, 255};
constexpr engine::Colour kGrey{108, 106, 106, 255};
constexpr int kBubbleZ = 2;
constexpr int kDetailZ = 3;
constexpr int kStrikeZ = 4;

constexpr float kToastSize = 50;
constexpr engine::Colour kSuccessColour{255, 198, 0, 255};
constexpr engine::Colour kFailureColour{164, 151, 94, 255};
constexpr engine::Colour kToastGlow{47, 190, 190, 180};
constexpr int kToastZ = 4;
constexpr int kToastLabelZ = 5;
// Far below the canvas, so a toast that is not running stays out of sight.
constexpr float kToastParkedBelow = -8724;

text::Style detailStyle(float size, engine::Colour colour) {
    text::Style style = text::plain(text::kRoundedFont, size);
    style.color = colour;
    return style;
}

// Both toasts differ only in panel and text colour. Without effects the label keeps the plain
// style, with neither glow nor outline set here.
Toast makeToast(engine::Node& scene, const char* panel, engine::Colour colour, bool effects) {
    text::Style style = detailStyle(kToastSize, colour);
    if (effects) {
        style.glow = kToastGlow;
        style.outline = text::Outline{};
    }
    Toast::Look look{.panelPicture = panel, .text = style, .z = kToastZ, .labelZ = kToastLabelZ};
    look.parkedAt = {canvas::kMiddleX + parking::kShift, kToastParkedBelow};
    return Toast(scene, look);
}

}  // namespace

// The grid and the position lists are sized from the member categories_, not from the parameter,
// which has been moved from by then. This relies on categories_ being declared before them in the
// class.
MoneyShop::MoneyShop(engine::Node& scene, std::vector<catalogue::Category> categories,
                     const Look& look)
    : scene_(&scene),
      categories_(std::move(categories)),
      look_(look),
      grid_(kGrid, static_cast<int>(categories_.size())),
      positions_(categories_.size()) {
    // The order of these rows is a contract with the lookups below, which fetch each label by its
    // row number.
    std::vector<Row> rows;
    if (look.bubbleBehindDetails) {
        rows.push_back({.source = money_shop::kSpeechBubble,
                        .place = money_shop::kBubbleAt,
                        .pivot = layout::kLowerLeft,
                        .z = kBubbleZ});
    }
    rows.push_back({.kind = layout::Kind::Label,
                    .place = kNameAt,
                    .pivot = layout::kLowerLeft,
                    .z = kDetailZ,
                    .style = detailStyle(kNameSize, kBrown)});
    rows.push_back({.kind = layout::Kind::Label,
                    .place = look.listPriceAt,
                    .z = kDetailZ,
                    .style = detailStyle(kPriceSize, kBrown)});
    rows.push_back({.source = kStrike, .place = look.strikeAt, .z = kStrikeZ});
    rows.push_back({.kind = layout::Kind::Label,
                    .place = kNowPriceAt,
                    .pivot = layout::kLowerLeft,
                    .z = kDetailZ,
                    .style = detailStyle(kPriceSize, kRed)});
    text::Style description = detailStyle(kDescriptionSize, kGrey);
    description.lineWidth = kDescriptionWidth;
    rows.push_back({.kind = layout::Kind::Label,
                    .place = kDescriptionAt,
                    .pivot = layout::kTopLeft,
                    .z = kDetailZ,
                    .style = description});
    // Each row gets its own parking place, shifted from where it is shown, and starts there. The
    // details stay hidden until showDetails is called, and a park without a place sends them back
    // here.
    for (Row& row : rows) {
        row.parked = layout::parkAt(parking::shifted(row.place));
        row.startsParked = true;
    }
    details_ = layout::buildInto(scene, *this, rows);
    // Row numbers count pictures too. With the extra bubble in row 0 the name is row 1, the list
    // price 2, the strike 3, the price now 4 and the description 5; without it each is one less.
    // The strike is skipped because its picture never changes.
    const std::size_t first = look.bubbleBehindDetails ? 1 : 0;
    name_ = details_.label(first);
    listPrice_ = details_.label(first + 1);
    nowPrice_ = details_.label(first + 3);
    description_ = details_.label(first + 4);

    success_ = makeToast(scene, kSuccessPanel, kSuccessColour, look.toastEffects);
    failure_ = makeToast(scene, kFailurePanel, kFailureColour, look.toastEffects);
}

// Throws for a group outside the categories, through at().
catalogue::Category MoneyShop::categoryOf(int group) const {
    return categories_.at(static_cast<std::size_t>(group));
}

// Appends without clearing what is already listed, so a second call would list the items again.
void MoneyShop::list(const SaveStore& save) {
    const engine::Value& slot = save.currentSlot();
    if (slot.isNone()) {
        engine::log("no current slot: nothing on sale");
        return;
    }
    for (int group = 0; group < static_cast<int>(categories_.size()); ++group) {
        const catalogue::Category category = categoryOf(group);
        const catalogue::Catalogue items = catalogue::Catalogue::of(save.root(), slot, category);
        const engine::ValueList owned = catalogue::ownedIds(slot, category);
        // Skipped items leave gaps between index and catalogue position. If positions 0, 2 and 5
        // are on sale, the group holds {0, 2, 5}, and index 1 means catalogue position 2. Icon and
        // position are appended together so that one index fits both.
        for (std::size_t position = 0; position < items.size(); ++position) {
            const auto item = items.find(static_cast<long long>(position));
            if (!item || !shop::isSoldForMoney(*item, owned)) continue;
            auto* icon = scene_->add(engine::Sprite::create(item->icon()), kIconZ);
            grid_.append(group, icon);
            positions_[static_cast<std::size_t>(group)].push_back(position);
        }
    }
}

void MoneyShop::listen(PagedIconGrid::Picked picked) {
    grid_.listen(std::move(picked));
}

// Looks the item up afresh through its catalogue position. An index past the end of the group
// gives none, while a bad group throws.
std::optional<catalogue::ItemRecord> MoneyShop::itemAt(const SaveStore& save, int group,
                                                       std::size_t index) const {
    const auto& positions = positions_.at(static_cast<std::size_t>(group));
    if (index >= positions.size()) return std::nullopt;
    return catalogue::Catalogue::of(save.root(), save.currentSlot(), categoryOf(group))
        .find(static_cast<long long>(positions[index]));
}

// Returns 0 and leaves the labels and their places untouched when there is no such item. The
// caller keeps the returned price and hands it to buy.
int MoneyShop::showDetails(const SaveStore& save, int group, std::size_t index) {
    const auto item = itemAt(save, group, index);
    if (!item) return 0;
    const int price = shop::priceNow(*item, save.currentSlot());
    name_->setText(item->name());
    listPrice_->setText("原价：" + item->priceText());
    nowPrice_->setText("现价：" + std::to_string(price));
    description_->setText(item->text());
    details_.show();
    return price;
}

void MoneyShop::hideDetails(std::optional<engine::Point> place) {
    if (place) {
        details_.park(*place);
    } else {
        details_.park();
    }
}

// The price is taken as given and not worked out again here, so it must be the one showDetails
// returned for this same item. A missing item or slot also answers TooDear, but without a toast.
MoneyShop::Outcome MoneyShop::buy(SaveStore& save, int group, std::size_t index, int price,
                                  RoomTopLayer* topBar) {
    const auto item = itemAt(save, group, index);
    engine::Value* slot = save.editCurrentSlot();
    if (!item || slot == nullptr) return Outcome::TooDear;
    const engine::Point toastAt{canvas::kMiddleX, Toast::kUsualHeight};
    // Taken before shop::buy touches the slot, so that a failed save has the earlier state to go
    // back to.
    engine::Value before = save.root();
    if (!shop::buy(*slot, *item, categoryOf(group), price)) {
        failure_.show(toast_looks::kNotBoughtText, toastAt);
        return Outcome::TooDear;
    }
    if (!shop::saveOrUndo(save, std::move(before))) {
        failure_.show(toast_looks::kNotBoughtText, toastAt);
        return Outcome::NotSaved;
    }
    // The top bar is optional. The money is read from the save again, so the bar shows the balance
    // after the purchase.
    if (topBar != nullptr && topBar->moneyLabel != nullptr) {
        topBar->show(topBar->moneyLabel, currentSlot(save).moneyText());
    }
    // The icon is fetched before the erase, because afterwards the same index names the next item.
    // Grid and positions must lose the same index: {0, 2, 5} without index 1 becomes {0, 5}, and
    // index 1 now means position 5. Any index the caller still holds has to be chosen anew.
    engine::Node* icon = grid_.icon(group, index);
    grid_.erase(group, index);
    auto& positions = positions_[static_cast<std::size_t>(group)];
    positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(index));
    if (icon != nullptr) icon->removeFromParent();
    success_.show(kBought, toastAt);
    return Outcome::Bought;
}

namespace money_shop {

namespace {

constexpr const char* kGreeting = "欢迎光临，请问有什么可以帮您？";
// Same place and width as the item description, so the greeting and a description fill the same
// spot in the bubble. Move them together.
constexpr engine::Point kGreetingAt{435, 1851};
constexpr float kGreetingWidth = 500;
constexpr float kBackdropDrop = 337;
constexpr engine::Point kPageLabelAt{1167, 776.5f};
constexpr float kPageSize = 42;
constexpr float kGridPanelY = 425;

}  // namespace

// None of these rows is a button, so the scene itself can serve as the host and any shop can call
// this.
Counter buildCounter(engine::Node& scene, const CounterLook& look, int hour) {
    const engine::Size visible = engine::Director::instance().visibleSize();
    text::Style greeting = detailStyle(kDescriptionSize, kGrey);
    greeting.lineWidth = kGreetingWidth;
    // The numbers used after the build are places in this list: 1 the bubble, 2 the greeting, 6
    // the selection frame, 7 the page label. A row added in between shifts them. The backdrop
    // hangs from its top edge 337 below the top of the visible area, and the frame starts a full
    // screen off to the lower left.
    const layout::Row<engine::Node> rows[] = {
        {.source = look.backdrop.at(hour),
         .place = {0, visible.height - kBackdropDrop},
         .pivot = layout::kTopLeft,
         .z = 1},
        {.source = kSpeechBubble, .place = kBubbleAt, .pivot = layout::kLowerLeft, .z = 2},
        {.kind = layout::Kind::Label,
         .source = kGreeting,
         .place = kGreetingAt,
         .pivot = layout::kTopLeft,
         .z = look.greetingZ,
         .style = greeting},
        {.source = look.fixture,
         .place = look.fixtureAt,
         .pivot = layout::kLowerLeft,
         .z = look.fixtureZ},
        {.source = kShopkeeper,
         .place = {1028, 1082},
         .pivot = layout::kLowerLeft,
         .z = look.shopkeeperZ},
        {.source = kGridPanel, .place = {visible.width / 2, kGridPanelY}, .z = 2},
        {.source = kSelectionFrame, .place = {-visible.width, -visible.height}, .z = 4},
        {.kind = layout::Kind::Label,
         .place = kPageLabelAt,
         .z = 2,
         .style = text::plain(text::kRoundedFont, kPageSize)},
    };
    const layout::Placed placed = layout::buildInto(scene, scene, rows);
    return {.speechBubble = placed.picture(1),
            .greeting = placed.label(2),
            .selection = placed.picture(6),
            .pageLabel = placed.label(7)};
}

}  // namespace money_shop
