/*
 * Checks the wardrobe's grid, paging, item panel and equip button against a catalogue of numbered
 * keyboards. prepareKeyboards() rewrites the catalogue and slot 0, open() starts a new scene on
 * that save, and the tests then tap tabs, cells and arrows and look for labels and pictures by
 * text, path or position. Unlike points on the character sheet, an equip is written at the tap, so
 * savedSlot() is read straight after it. Equip is enabled only by tapping a cell with a valid
 * item; changing tab or using an arrow disables it again.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/ui/Menu.h"
#include "scenes/character/AssetsScene.h"
#include "scenes/character/DetailsScene.h"
#include "scenes/character/WarehouseScene.h"
#include "tests/character/CharacterFixture.h"
#include "ui/SceneRegistry.h"

using engine::Point;
using engine::Value;
using engine::ValueDict;
using engine::ValueList;

namespace {

constexpr const char* kHighlight = "Clothes_Scene/clothes_bg_choose_1.png";
constexpr const char* kMarker = "WareHouse_Scene/warehouse_onequip.png";
constexpr Point kParked{-1000, -1000};
constexpr Point kLeft{469, 420};
constexpr Point kRight{949, 420};
constexpr Point kEquip{883, 157.5f};
constexpr Point kBack{359, 157.5f};
constexpr int kKeyboards = 25;

// Three columns 275 apart and rows 251 apart make nine cells to a page. Cell 4 is the middle one,
// at (713.5, 846.5).
Point cell(int k) {
    return {438.5f + 275.0f * static_cast<float>(k % 3),
            1097.5f - 251.0f * static_cast<float>(k / 3)};
}

Point tab(int n) {
    const float bottoms[] = {2199, 1991, 1782, 1572, 1362};
    return {127, bottoms[n] + 100};
}

// Ids are made as text, "0" up to count - 1; a count of 0 gives an empty list.
ValueList ids(int count) {
    ValueList list;
    for (int i = 0; i < count; ++i) list.push_back(std::to_string(i));
    return list;
}

class WarehouseSceneTest : public CharacterFixture {
  protected:
    // 25 keyboards "键盘i", each with bonuses (i, 0, 0, 0, 0, 1) and a real icon; the slot owns the
    // first `owned` of them and has keyboard `equipped` on.
    void prepareKeyboards(int owned, Value equipped, const Edit& more = {}) {
        prepare([&](Value& root, Value& slot) {
            // A reference into the save's own catalogue, so assigning to it below changes what the
            // scene will list.
            ValueList& real = *root.find(keys::kKeyboardList)->list();
            ValueList made;
            for (int i = 0; i < kKeyboards; ++i) {
                // The index wraps round, so 25 entries can be made from fewer real ones: with ten,
                // keyboard 12 would start from entry 2. The catalogue must not be empty.
                Value item = real[static_cast<std::size_t>(i) % real.size()];
                (*item.dict())[keys::kEquipName] = "键盘" + std::to_string(i);
                (*item.dict())[keys::kEquipAttribute] = ValueList{i, 0, 0, 0, 0, 1};
                made.push_back(std::move(item));
            }
            // Replaced only after the loop, because the loop still reads the real entries when the
            // index wraps.
            real = std::move(made);
            (*slot.dict())[keys::kHaveKeyboard] = ids(owned);
            (*slot.dict())[keys::kSetKeyboard] = equipped;
            // Runs after the helper's own fields are set, so a test can replace the owned list or
            // edit the new catalogue.
            if (more) more(root, slot);
        });
    }
    WarehouseScene* open() {
        // Drops the running scene, which lets a test prepare a second save and open the screen
        // again.
        engine::Director::instance().reset();
        auto* wardrobe = start<WarehouseScene>();
        // EXPECT is used because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(wardrobe != nullptr);
        return wardrobe;
    }
    // Skips pictures inside a MenuItem, so a button that uses the same picture is not taken for
    // the highlight or the marker.
    engine::Node* picture(const char* path) const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (node->shownPicture() == path &&
                engine::ancestorOfType(*node, "MenuItem") == nullptr)
                return node;
        }
        return nullptr;
    }
    // The highlight and the marker are moved to kParked when they have no cell to show, not
    // removed, so their position can be read in both states.
    Point highlight() const { return picture(kHighlight)->position(); }
    Point marker() const { return picture(kMarker)->position(); }
    // Finds the button through its caption: the first menu item whose bounds contain the caption's
    // centre. The caption must match exactly, including the two spaces.
    bool equipEnabled() const {
        auto* caption = labelShowing("装  备");
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            auto* item = dynamic_cast<engine::MenuItem*>(node);
            if (item != nullptr && item->worldBounds().contains(caption->position()))
                return item->isEnabled();
        }
        ADD_FAILURE() << "no equip button";
        return false;
    }
    std::string pageLabel() const { return labelAt({714.5f, 418.5f}); }
    std::string shownName() const { return labelAt({704, 1817}); }
};

TEST_F(WarehouseSceneTest, NineOwnedFillOnePageAndTheTenthOpensASecond) {
    prepareKeyboards(9, "0");
    open();
    tap(tab(1));
    EXPECT_EQ(pageLabel(), "1/1");
    tap(kRight);
    EXPECT_EQ(pageLabel(), "1/1");

    prepareKeyboards(10, "0");
    open();
    tap(tab(1));
    EXPECT_EQ(pageLabel(), "1/2");
    tap(kRight);
    EXPECT_EQ(pageLabel(), "2/2");
    // Page 2 starts at index 9, so its first cell holds keyboard 9. The cell after it is empty,
    // and tapping it leaves the panel as it was.
    tap(cell(0));
    EXPECT_EQ(shownName(), "键盘9");
    tap(cell(1));
    EXPECT_EQ(shownName(), "键盘9");
    // At the last page the arrow only disables the equip button.
    tap(kRight);
    EXPECT_EQ(pageLabel(), "2/2");
    EXPECT_FALSE(equipEnabled());
    // The first tap goes back to page 1 and the second finds nothing before it.
    tap(kLeft);
    tap(kLeft);
    EXPECT_EQ(pageLabel(), "1/2");
}

TEST_F(WarehouseSceneTest, TheEquippedMarkerShowsOnlyOnItsPage) {
    prepareKeyboards(kKeyboards, "12");
    open();
    tap(tab(1));
    EXPECT_EQ(marker(), kParked);
    tap(kRight);
    // Index 12 is cell 3 of page 2, centred at (438.5, 846.5). The marker sits 121.5 to the right
    // of a cell's centre and 122.5 above it.
    EXPECT_EQ(marker(), (Point{560, 969}));
    tap(kRight);
    EXPECT_EQ(marker(), kParked);
}

TEST_F(WarehouseSceneTest, EquippingWritesTheIdAsTextAtOnceAndMarksTheCell) {
    prepareKeyboards(kKeyboards, 2);
    open();
    tap(tab(1));
    tap(kRight);
    tap(kRight);
    // Two full pages and cell 2 give 9 * 2 + 2 = 20.
    tap(cell(2));
    EXPECT_EQ(shownName(), "键盘20");
    ASSERT_TRUE(equipEnabled());
    const Value before = savedSlot();
    tap(kEquip);
    EXPECT_EQ(marker(), (Point{1110, 1220}));
    Value saved = savedSlot();
    // The id is written as text, although the slot held the number 2 before.
    EXPECT_EQ(saved[keys::kSetKeyboard], Value("20"));
    // Nothing else changes; a second tap writes the same again.
    (*saved.dict())[keys::kSetKeyboard] = before[keys::kSetKeyboard];
    // With the old id put back, the whole slot must equal the one read before the tap, so no other
    // field has changed.
    EXPECT_EQ(saved, before);
    tap(kEquip);
    EXPECT_EQ(savedSlot()[keys::kSetKeyboard], Value("20"));
    EXPECT_TRUE(equipEnabled());
}

TEST_F(WarehouseSceneTest, AnEquipTheFileRefusesKeepsTheMarkerAndSaysSo) {
    prepareKeyboards(3, "0");
    open();
    tap(tab(1));
    const Point marked = marker();
    tap(cell(1));
    {
        // The write fails only inside this block; the equip after it goes through.
        const engine::AtomicWriteFault fault(engine::AtomicWriteStep::Rename);
        tap(kEquip);
    }
    advance(0.3f);
    EXPECT_TRUE(sees("保存失败！"));
    EXPECT_EQ(marker(), marked);
    // The id that could not be written is also taken back from the save held in memory, so it
    // matches the file again.
    EXPECT_EQ(sceneAs<WarehouseScene>()->save().root(), readSave());
    tap(kEquip);
    EXPECT_EQ(savedSlot()[keys::kSetKeyboard], Value("1"));
}

TEST_F(WarehouseSceneTest, AnEquipBeforeLeavingIsInTheFileAndTheHubOpensAfterTheFade) {
    prepareKeyboards(3, "0");
    open();
    tap(tab(1));
    tap(cell(1));
    tap(kEquip);
    EXPECT_EQ(savedSlot()[keys::kSetKeyboard], Value("1"));
    tap(kBack);
    // During the fade the screen takes no taps.
    tap(cell(2));
    tap(kEquip);
    // Had the two taps been taken, the id would now be "2".
    EXPECT_EQ(savedSlot()[keys::kSetKeyboard], Value("1"));
    advance(1.1f);
    EXPECT_EQ(scene_registry::nameOf(*scene()), "RoomScene");
}

TEST_F(WarehouseSceneTest, PagingKeepsTheTappedItemButDisablesEquip) {
    prepareKeyboards(12, "0");
    open();
    tap(tab(1));
    tap(cell(4));
    EXPECT_EQ(highlight(), cell(4));
    tap(kRight);
    // The tapped item may be out of sight after paging, so equip needs a new tap even though the
    // panel still names the item.
    EXPECT_FALSE(equipEnabled());
    EXPECT_EQ(highlight(), kParked);
    EXPECT_EQ(shownName(), "键盘4");
    tap(kLeft);
    // Coming back restores the highlight but not the button.
    EXPECT_EQ(highlight(), cell(4));
    EXPECT_EQ(shownName(), "键盘4");
    EXPECT_FALSE(equipEnabled());
    // The left arrow at the first page disables equip too.
    tap(cell(4));
    tap(kLeft);
    EXPECT_FALSE(equipEnabled());
}

TEST_F(WarehouseSceneTest, ATabStartsAfreshEvenWhenAlreadyShown) {
    prepareKeyboards(
        12, "0", [](Value&, Value& slot) { (*slot.dict())[keys::kHaveCamera] = ValueList{"3"}; });
    open();
    tap(tab(1));
    tap(kRight);
    tap(cell(1));
    EXPECT_EQ(shownName(), "键盘10");
    // Tapping the tab already shown goes back to page 1 and entry 0, dropping the choice of
    // keyboard 10.
    tap(tab(1));
    EXPECT_EQ(pageLabel(), "1/2");
    EXPECT_EQ(shownName(), "键盘0");
    EXPECT_EQ(highlight(), cell(0));
    EXPECT_FALSE(equipEnabled());

    // The fill lights show their entry 0, which the slot does not own.
    tap(tab(2));
    // prepareKeyboards() renames keyboards only, so the name in the starting data is still the one
    // on screen. The slot owns light 3, which differs from the entry 0 expected here.
    const std::string firstLight =
        startingData()[keys::kCameraList].at(0)[keys::kEquipName].asString();
    EXPECT_EQ(shownName(), firstLight);
    EXPECT_EQ(highlight(), cell(0));
}

TEST_F(WarehouseSceneTest, AnEmptyTabHasOnePageAndNothingToEquip) {
    prepareKeyboards(0, "0");
    open();
    tap(tab(1));
    // Zero items still count as one page, so the label never reads "1/0" and neither arrow has
    // anywhere to go.
    EXPECT_EQ(pageLabel(), "1/1");
    tap(kRight);
    tap(kLeft);
    tap(cell(0));
    EXPECT_EQ(pageLabel(), "1/1");
    EXPECT_FALSE(equipEnabled());
}

TEST_F(WarehouseSceneTest, IdsAsTextOrNumberFindTheirEntryAndMatchTheEquippedId) {
    struct Case {
        Value owned;
        Value equipped;
    };
    // Each case stores the owned id in one form and the equipped id in the other, so they match
    // only if compared by value and not by type.
    for (const Case& c : {Case{Value(3), Value("3")}, Case{Value("3"), Value(3)}}) {
        SCOPED_TRACE(c.owned.asString());
        prepareKeyboards(0, c.equipped, [&](Value&, Value& slot) {
            (*slot.dict())[keys::kHaveKeyboard] = ValueList{"0", c.owned};
        });
        open();
        tap(tab(1));
        // Id 3 is the second owned item, so the marker belongs to cell 1: the place in the owned
        // list decides, not the id.
        EXPECT_EQ(marker(), (Point{835, 1220}));
        tap(cell(1));
        EXPECT_EQ(shownName(), "键盘3");
    }
}

// Every owned item of every category counts, equipped or not, and equipping changes nothing.
TEST_F(WarehouseSceneTest, TotalsAddTheBonusesOfEverythingOwned) {
    prepareKeyboards(4, "0", [](Value& root, Value& slot) {
        auto& fields = *slot.dict();
        // The other categories are emptied so that the starting items add nothing to the sums.
        fields[keys::kHaveCloth] = ValueList{};
        fields[keys::kHaveCamera] = ValueList{};
        fields[keys::kHaveMike] = ValueList{};
        fields[keys::kHaveComputer] = ValueList{"1"};
        Value& computer = *root.findPath(std::string(keys::kComputerList) + "/1");
        (*computer.dict())[keys::kEquipAttribute] = ValueList{10, 20, 30, 40, 50, 60};
    });
    open();
    // Keyboards 0 to 3 give healthy 0 + 1 + 2 + 3 and charm 4; the computer the rest.
    const char* expected[] = {"16", "20", "30", "40", "50", "64"};
    // In the order of the six bonuses: three on the upper line, then three on the lower.
    const Point places[] = {{459, 2249}, {750, 2249}, {1057, 2249},
                            {459, 2159}, {750, 2159}, {1057, 2159}};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(labelAt(places[k]), expected[k]) << k;
    tap(tab(1));
    tap(cell(3));
    tap(kEquip);
    // Keyboard 3 was already counted as owned, so putting it on must not add its bonuses a second
    // time.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(labelAt(places[k]), expected[k]) << k;
    EXPECT_EQ(WarehouseScene::hAll, 0);
}

TEST_F(WarehouseSceneTest, OutfitsLogTheirPlaceAndId) {
    prepare([](Value&, Value& slot) { (*slot.dict())[keys::kHaveCloth] = ValueList{"0", 2}; });
    engine::Log::clear();
    open();
    // The second owned outfit has place 1, counted from 0, and the id 2.
    EXPECT_TRUE(engine::Log::contains("qqq = 1"));
    EXPECT_TRUE(engine::Log::contains("www = 2"));
}

// An id outside its catalogue keeps its place in the grid but shows, adds and equips nothing.
TEST_F(WarehouseSceneTest, IdsOutsideTheCatalogueKeepTheirPlaceAndNothingElse) {
    prepareKeyboards(0, "-1", [](Value&, Value& slot) {
        // Ten entries with bad ids at places 2 and 5. The last one, id 4, falls on page 2 only if
        // the bad ones keep their places.
        ValueList owned = ids(9);
        owned[2] = "-1";
        owned[5] = 99;
        owned.push_back("4");
        (*slot.dict())[keys::kHaveKeyboard] = owned;
    });
    engine::Log::clear();
    open();
    EXPECT_TRUE(engine::Log::contains("id -1 lies outside keyboardList"));
    EXPECT_TRUE(engine::Log::contains("id 99 lies outside keyboardList"));
    tap(tab(1));
    EXPECT_EQ(pageLabel(), "1/2");
    // The equipped id "-1" equals the owned one at place 2, yet an id outside the catalogue gets
    // no marker.
    EXPECT_EQ(marker(), kParked);
    tap(cell(2));
    EXPECT_FALSE(equipEnabled());
    EXPECT_EQ(shownName(), "键盘0");
    tap(kRight);
    tap(cell(0));
    // Index 9 holds id 4, so the name comes from the id and not from the place.
    EXPECT_EQ(shownName(), "键盘4");
}

TEST_F(WarehouseSceneTest, ACharacterOutsideTheListHasNoOutfitsAndAnEmptyPanel) {
    prepare([](Value&, Value& slot) { (*slot.dict())[keys::kId] = "7"; });
    open();
    // With no outfits to fall back on, the panel stays blank instead of showing an entry 0.
    EXPECT_EQ(shownName(), "");
    EXPECT_EQ(pageLabel(), "1/1");
    tap(cell(0));
    EXPECT_FALSE(equipEnabled());
}

TEST_F(WarehouseSceneTest, EachCharacterScreenStepsItsLoadingLabelByItsPictureCount) {
    prepare();
    // Steps of 9 percent for 12 pictures here, then 7 for 15 and 8 for 13. The resets between them
    // make each screen load from a fresh start.
    EXPECT_EQ(loadingPercents<WarehouseScene>(), percentSteps(9, 12));
    engine::Director::instance().reset();
    EXPECT_EQ(loadingPercents<DetailsScene>(), percentSteps(7, 15));
    engine::Director::instance().reset();
    EXPECT_EQ(loadingPercents<AssetsScene>(), percentSteps(8, 13));
}

}  // namespace
