/*
 * Shows the owned items in five tabs of paged 3 by 3 grids, with the texts and bonuses of one
 * item, the summed bonuses of everything owned, and a button that equips the tapped item. The
 * build makes the icons of all tabs at once; after that, tabs and pages only move icons in and out
 * of view. The static tab, page and selection numbers drive what is shown, and setInfo redraws
 * from them, so handlers change them first and call it last. Equipping writes to the save at once.
 */
#include "scenes/character/WarehouseScene.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "save/ShopRules.h"
#include "save/SlotView.h"
#include "scenes/character/SheetLook.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"
#include "ui/Placement.h"

namespace {

using catalogue::Category;
using Row = layout::Row<WarehouseScene>;

constexpr const char* kTabPicture = "WareHouse_Scene/warehouse_btn_sculpture_0.png";
constexpr const char* kTabSelectedPicture = "WareHouse_Scene/warehouse_btn_sculpture_1.png";
constexpr const char* kCellFrame = "Clothes_Scene/clothes_bg_choose_0.png";
constexpr const char* kHighlightFrame = "Clothes_Scene/clothes_bg_choose_1.png";
constexpr const char* kEquippedMarker = "WareHouse_Scene/warehouse_onequip.png";

// Within a cell the frame lies at 3, the highlight at 4, the icon at 5 and the equipped marker at
// 6, so the highlight stays behind the icon and the marker in front of it. Captions at 4 stand
// above their buttons at 3.
constexpr int kBackdropZ = 0;
constexpr int kDimmerZ = 1;
constexpr int kPanelZ = 2;
constexpr int kMenuZ = 3;
constexpr int kTextZ = 3;
constexpr int kCaptionZ = 4;
constexpr int kHighlightZ = 4;
constexpr int kIconZ = 5;
constexpr int kMarkerZ = 6;

const GridShape kGrid{3, 3, {438.5f, 1097.5f}, {275, 251}};
// The marker's upper-right corner sits this far right of and above its cell's centre.
constexpr engine::Point kMarkerOffset{121.5f, 122.5f};
// The marker is placed by its upper-right corner, which is what kMarkerOffset measures to. For a
// cell centred on {438.5, 1097.5} that corner lands on {560, 1220}.
constexpr engine::Point kMarkerPivot{1, 1};
constexpr engine::Point kCaptionPivot{0, 0.5f};

constexpr engine::Colour kInfoOutline{31, 34, 33, 150};
constexpr engine::Colour kTextColour{136, 134, 134, 255};

text::Style infoStyle(float size) {
    return sheet::outlined(size, kInfoOutline);
}

// The text starts at x 397 and wraps at 650, so it ends by x 1047.
text::Style descriptionStyle() {
    text::Style style = text::plain(text::kRoundedFont, 46);
    style.color = kTextColour;
    style.lineWidth = 650;
    return style;
}

// The rows of the fixed screen; the enum names the rows the handlers touch again.
enum Element : std::size_t {
    kBackdrop,
    kDimmer,
    kPanel,
    kTab0,
    // The blocks of tabs, bonuses and totals take their sizes from the catalogue's counts. With
    // five tabs and six bonuses, kLeft is 8, kBonus0 is 14, kTotal0 is 20 and kHighlight is 26.
    // screenRows must add its rows in exactly this order, or the handlers would change the wrong
    // widget.
    kLeft = kTab0 + catalogue::kCategoryCount,
    kRight,
    kBack,
    kEquip,
    kNameLabel,
    kTextLabel,
    kBonus0,
    kTotal0 = kBonus0 + catalogue::kBonusCount,
    kHighlight = kTotal0 + catalogue::kBonusCount,
    kMarker,
    kPageLabel,
    kFirstCaption,
};

constexpr engine::Point kTabPlaces[] = {{27, 2199}, {27, 1991}, {27, 1782}, {27, 1572}, {27, 1362}};
constexpr engine::Point kBonusPlaces[] = {{526, 1487}, {934, 1487}, {526, 1400},
                                          {934, 1400}, {526, 1315}, {934, 1315}};
constexpr engine::Point kTotalPlaces[] = {{459, 2249}, {750, 2249}, {1057, 2249},
                                          {459, 2159}, {750, 2159}, {1057, 2159}};
// A handler receives only the menu item and no tab number, so each tab has its own, which passes
// its number to showTab. Entry k must belong to category k.
constexpr layout::Handler<WarehouseScene> kTabHandlers[] = {
    &WarehouseScene::selectItem0, &WarehouseScene::selectItem1, &WarehouseScene::selectItem2,
    &WarehouseScene::selectItem3, &WarehouseScene::selectItem4};

struct Caption {
    const char* text;
    engine::Point place;
    engine::Point pivot;
};
// Two of the tab names are split into an upper and a lower label, so nine captions serve seven
// buttons.
constexpr Caption kCaptions[] = {
    {"衣服", {68, 2303.5f}, kCaptionPivot},      {"键鼠", {68, 2095.5f}, kCaptionPivot},
    {"补光", {68, 1886.5f}, layout::kLowerLeft}, {"灯", {100, 1817}, layout::kLowerLeft},
    {"麦克", {68, 1676.5f}, layout::kLowerLeft}, {"风", {100, 1605}, layout::kLowerLeft},
    {"电脑", {68, 1466.5f}, kCaptionPivot},      {"返  回", {359, 157.5f}, layout::kCentre},
    {"装  备", {883, 157.5f}, layout::kCentre},
};

std::vector<Row> screenRows(engine::Size visible) {
    // One full screen left of and below the origin, which keeps the highlight out of sight until
    // setInfo or showTab places it.
    const engine::Point parkedFrame{-visible.width, -visible.height};
    std::vector<Row> rows{
        {.source = pictures::kTitleBackground, .pivot = layout::kLowerLeft, .z = kBackdropZ},
        {.source = pictures::kBlack,
         .place = {visible.width / 2, visible.height / 2},
         .z = kDimmerZ,
         .opacity = 153},
        {.source = "WareHouse_Scene/warehouse_bg1.png",
         .place = {visible.width / 2, 316},
         .pivot = layout::kBottomMiddle,
         .z = kPanelZ},
    };
    // Indexes kTabPlaces and kTabHandlers by category, so a further category needs an entry in
    // both.
    for (int tab = 0; tab < catalogue::kCategoryCount; ++tab) {
        rows.push_back({.kind = layout::Kind::Button,
                        .source = kTabPicture,
                        .place = kTabPlaces[tab],
                        .pivot = layout::kLowerLeft,
                        .z = kMenuZ,
                        .onTap = kTabHandlers[tab],
                        .pressed = kTabSelectedPicture});
    }
    const auto button = [](const char* picture, engine::Point place,
                           layout::Handler<WarehouseScene> handler) {
        return Row{.kind = layout::Kind::Button,
                   .source = picture,
                   .place = place,
                   .pivot = layout::kLowerLeft,
                   .z = kMenuZ,
                   .onTap = handler};
    };
    rows.push_back(
        button("WareHouse_Scene/warehouse_btn_left.png", {424, 375}, &WarehouseScene::left));
    rows.push_back(
        button("WareHouse_Scene/warehouse_btn_right.png", {904, 375}, &WarehouseScene::right));
    rows.push_back(button(pictures::kNarrowButton, {176, 81}, &WarehouseScene::back));
    rows.push_back(button(pictures::kWideButton, {700, 81}, &WarehouseScene::equip));
    rows.push_back({.kind = layout::Kind::Label,
                    .place = {704, 1817},
                    .pivot = layout::kBottomMiddle,
                    .z = kTextZ,
                    .style = infoStyle(60)});
    rows.push_back({.kind = layout::Kind::Label,
                    .place = {397, 1752},
                    .pivot = layout::kTopLeft,
                    .z = kTextZ,
                    .style = descriptionStyle()});
    // Adds one label per place, while the enum reserves kBonusCount of them; the two numbers have
    // to agree here and for the totals below.
    for (engine::Point place : kBonusPlaces) {
        rows.push_back({.kind = layout::Kind::Label,
                        .place = place,
                        .pivot = layout::kLowerLeft,
                        .z = kTextZ,
                        .style = infoStyle(40)});
    }
    for (engine::Point place : kTotalPlaces) {
        rows.push_back({.kind = layout::Kind::Label,
                        .place = place,
                        .pivot = layout::kLowerLeft,
                        .z = kTextZ,
                        .style = infoStyle(40)});
    }
    rows.push_back({.source = kHighlightFrame, .place = parkedFrame, .z = kHighlightZ});
    rows.push_back(
        {.source = kEquippedMarker, .place = parking::kNear, .pivot = kMarkerPivot, .z = kMarkerZ});
    rows.push_back({.kind = layout::Kind::Label,
                    .place = {714.5f, 418.5f},
                    .z = kTextZ,
                    .style = text::plain(text::kRoundedFont, 42)});
    for (const Caption& caption : kCaptions) {
        rows.push_back({.kind = layout::Kind::Label,
                        .source = caption.text,
                        .place = caption.place,
                        .pivot = caption.pivot,
                        .z = kCaptionZ,
                        .style = sheet::captionStyle()});
    }
    return rows;
}

engine::Point markerPlace(int cell) {
    return kGrid.cell(cell) + kMarkerOffset;
}

}  // namespace

WarehouseScene::WarehouseScene() : grid_(kGrid, catalogue::kCategoryCount) {}

WarehouseScene::~WarehouseScene() = default;

void WarehouseScene::resetStatics() {
    Framed::resetStatics();
    selectItem = select = pageInt = zzz = 0;
    hAll = IAll = EAll = tAll = sAll = cAll = 0;
}

std::vector<std::string> WarehouseScene::pictureList() const {
    return {pictures::kTitleBackground,
            pictures::kBlack,
            "WareHouse_Scene/warehouse_bg1.png",
            kTabPicture,
            kTabSelectedPicture,
            "WareHouse_Scene/warehouse_btn_left.png",
            "WareHouse_Scene/warehouse_btn_right.png",
            pictures::kNarrowButton,
            pictures::kWideButton,
            kCellFrame,
            kHighlightFrame,
            kEquippedMarker};
}

// The statics are reset before setInfo reads them, because they keep the values of the previous
// visit. The tabs must be built before setInfo and showTotals, which use the entries and the sums
// that buildTab leaves behind.
void WarehouseScene::setup() {
    stopTouchesWhileLeaving();
    screen_ = layout::build(*this, screenRows(visibleSize));
    screen_.button(kTab0)->selected();
    // Stays off until an icon is tapped, because select is 0 from the start and does not by itself
    // mean that the player chose something.
    screen_.button(kEquip)->setEnabled(false);
    select = 0;
    selectItem = 0;
    pageInt = 0;
    grid_.frameCells(*this, kCellFrame, kTextZ);
    // buildTab appends to tabs_, and the rest of the scene reads tabs_ by tab number, so
    // kCategories has to list the categories in numeric order.
    for (const auto& category : catalogue::kCategories) buildTab(category.category);
    showInfo(firstOf(Category::Clothes));
    setInfo();
    showTotals();
    grid_.listen([this](int tab, std::size_t index) { picked(tab, index); });
    notSaved_ = sheet::notSavedToast(*this);
}

// Makes the tab's icons, parked, and adds every owned item's bonuses into the totals.
void WarehouseScene::buildTab(Category category) {
    const engine::Value& slot = currentSlot(saveData).value();
    const auto list = catalogue::Catalogue::of(saveData.root(), slot, category);
    const int tab = static_cast<int>(category);
    // Pointers to the six sums in bonus order, the same order in which showTotals prints them.
    std::array<long long*, catalogue::kBonusCount> totals{&hAll, &IAll, &EAll, &tAll, &sAll, &cAll};
    Tab entries{catalogue::ownedIds(slot, category), {}};
    for (std::size_t i = 0; i < entries.owned.size(); ++i) {
        const engine::Value& id = entries.owned[i];
        if (category == Category::Clothes) {
            engine::log("qqq = %d", static_cast<int>(i));
            engine::log("www = %d", id.asInt());
        }
        const auto record = list.find(id);
        entries.records.push_back(record);
        if (!record) {
            // An id without a catalogue record still takes its place, as an empty icon and an
            // empty record, so that one index fits the owned ids, the records and the grid alike.
            // It adds nothing to the totals.
            grid_.append(tab, nullptr);
            continue;
        }
        grid_.append(tab, add(placement::pictureAt(record->icon(), parking::kNear, layout::kCentre),
                              kIconZ));
        for (int k = 0; k < catalogue::kBonusCount; ++k) {
            long long& total = *totals[static_cast<std::size_t>(k)];
            // Owned items count whether equipped or not: two items with 3 and 5 for the same bonus
            // add 8 to its sum.
            total += record->bonus(k);
        }
    }
    tabs_.push_back(std::move(entries));
}

void WarehouseScene::showTotals() {
    const long long sums[] = {hAll, IAll, EAll, tAll, sAll, cAll};
    for (int k = 0; k < catalogue::kBonusCount; ++k) {
        screen_.label(kTotal0 + static_cast<std::size_t>(k))->setText(std::to_string(sums[k]));
    }
    // buildTab only ever adds, so the sums go back to zero once they are printed; otherwise the
    // next build would count on top of them. The labels keep their text, and equipping an item
    // does not change them.
    hAll = IAll = EAll = tAll = sAll = cAll = 0;
}

std::optional<catalogue::ItemRecord> WarehouseScene::firstOf(Category category) const {
    return catalogue::Catalogue::of(saveData.root(), currentSlot(saveData).value(), category)
        .first();
}

// Without a record every label is blanked, so nothing of the item shown before stays in the panel.
void WarehouseScene::showInfo(const std::optional<catalogue::ItemRecord>& record) {
    screen_.label(kNameLabel)->setText(record ? record->name() : "");
    screen_.label(kTextLabel)->setText(record ? record->text() : "");
    for (int k = 0; k < catalogue::kBonusCount; ++k) {
        screen_.label(kBonus0 + static_cast<std::size_t>(k))
            ->setText(record ? std::to_string(record->bonus(k)) : "");
    }
}

void WarehouseScene::selectItem0(engine::MenuItem*) {
    showTab(0);
}
void WarehouseScene::selectItem1(engine::MenuItem*) {
    showTab(1);
}
void WarehouseScene::selectItem2(engine::MenuItem*) {
    showTab(2);
}
void WarehouseScene::selectItem3(engine::MenuItem*) {
    showTab(3);
}
void WarehouseScene::selectItem4(engine::MenuItem*) {
    showTab(4);
}

// A tab starts afresh, even the one already shown: page 1, nothing tapped, entry 0 of its
// catalogue in the panel whether owned or not.
void WarehouseScene::showTab(int tab) {
    selectItem = tab;
    for (int other = 0; other < catalogue::kCategoryCount; ++other) {
        engine::MenuItem* button = screen_.button(kTab0 + static_cast<std::size_t>(other));
        if (other == tab) {
            button->selected();
        } else {
            button->unselected();
        }
    }
    // Back to entry 0 with the equip button off, so an index chosen in the previous tab cannot be
    // applied to this one's list.
    select = 0;
    screen_.button(kEquip)->setEnabled(false);
    // Needed for a tab without items: setInfo leaves the highlight alone there, and it would
    // otherwise stay where the last tab had it.
    screen_.picture(kHighlight)->setPosition(kGrid.cell(0));
    // setInfo moves the marker onto a cell but never takes it away, so it is parked first; it
    // stays parked when the equipped item is not on the page shown. left and right do the same.
    parkMarker();
    showInfo(firstOf(catalogue::categoryAt(tab)));
    grid_.parkAllBut(tab);
    pageInt = 0;
    setInfo();
}

// Redraws the page text, the icons, the marker and the highlight for the current tab and page. It
// does not touch the equip button or the item panel, which are left to the callers.
void WarehouseScene::setInfo() {
    const Tab& tab = tabs_[static_cast<std::size_t>(selectItem)];
    zzz = static_cast<int>(tab.owned.size());
    screen_.label(kPageLabel)->setText(grid_.pageText(selectItem, pageInt));
    grid_.showPage(selectItem, pageInt);
    const engine::Value& equipped =
        currentSlot(saveData)
            .value()[catalogue::keysOf(catalogue::categoryAt(selectItem)).equipped];
    for (std::size_t i = 0; i < tab.owned.size(); ++i) {
        const auto cell = grid_.cellOf(i, pageInt);
        // cellOf gives a cell only for entries on the page shown. With nine cells to a page, entry
        // 10 is the second one when pageInt is 1 and has no cell when pageInt is 0. An id without
        // a record has no icon and is never marked.
        if (cell && tab.records[i] && catalogue::sameId(equipped, tab.owned[i])) markCell(*cell);
    }
    if (zzz > 0) {
        screen_.picture(kHighlight)
            ->setPosition(grid_.placeOf(static_cast<std::size_t>(select), pageInt));
    }
}

void WarehouseScene::left(engine::MenuItem*) {
    // Comes before the check for the first page, so the button goes off even when the page does
    // not change; the player has to tap an item again before equipping. right does the same at the
    // last page.
    screen_.button(kEquip)->setEnabled(false);
    if (pageInt == 0) return;
    parkMarker();
    --pageInt;
    setInfo();
}

void WarehouseScene::right(engine::MenuItem*) {
    screen_.button(kEquip)->setEnabled(false);
    if (pageInt == grid_.lastPage(selectItem)) return;
    parkMarker();
    ++pageInt;
    setInfo();
}

// Called by the grid with the tapped entry's index in the tab's whole list, not its cell on the
// page, so it can be used directly for records and owned ids.
void WarehouseScene::picked(int tab, std::size_t index) {
    if (isLeaving()) return;
    select = static_cast<int>(index);
    screen_.button(kEquip)->setEnabled(true);
    showInfo(tabs_[static_cast<std::size_t>(tab)].records[index]);
    screen_.picture(kHighlight)->setPosition(grid_.icon(tab, index)->position());
}

void WarehouseScene::equip(engine::MenuItem*) {
    const Tab& tab = tabs_[static_cast<std::size_t>(selectItem)];
    const auto place = static_cast<std::size_t>(select);
    // select is 0 even in an empty tab, so the size must be checked before the record is read.
    if (place >= tab.owned.size() || !tab.records[place]) return;
    engine::Value* slot = editCurrentSlot(saveData).editable();
    if (slot == nullptr) return;
    // Copied before setEquipped changes the slot, so that saveOrUndo can put the old state back if
    // the write fails.
    engine::Value before = saveData.root();
    catalogue::setEquipped(*slot, catalogue::categoryAt(selectItem), tab.owned[place]);
    if (!shop::saveOrUndo(saveData, std::move(before))) {
        sheet::tellNotSaved(notSaved_);
        return;
    }
    // Runs only after a successful save, so after a refused one the marker stays on the item that
    // is still equipped. There is a single marker, and moving it clears the old cell as well.
    if (const auto cell = grid_.cellOf(place, pageInt)) markCell(*cell);
}

// Nothing has to be saved here, because equip writes each change when it is made.
void WarehouseScene::back(engine::MenuItem*) {
    leaveThroughCover(scene_change::kCoverFade, SceneId::Room, scene_change::Textures::Release);
}

void WarehouseScene::parkMarker() {
    screen_.picture(kMarker)->setPosition(parking::kNear);
}

void WarehouseScene::markCell(int cell) {
    screen_.picture(kMarker)->setPosition(markerPlace(cell));
}
