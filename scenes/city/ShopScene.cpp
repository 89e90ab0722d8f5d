/*
 * Runs the shop where entries are unlocked for gems and gems are granted for an advertisement.
 * setup reads the balance, builds the screen, lists the entries and shows the first tab; after
 * that the tab, page and tap handlers change selectItem, pageInt and selectClo and redraw from
 * them. An entry is one index shared by three grids and a list of catalogue positions, so these
 * are filled and erased together. unlock and showAD change the save first and take the new balance
 * into num only once it has been written.
 */
#include "scenes/city/ShopScene.h"

#include "engine/base/Log.h"
#include "engine/base/Saturating.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/host/HostBridge.h"
#include "engine/ui/Menu.h"
#include "save/Catalogue.h"
#include "save/Keys.h"
#include "save/ShopRules.h"
#include "ui/DesignCanvas.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"
#include "ui/ToastLooks.h"

namespace {

using Row = layout::Row<ShopScene>;
using catalogue::Category;

// Indexes of the three grids. An entry has an icon, a price backdrop and a price label, one in
// each grid at the same index, and they move and disappear together. Only the icons listen for
// taps.
enum Piece : std::size_t { kIcon, kBackdrop, kPrice };

// One button of the left column, its caption picture and the category it lists.
struct Tab {
    void (ShopScene::*handler)(engine::MenuItem*);
    const char* caption;
    float y;
    float captionY;
    // Tabs 5 and 6 list nothing.
    std::optional<Category> category;
};
// The order is the tab number used everywhere: handler, button, grid group and position list. Each
// handler passes its own row number to showTab, so moving a row means changing the handler as
// well.
const Tab kTabs[ShopScene::kTabCount] = {
    {&ShopScene::cloItem, "Shop_Scene/shop_options1.png", 2144, 2173, Category::Clothes},
    {&ShopScene::keyItem, "Shop_Scene/shop_options4.png", 1969, 1998, Category::Keyboard},
    {&ShopScene::ligItem, "Shop_Scene/shop_options3.png", 1794, 1823, Category::Camera},
    {&ShopScene::micItem, "Shop_Scene/shop_options2.png", 1619, 1648, Category::Mike},
    {&ShopScene::comItem, "Shop_Scene/shop_options5.png", 1445, 1475, Category::Computer},
    {&ShopScene::furItem, "Shop_Scene/shop_options6.png", 1270, 1300, std::nullopt},
    {&ShopScene::figItem, "Shop_Scene/shop_options7.png", 1095, 1125, std::nullopt},
};
// Tabs 0 to 4 have a category. The filled tabs must stay first in the table, because isFilled
// compares the number only and the category is then dereferenced without another check.
constexpr int kFilledTabs = 5;

constexpr const char* kAdvertButton = "Shop_Scene/img_shop_getdiamond.png";
constexpr const char* kTab = "Shop_Scene/shop_options_0.png";
constexpr const char* kTabSelected = "Shop_Scene/shop_options_1.png";
constexpr const char* kCell = "Shop_Scene/shop_bg_choose_0.png";
constexpr const char* kSelectionFrame = "Shop_Scene/shop_bg_choose_1.png";
constexpr const char* kPriceBackdrop = "Shop_Scene/shop_bg_money.png";
constexpr const char* kSuccessPanel = "Company_Scene/company_bg_success_short.png";
constexpr const char* kFailurePanel = "Company_Scene/company_bg_defeat.png";
constexpr const char* kShowAd = "showAd";
// A second tap on "解锁" while the success toast runs is taken for the same tap.
constexpr float kUnlockRearm = Toast::kFadeIn + Toast::kHold + Toast::kFadeOut;
constexpr const char* kUnlockRearmTimer = "unlockRearm";
constexpr const char* kNoArgumentsNoResult = "()V";

constexpr float kTabX = 11;
constexpr float kCaptionX = 19;
// From an icon's position to that of the selection frame. An icon at (352, 1927) puts the frame at
// (335, 1859), the corner of the first cell.
constexpr engine::Point kFrameFromIcon{-17, -68};
// Lower left corner of the first cell; the step goes right by x and down by y.
constexpr engine::Point kCellOrigin{335, 1859};
constexpr engine::Point kCellStep{269, 376};
// In the order of the bonus numbers: 0 to 2 in the upper row, 3 to 5 in the lower.
constexpr engine::Point kBonusPlaces[6] = {{500, 573}, {740, 573}, {988, 573},
                                           {500, 490}, {740, 490}, {988, 490}};
constexpr engine::Colour kCaptionGlow{176, 2, 220, 200};
constexpr float kCaptionSize = 65;
constexpr float kGemSize = 40;
constexpr float kPageSize = 42;
constexpr float kNameSize = 60;
constexpr float kTextSize = 46;
constexpr float kTextWidth = 700;
constexpr float kBonusSize = 40;
constexpr float kPriceSize = 40;
constexpr engine::Colour kNameOutline{31, 34, 33, 150};
constexpr float kToastSize = 50;
constexpr engine::Colour kToastOutline{4, 19, 54, 255};
constexpr int kToastOutlineWidth = 1;
constexpr engine::Colour kSuccessColour{88, 190, 255, 255};
constexpr engine::Colour kFailureColour{131, 144, 143, 255};
constexpr float kToastParkedBelow = -8724;
constexpr int kIconZ = 5;
constexpr int kBackdropZ = 6;
constexpr int kPriceZ = 7;

text::Style plain(float size) {
    return text::plain(text::kRoundedFont, size);
}

text::Style caption() {
    text::Style style = plain(kCaptionSize);
    style.glow = kCaptionGlow;
    return style;
}

Toast::Look toastLook(const char* panel, engine::Colour colour) {
    text::Style style = plain(kToastSize);
    style.color = colour;
    style.outline = text::Outline{kToastOutline, kToastOutlineWidth};
    return {.panelPicture = panel,
            .text = style,
            .z = 4,
            .parkedAt = {canvas::kMiddleX + parking::kShift, kToastParkedBelow},
            .labelZ = 5};
}

// Guards every use of a tab's category and position list, since the last two tabs have no
// category.
bool isFilled(int tab) {
    return tab >= 0 && tab < kFilledTabs;
}

}  // namespace

// Leaves addNum at 0, which keeps the advertisement button idle until setup sets it to 1.
void ShopScene::resetStatics() {
    Framed::resetStatics();
    selectItem = pageInt = zzz = selectClo = 0;
    num = 0;
    addNum.store(0);
}

// Makes the advertisement button work again: showAD clears this flag on a tap, and while the
// screen stays open nothing else here sets it.
void ShopScene::onBatteryStatus() {
    addNum.store(1);
    engine::log("aaa");
}

// The fixed pictures of the screen, with the tab captions numbered from 1. The entries' icons are
// not among them, as their names come from the catalogue in listEntries.
std::vector<std::string> ShopScene::pictureList() const {
    std::vector<std::string> list{pictures::kTitleBackground,
                                  pictures::kBlack,
                                  "Shop_Scene/shop_bg111.png",
                                  "Shop_Scene/shop_img_prompt.png",
                                  kAdvertButton,
                                  kTab,
                                  kTabSelected};
    for (int n = 1; n <= kTabCount; ++n) {
        list.push_back("Shop_Scene/shop_options" + std::to_string(n) + ".png");
    }
    list.insert(list.end(), {"WareHouse_Scene/warehouse_btn_left.png",
                             "WareHouse_Scene/warehouse_btn_right.png", pictures::kNarrowButton,
                             pictures::kWideButton, kCell, kSelectionFrame, kPriceBackdrop,
                             kSuccessPanel, kFailurePanel});
    return list;
}

void ShopScene::setup() {
    stopTouchesWhileLeaving();
    addNum.store(1);
    // Read before buildScreen, which ends by writing num into the balance label.
    num = saveData[keys::kGem].asInt64();
    engine::log("qqq = %lld", num);
    buildScreen();
    // These are statics and keep the values of an earlier visit, so each visit starts again on the
    // first page of tab 0, whose button buildScreen has already highlighted.
    selectClo = selectItem = pageInt = 0;
    // The grids must be filled before a page can be shown, counted or listened to.
    listEntries();
    for (PagedIconGrid& grid : grids_) grid.showPage(0, 0);
    zzz = static_cast<int>(entries(0));
    pageLabel_->setText(grids_[kIcon].pageText(0, 0));
    if (zzz > 0) {
        showEntry(0, 0);
    } else {
        clearDetails();
    }
    grids_[kIcon].listen([this](int tab, std::size_t index) { pick(tab, index); });
    success_ = Toast(*this, toastLook(kSuccessPanel, kSuccessColour));
    failure_ = Toast(*this, toastLook(kFailurePanel, kFailureColour));
    unlockArmed_ = true;
}

// Collects all rows in one list, builds them in one go and then picks out the nodes that change
// later by row number. Order decides both these numbers and what covers what at equal depth.
void ShopScene::buildScreen() {
    text::Style name = plain(kNameSize);
    name.outline = text::Outline{kNameOutline};
    text::Style description = plain(kTextSize);
    description.lineWidth = kTextWidth;
    std::vector<Row> rows{
        {.source = pictures::kTitleBackground, .pivot = layout::kLowerLeft},
        {.source = pictures::kBlack, .pivot = layout::kLowerLeft, .z = 1, .opacity = 153},
        {.source = "Shop_Scene/shop_bg111.png",
         .place = {canvas::kMiddleX, 399},
         .pivot = layout::kBottomMiddle,
         .z = 2},
        {.source = "Shop_Scene/shop_img_prompt.png",
         .place = {7, 759},
         .pivot = layout::kLowerLeft,
         .z = 2},
        {.kind = layout::Kind::Label, .place = {731, 1022.5f}, .z = 3, .style = plain(kPageSize)},
        {.kind = layout::Kind::Label, .place = {729.5f, 902}, .z = 3, .style = name},
        {.kind = layout::Kind::Label,
         .place = {388, 838},
         .pivot = layout::kTopLeft,
         .z = 3,
         .style = description},
        {.kind = layout::Kind::Menu, .z = 3},
        {.kind = layout::Kind::Button,
         .source = kAdvertButton,
         .place = {647, 2523},
         .pivot = layout::kLowerLeft,
         .onTap = &ShopScene::showAD},
    };
    // Row numbers in the list above: the page label is the fifth row, hence 4, and the tab buttons
    // start right after the advertisement button in row 8. A row inserted before them means new
    // numbers here.
    constexpr std::size_t kPage = 4, kName = 5, kText = 6, kFirstTab = 9;
    for (const Tab& tab : kTabs) {
        rows.push_back({.kind = layout::Kind::Button,
                        .source = kTab,
                        .place = {kTabX, tab.y},
                        .pivot = layout::kLowerLeft,
                        .onTap = tab.handler,
                        .pressed = kTabSelected});
    }
    const Row buttons[] = {
        {.kind = layout::Kind::Button,
         .source = "WareHouse_Scene/warehouse_btn_left.png",
         .place = {450, 978},
         .pivot = layout::kLowerLeft,
         .onTap = &ShopScene::left},
        {.kind = layout::Kind::Button,
         .source = "WareHouse_Scene/warehouse_btn_right.png",
         .place = {920, 978},
         .pivot = layout::kLowerLeft,
         .onTap = &ShopScene::right},
        {.kind = layout::Kind::Button,
         .source = pictures::kNarrowButton,
         .place = {184, 109},
         .pivot = layout::kLowerLeft,
         .onTap = &ShopScene::back},
        {.kind = layout::Kind::Button,
         .source = pictures::kWideButton,
         .place = {692, 109},
         .pivot = layout::kLowerLeft,
         .onTap = &ShopScene::unlock},
        {.kind = layout::Kind::Label,
         .source = "返  回",
         .place = {367, 185.5f},
         .z = 4,
         .style = caption()},
        {.kind = layout::Kind::Label,
         .source = "解  锁",
         .place = {875, 185.5f},
         .z = 4,
         .style = caption()},
    };
    rows.insert(rows.end(), std::begin(buttons), std::end(buttons));
    for (const Tab& tab : kTabs) {
        rows.push_back({.source = tab.caption,
                        .place = {kCaptionX, tab.captionY},
                        .pivot = layout::kLowerLeft,
                        .z = 4});
    }
    // Three columns, filled left to right and then downwards. Cell 5 is column 2 of row 1, at x =
    // 335 + 2 * 269 = 873 and y = 1859 - 376 = 1483.
    for (int n = 0; n < 9; ++n) {
        rows.push_back({.source = kCell,
                        .place = {kCellOrigin.x + kCellStep.x * static_cast<float>(n % 3),
                                  kCellOrigin.y - kCellStep.y * static_cast<float>(n / 3)},
                        .pivot = layout::kLowerLeft,
                        .z = 3});
    }
    rows.push_back(
        {.source = kSelectionFrame, .place = kCellOrigin, .pivot = layout::kLowerLeft, .z = 4});
    for (engine::Point place : kBonusPlaces) {
        rows.push_back({.kind = layout::Kind::Label,
                        .place = place,
                        .pivot = layout::kLowerLeft,
                        .z = 3,
                        .style = plain(kBonusSize)});
    }
    // The balance reaches down over the first row of cells, which share its depth: it comes last.
    rows.push_back(
        {.kind = layout::Kind::Label, .place = {775, 2235.5f}, .z = 3, .style = plain(kGemSize)});
    const layout::Placed placed = layout::build(*this, rows);
    gemLabel_ = placed.label(rows.size() - 1);
    pageLabel_ = placed.label(kPage);
    nameLabel_ = placed.label(kName);
    textLabel_ = placed.label(kText);
    for (std::size_t i = 0; i < std::size(kTabs); ++i)
        tabs_.push_back(placed.button(kFirstTab + i));
    tabs_[0]->selected();
    // Counted from the end: the balance is last, the six bonus labels stand before it and the
    // selection frame before them. With 46 rows the bonuses start at 46 - 1 - 6 = 39 and the frame
    // is row 38. Anything added after the frame shifts this sum.
    const std::size_t firstBonus = rows.size() - 1 - std::size(kBonusPlaces);
    selection_ = placed.picture(firstBonus - 1);
    for (std::size_t k = 0; k < bonusLabels_.size(); ++k) {
        bonusLabels_[k] = placed.label(firstBonus + k);
    }
    showBalance();
}

// Every entry whose lock is not 0, owned or not, in catalogue order. Outfits need a slot whose id
// names a character.
void ShopScene::listEntries() {
    const engine::Value& slot = saveData.currentSlot();
    for (int tab = 0; tab < kFilledTabs; ++tab) {
        const Category category = *kTabs[tab].category;
        // Only outfits depend on the slot here, so the other tabs are still listed without one.
        if (category == Category::Clothes && slot.isNone()) {
            engine::log("no current slot: no outfits listed");
            continue;
        }
        const auto items = catalogue::Catalogue::of(saveData.root(), slot, category);
        for (std::size_t position = 0; position < items.size(); ++position) {
            const auto item = items.find(static_cast<long long>(position));
            // Entries passed over make index and catalogue position differ. If positions 0, 3 and
            // 4 are offered, index 1 stands for position 3, which is why the position is stored
            // below.
            if (!item || !shop::isOfferedForGems(*item)) continue;
            engine::log("衣柜衣服 %zu", position);
            auto icon = engine::Sprite::create(item->icon());
            icon->setPivot(layout::kLowerLeft);
            auto backdrop = engine::Sprite::create(kPriceBackdrop);
            backdrop->setPivot(layout::kLowerLeft);
            // All three pieces and the position are appended in the same pass, which keeps one
            // index valid for the four lists.
            grids_[kIcon].append(tab, add(std::move(icon), kIconZ));
            grids_[kBackdrop].append(tab, add(std::move(backdrop), kBackdropZ));
            grids_[kPrice].append(
                tab, add(text::makeLabel(item->gemText(), plain(kPriceSize)), kPriceZ));
            positions_[static_cast<std::size_t>(tab)].push_back(position);
        }
    }
}

// An unfilled tab counts as empty without its position list being touched, so the callers need no
// check of their own.
std::size_t ShopScene::entries(int tab) const {
    return isFilled(tab) ? positions_[static_cast<std::size_t>(tab)].size() : 0;
}

bool ShopScene::hasShownEntries() const {
    return entries(selectItem) > 0;
}

// Shows num, not the stored value, so num has to be updated first.
void ShopScene::showBalance() {
    gemLabel_->setText(std::to_string(num));
}

// Used for an empty tab or an index past its end: the frame goes off screen and all texts are
// emptied.
void ShopScene::clearDetails() {
    selection_->setPosition(parking::kNear);
    nameLabel_->setText("");
    textLabel_->setText("");
    for (engine::Label* bonus : bonusLabels_) bonus->setText("");
}

// The details of entry `index` of the shown tab, the frame at its icon (off screen while the icon
// waits on another page).
void ShopScene::showEntry(int tab, std::size_t index) {
    // Needs a filled tab, because the category is dereferenced below. setInfo and setDetails make
    // sure of it by asking for entries first, and only icons of filled tabs can be tapped.
    const auto& positions = positions_.at(static_cast<std::size_t>(tab));
    if (index >= positions.size()) {
        clearDetails();
        return;
    }
    const engine::Node* icon = grids_[kIcon].icon(tab, index);
    if (icon != nullptr) selection_->setPosition(icon->position() + kFrameFromIcon);
    const auto item =
        catalogue::Catalogue::of(saveData.root(), saveData.currentSlot(), *kTabs[tab].category)
            .find(static_cast<long long>(positions[index]));
    if (!item) return;
    nameLabel_->setText(item->name());
    textLabel_->setText(item->text());
    for (std::size_t k = 0; k < bonusLabels_.size(); ++k) {
        bonusLabels_[k]->setText(std::to_string(item->bonus(static_cast<int>(k))));
    }
}

// Redraws everything that depends on selectItem and pageInt, which the caller sets beforehand. The
// details go to the tab's first entry, not the first of the page; callers that keep another choice
// follow up with setDetails.
void ShopScene::setInfo() {
    zzz = static_cast<int>(entries(selectItem));
    pageLabel_->setText(grids_[kIcon].pageText(selectItem, pageInt));
    // Must come before showEntry, which places the frame by the icon's position on the new page.
    for (PagedIconGrid& grid : grids_) grid.showPage(selectItem, pageInt);
    if (zzz == 0) {
        clearDetails();
    } else {
        showEntry(selectItem, 0);
    }
}

// Puts the details back on the chosen entry selectClo after setInfo has shown entry 0.
void ShopScene::setDetails() {
    if (!hasShownEntries()) {
        clearDetails();
        return;
    }
    showEntry(selectItem, static_cast<std::size_t>(selectClo));
}

// Opens a tab on its first page with its first entry chosen. It works for the two empty tabs too,
// where setInfo clears the details.
void ShopScene::showTab(int tab) {
    selectItem = tab;
    selectClo = 0;
    // The buttons' pressed look doubles as the mark of the open tab, so every other one has to be
    // released explicitly.
    for (int i = 0; i < kTabCount; ++i) {
        if (i == tab) {
            tabs_[static_cast<std::size_t>(i)]->selected();
        } else {
            tabs_[static_cast<std::size_t>(i)]->unselected();
        }
    }
    // Clears away the pieces of the tab just left; setInfo then lays out a page of the new tab
    // only.
    for (PagedIconGrid& grid : grids_) grid.parkAllBut(tab);
    pageInt = 0;
    unlockArmed_ = true;
    setInfo();
}

void ShopScene::cloItem(engine::MenuItem*) {
    showTab(0);
}
void ShopScene::keyItem(engine::MenuItem*) {
    showTab(1);
}
void ShopScene::ligItem(engine::MenuItem*) {
    showTab(2);
}
void ShopScene::micItem(engine::MenuItem*) {
    showTab(3);
}
void ShopScene::comItem(engine::MenuItem*) {
    showTab(4);
}
void ShopScene::furItem(engine::MenuItem*) {
    showTab(5);
}
void ShopScene::figItem(engine::MenuItem*) {
    showTab(6);
}

// Stops at the first page instead of wrapping round. Paging leaves selectClo alone, so the details
// and the unlock button still belong to the entry chosen before.
void ShopScene::left(engine::MenuItem*) {
    // Also keeps pageInt from going below 0.
    if (pageInt == 0) return;
    --pageInt;
    setInfo();
    setDetails();
}

// The mirror of left, stopping at the last page of the shown tab.
void ShopScene::right(engine::MenuItem*) {
    if (pageInt == grids_[kIcon].lastPage(selectItem)) return;
    ++pageInt;
    setInfo();
    setDetails();
}

// The index counts through the whole tab, not the page, so it can be stored as it is. Choosing an
// entry also ends the wait after an unlock, since the next tap on the button is then clearly a new
// one.
void ShopScene::pick(int tab, std::size_t index) {
    engine::log("点击%d", selectClo);
    selectClo = static_cast<int>(index);
    unlockArmed_ = true;
    showEntry(tab, index);
}

// Takes one entry out of all grids and the position list. Later entries move down by one:
// positions {0, 3, 4} without index 1 become {0, 4}.
void ShopScene::removeEntry(int tab, std::size_t index) {
    for (PagedIconGrid& grid : grids_) {
        // Fetched before the erase, after which this index would give the next entry's piece.
        if (engine::Node* piece = grid.icon(tab, index)) piece->removeFromParent();
        grid.erase(tab, index);
    }
    auto& positions = positions_[static_cast<std::size_t>(tab)];
    positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(index));
}

// Charges the gems and unlocks the chosen entry as one change to the save: both are made in
// memory, written together and taken back together on failure. The screen is updated only after
// the write.
void ShopScene::unlock(engine::MenuItem*) {
    if (!isFilled(selectItem) || !hasShownEntries()) return;
    if (!unlockArmed_) {
        engine::log("unlock waits for an entry to be chosen");
        return;
    }
    const auto& positions = positions_[static_cast<std::size_t>(selectItem)];
    const auto index = static_cast<std::size_t>(selectClo);
    // Covers a choice that no longer fits the list.
    if (index >= positions.size()) return;
    const Category category = *kTabs[selectItem].category;
    const std::size_t position = positions[index];
    const auto item = catalogue::Catalogue::of(saveData.root(), saveData.currentSlot(), category)
                          .find(static_cast<long long>(position));
    if (!item) return;
    const long long price = shop::gemCharge(*item);
    const engine::Point toastAt{canvas::kMiddleX, Toast::kUsualHeight};
    if (num < price) {
        failure_.show("钻石不足！", toastAt);
        return;
    }
    if (selectItem == 0) engine::log("点击i%d", selectClo);
    // Copied before the first change, so that it holds the old balance as well as the old lock.
    engine::Value before = saveData.root();
    const long long balance = engine::saturatingSub(num, price);
    // The balance is stored as text. With 120 gems and a price of 50 the save now holds "70",
    // while num stays at 120 until the write succeeds.
    saveData.set(keys::kGem, engine::Value(std::to_string(balance)));
    const bool unlocked = shop::unlock(saveData.root(), saveData.currentSlot(), category, position);
    if (!unlocked) {
        // The charge has already been entered, so the whole root is put back, and nothing has been
        // written yet.
        saveData.root() = before;
        failure_.show("钻石不足！", toastAt);
        return;
    }
    if (!shop::saveOrUndo(saveData, std::move(before))) {
        failure_.show(toast_looks::kNotBoughtText, toastAt);
        return;
    }
    // From here on the purchase is saved, and num and its label may follow.
    num = balance;
    showBalance();
    removeEntry(selectItem, index);
    // The old index now names another entry and the page may be gone: unlocking the tenth of ten
    // entries leaves nine, which fill a single page of nine cells. Starting over at entry 0 fits
    // any remaining count.
    pageInt = 0;
    selectClo = 0;
    setInfo();
    engine::log("%d  一共有%zd件  ", zzz, static_cast<std::ptrdiff_t>(entries(selectItem)));
    success_.show("解锁成功！", toastAt);
    // setInfo has just moved the choice to another entry, which a repeated tap would charge for.
    // The button therefore rests until the toast is over, or until an entry is picked or a tab
    // opened.
    unlockArmed_ = false;
    after(kUnlockRearm, kUnlockRearmTimer, [this](float) { unlockArmed_ = true; });
}

// The grant is made as soon as the host's method returns, whether or not the advertisement is
// watched to its end.
void ShopScene::showAD(engine::MenuItem*) {
    // Lets one tap through until onBatteryStatus or a new setup raises the flag again.
    if (addNum.load() != 1) return;
    // Cleared before the host is called, so a flag raised during that call is not overwritten.
    addNum.store(0);
    if (!engine::HostBridge::instance().callStatic(kActivityClass, kShowAd, kNoArgumentsNoResult)) {
        engine::log("jni no");
        engine::log("jni-java go");
        return;
    }
    engine::log("jni ok");
    engine::log("qqq = %lld", saveData[keys::kGem].asInt64());
    engine::Value before = saveData.root();
    // Saturating, so a balance near the top of the range stops at the limit instead of
    // overflowing.
    const long long granted = engine::saturatingAdd(num, kGrant);
    saveData.set(keys::kGem, engine::Value(std::to_string(granted)));
    // As in unlock, num follows only a successful write, so the label never shows gems that were
    // not saved.
    if (shop::saveOrUndo(saveData, std::move(before))) {
        num = granted;
        showBalance();
    } else {
        failure_.show(toast_looks::kNotSavedText, {canvas::kMiddleX, Toast::kUsualHeight});
    }
    engine::log("qqq = %lld", saveData[keys::kGem].asInt64());
    engine::log("jni-java go");
}

void ShopScene::back(engine::MenuItem*) {
    leaveThroughCover(scene_change::kCoverFade, SceneId::Room, scene_change::Textures::Release);
}
