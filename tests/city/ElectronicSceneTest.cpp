/*
 * Checks the electronics shop: which goods are listed, how a purchase changes the slot, and what
 * the screen does when one is refused or cannot be saved. prepareGame() sets the money, charm and
 * hour before the scene opens, and the tests then tap cells, tabs and the buy button. Tapping a
 * cell selects an item and turns buying on; a tab, an arrow or a finished purchase turns it off. A
 * purchase is written at once, so readSave() is compared right after the tap.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "scenes/city/ElectronicScene.h"
#include "tests/city/CityFixture.h"
#include "ui/SceneRegistry.h"

using engine::Point;
using engine::Value;
using engine::ValueList;

namespace {

constexpr Point kBuy{889, 130};
constexpr Point kLeft{63, 512};
constexpr Point kRight{1184, 512};
constexpr Point kLightTab{506, 807};
constexpr Point kMikeTab{742, 807};

// Four columns 268 apart and two rows 271 apart make the eight cells of a page. Cell 4 starts the
// lower row at (223.5, 348.5).
Point cell(int k) {
    return {223.5f + 268 * static_cast<float>(k % 4), 619.5f - 271 * static_cast<float>(k / 4)};
}

// Positions below ten get a leading zero: 1 gives keyboard_01.png.
std::string keyboardIcon(int position) {
    return "equip_icon/keyboard_" + std::string(position < 10 ? "0" : "") +
           std::to_string(position) + ".png";
}

class ElectronicSceneTest : public CityFixture {
  protected:
    ElectronicScene* open() { return start<ElectronicScene>(); }
};

TEST_F(ElectronicSceneTest, LoadsThirtyPicturesThreePercentEach) {
    prepareGame("0", Value(0));
    EXPECT_EQ(loadingPercents<ElectronicScene>(), percentSteps(3, 30));
}

TEST_F(ElectronicSceneTest, ListsWhatIsNeitherLockedNorOwnedEightToAPage) {
    // Microphones 0 and 3 are owned and 2 is locked, so 1, 4 and 5 should fill the first three
    // cells.
    prepareGame("0", Value(0), [](Value& root) {
        setSlotKey(root, 0, keys::kHaveMike, Value(ValueList{Value("0"), Value("3")}));
        *root.findPath("mikeList/2/equip_lock") = Value(1);
        *root.findPath("mikeList/5/equip_lock") = Value(2);
    });
    open();
    // Keyboards 1 to 9 are on sale: the ninth waits alone on page 2.
    EXPECT_TRUE(sees("1/2"));
    EXPECT_EQ(picture(keyboardIcon(1))->position(), cell(0));
    // Goods of another page or tab keep their picture on the stage, parked out of view, so
    // picture() still finds them.
    EXPECT_EQ(picture(keyboardIcon(9))->position(), (Point{-1000, -1000}));
    tap(kRight);
    EXPECT_TRUE(sees("2/2"));
    EXPECT_EQ(picture(keyboardIcon(9))->position(), cell(0));
    tap(kRight);
    EXPECT_TRUE(sees("2/2"));
    tap(kLeft);
    EXPECT_TRUE(sees("1/2"));

    tap(kMikeTab);
    EXPECT_TRUE(sees("1/1"));
    EXPECT_EQ(picture("equip_icon/mike_01.png")->position(), cell(0));
    EXPECT_EQ(picture("equip_icon/mike_04.png")->position(), cell(1))
        << "the text 3 owns the number 3, lock 1 keeps 2 off the shelf";
    EXPECT_EQ(picture("equip_icon/mike_05.png")->position(), cell(2)) << "lock 2 is on sale";
    EXPECT_EQ(picture(keyboardIcon(1))->position(), (Point{-1000, -1000}));
}

TEST_F(ElectronicSceneTest, BuyingAtTheDiscountedPriceStoresTextMoneyAndIntegerLevelsAtOnce) {
    // Keyboard 1 costs 600 and raises skill by 2.
    prepareGame("538", Value("21"));
    open();
    // Nothing is selected at first, so there is nothing to buy.
    EXPECT_FALSE(enabledAt(kBuy));
    EXPECT_TRUE(sees("欢迎光临，请问有什么可以帮您？"));
    tap(cell(0));
    EXPECT_TRUE(sees("原价：600"));
    // A charm of 21, stored as text, lowers the price from 600 to 538. With a charm of 0 the full
    // 600 is charged.
    EXPECT_TRUE(sees("现价：538"));
    EXPECT_FALSE(sees("欢迎光临，请问有什么可以帮您？"));
    EXPECT_EQ(ElectronicScene::keynowPrice, 538);
    ASSERT_TRUE(enabledAt(kBuy));
    tap(kBuy);

    const Value saved = readSave();
    EXPECT_EQ(saved.atPath("allSave/0/money"), Value("0")) << "money equal to the price is enough";
    EXPECT_EQ(saved.atPath("allSave/0/haveKeyboard"), Value(ValueList{Value("0"), Value("1")}));
    // Skill, the fifth entry, goes from 10 to 12, and the charm given as text comes back as a
    // number.
    EXPECT_EQ(saved.atPath("allSave/0/attribute"), Value(ValueList{40, 10, 10, 10, 12, 21}));
    EXPECT_TRUE(toastSays("购买成功！"));
    EXPECT_TRUE(sees("0")) << "the top bar's money";
    EXPECT_EQ(picture(keyboardIcon(1)), nullptr);
    // The list closes up after the purchase: keyboard 2 takes the first cell, and the eight left
    // fit on one page.
    EXPECT_EQ(picture(keyboardIcon(2))->position(), cell(0));
    EXPECT_TRUE(sees("1/1"));
    EXPECT_FALSE(enabledAt(kBuy));
    EXPECT_FALSE(sees("现价：538"));

    reopen<ElectronicScene>();
    EXPECT_EQ(picture(keyboardIcon(1)), nullptr) << "not listed on the next visit";
}

TEST_F(ElectronicSceneTest, AListPriceOfFortyDigitsShowsItsFirstTwenty) {
    prepareGame("0", Value(0), [](Value& root) {
        *root.findPath("keyboardList/1/equip_price") =
            Value("1234567890123456789012345678901234567890");
    });
    open();
    tap(cell(0));
    // The price is treated as text here, since forty digits are more than the built-in integer
    // types hold.
    EXPECT_TRUE(sees("原价：12345678901234567890"));
}

TEST_F(ElectronicSceneTest, ARefusedPurchaseKeepsTheSelectionAndWritesNothing) {
    // One less than the price of 538. The buy button stays enabled all the same, and the refusal
    // comes at the tap.
    prepareGame("537", Value(21));
    open();
    const Value before = readSave();
    tap(cell(0));
    for (int attempt = 0; attempt < 2; ++attempt) {
        tap(kBuy);
        EXPECT_TRUE(toastSays("购买失败！")) << attempt;
        EXPECT_TRUE(sees("现价：538"));
        EXPECT_TRUE(enabledAt(kBuy));
        // Gives the first toast time to go, so that the second round looks for one of its own.
        advance(1.5f);
    }
    EXPECT_EQ(readSave(), before);
    EXPECT_NE(picture(keyboardIcon(1)), nullptr);
}

TEST_F(ElectronicSceneTest, AWriteThatFailsUndoesThePurchaseOnScreen) {
    prepareGame("5000", Value(0));
    open();
    tap(cell(0));
    blockSaving();
    tap(kBuy);
    EXPECT_TRUE(toastSays("购买失败！"));
    EXPECT_TRUE(sees("5000")) << "the top bar keeps the money";
    // The keyboard is back in its cell, so the purchase is undone in the list as well as in the
    // money.
    EXPECT_EQ(picture(keyboardIcon(1))->position(), cell(0));
    unblockSaving();
    advance(1.5f);

    // No cell is tapped again: the selection outlived the failed write.
    tap(kBuy);
    EXPECT_TRUE(toastSays("购买成功！"));
    const Value saved = readSave();
    // 5000 - 600 = 4400. A failed try that left traces would show as a second "1" in the list or a
    // skill of 14.
    EXPECT_EQ(saved.atPath("allSave/0/money"), Value("4400"));
    EXPECT_EQ(saved.atPath("allSave/0/haveKeyboard"), Value(ValueList{Value("0"), Value("1")}))
        << "bought once";
    EXPECT_EQ(saved.atPath("allSave/0/attribute/4"), Value(12));
}

TEST_F(ElectronicSceneTest, TabsAndArrowsClearThePurchaseUntilTheNextTap) {
    prepareGame("100000", Value(0), [](Value& root) {
        // One fill light on sale.
        for (int i = 2; i <= 6; ++i) {
            *root.findPath("cameraList/" + std::to_string(i) + "/equip_lock") = Value(1);
        }
    });
    open();
    tap(cell(0));
    tap(kLightTab);
    // Changing tab clears the selection and its price, so the buy tap below must leave the money
    // alone.
    EXPECT_FALSE(enabledAt(kBuy));
    EXPECT_FALSE(sees("现价：600"));
    EXPECT_TRUE(sees("1/1"));
    tap(kBuy);
    EXPECT_EQ(readSave().atPath("allSave/0/money"), Value("100000"));

    tap(cell(0));
    EXPECT_TRUE(sees("现价：500"));
    tap(kRight);
    EXPECT_FALSE(enabledAt(kBuy)) << "the arrow at the end only turns buying off";
    // Unlike a tab, the arrow keeps the price on screen; the item must be tapped again before it
    // can be bought.
    EXPECT_TRUE(sees("现价：500"));
    tap(cell(0));
    tap(kBuy);
    // The only fill light is sold, and an empty category still counts one page.
    EXPECT_TRUE(sees("1/1"));
    tap(cell(0));
    EXPECT_FALSE(enabledAt(kBuy)) << "an empty category has nothing to select";
}

TEST_F(ElectronicSceneTest, BuyingTheOnlyItemOfPageTwoReturnsToOnePage) {
    prepareGame("100000", Value(0));
    open();
    tap(kRight);
    // Keyboard 9 is alone on page 2. Buying it leaves eight, so that page is gone and the screen
    // has to fall back to page 1.
    tap(cell(0));
    EXPECT_TRUE(sees("现价：9800"));
    tap(kBuy);
    EXPECT_TRUE(sees("1/1"));
    EXPECT_EQ(picture(keyboardIcon(1))->position(), cell(0));
    // 100000 - 9800 = 90200.
    EXPECT_EQ(readSave().atPath("allSave/0/money"), Value("90200"));
}

TEST_F(ElectronicSceneTest, TheNightBackdropAndTheWayBackToTheMap) {
    prepareGame(
        "0", Value(0), [](Value&) {}, "22");
    open();
    EXPECT_TRUE(shows("Electronic_Scene/electronics_bg_night.png"));
    const Value before = readSave();
    tapText("返  回");
    advance(0.6f);
    EXPECT_EQ(scene_registry::nameOf(*scene()), "EgressScene");
    // Leaving without a purchase writes nothing to the slot or the rest of the save.
    EXPECT_EQ(readSave(), before);
}

}  // namespace
