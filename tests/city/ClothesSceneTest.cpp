/*
 * Tests the outfit shop: its loading steps, a whole purchase from listing to saved file, and a
 * slot whose character does not exist. The purchase test runs as one path, in which page,
 * selection, price, save, refreshed list and parked pop-ups each depend on the step before.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "scenes/city/ClothesScene.h"
#include "tests/city/CityFixture.h"
#include "ui/Parking.h"

using engine::Point;
using engine::Value;
using engine::ValueList;

namespace {

constexpr Point kBuy{889, 130};
constexpr Point kRight{1184, 526};

// Four columns 268 apart, the second row 271 lower; a page holds eight.
Point cell(int k) {
    return {223.5f + 268 * static_cast<float>(k % 4), 619.5f - 271 * static_cast<float>(k / 4)};
}

// Positions below 10 get a leading zero: character 1 and position 9 give
// clothes_icon/person1_cloth09.png.
std::string outfitIcon(int character, int position) {
    return "clothes_icon/person" + std::to_string(character) + "_cloth" +
           (position < 10 ? "0" : "") + std::to_string(position) + ".png";
}

class ClothesSceneTest : public CityFixture {};

TEST_F(ClothesSceneTest, LoadsTwentyEightPicturesThreePercentEach) {
    prepareGame("0", Value(0));
    EXPECT_EQ(loadingPercents<ClothesScene>(), percentSteps(3, 28));
    EXPECT_TRUE(engine::Log::contains("服装店ImgList.size() = 28"));
}

TEST_F(ClothesSceneTest, SellsTheCharactersOutfitsAndSavesThePurchaseAtOnce) {
    // Character 1's outfits 1 to 9 are on sale; the ninth (2600, charm +4) waits on page 2.
    prepareGame(
        "2470", Value(10),
        [](Value& root) {
            *root.findPath("personData/1/person_clothes/9/clothes_attribute") =
                Value(ValueList{0, 0, 0, 0, 0, 4});
        },
        "20", "1");
    start<ClothesScene>();
    // The slot's hour is 20, which still gets the afternoon background.
    EXPECT_TRUE(shows("Clothes_Scene/clo_bg_afternoon.png"));
    EXPECT_TRUE(sees("1/2"));
    EXPECT_EQ(picture(outfitIcon(1, 1))->position(), cell(0));
    EXPECT_EQ(picture(outfitIcon(0, 1)), nullptr) << "only the slot's character's outfits";
    tap(kRight);
    EXPECT_TRUE(sees("2/2"));
    // Eight outfits fill page 1, so the ninth is alone in the first cell of page 2.
    EXPECT_EQ(picture(outfitIcon(1, 9))->position(), cell(0));
    tap(cell(0));
    EXPECT_TRUE(sees("原价：2600"));
    // The price after the reduction is 95 percent of 2600, exactly the money in the slot, so the
    // purchase must also be allowed when nothing is left over.
    EXPECT_TRUE(sees("现价：2470"));
    tap(kBuy);

    EXPECT_TRUE(toastSays("购买成功！"));
    const Value saved = readSave();
    EXPECT_EQ(saved.atPath("allSave/0/money"), Value("0"));
    // The bought id joins the list as text.
    EXPECT_EQ(saved.atPath("allSave/0/haveCloth"), Value(ValueList{Value("0"), Value("9")}));
    // Only the last figure moves, 10 + 4 = 14, since the outfit's other bonuses are 0.
    EXPECT_EQ(saved.atPath("allSave/0/attribute"), Value(ValueList{40, 10, 10, 10, 10, 14}));
    // Eight outfits are left on sale, so page 2 is gone and the scene must not stay on it.
    EXPECT_TRUE(sees("1/1")) << "back on the one page left";
    EXPECT_EQ(picture(outfitIcon(1, 1))->position(), cell(0));
    EXPECT_FALSE(enabledAt(kBuy));
    for (const char* line : {"第  8", "aaa = 8", "9  一共有8件  ", "8  zzz  ,8"})
        EXPECT_TRUE(engine::Log::contains(line)) << line;

    // Lets the message finish, since the pop-up pieces are compared at their resting places.
    advance(1.2f);
    const Placing parked[] = {
        {"原价：2600", parking::kNear, 3},
        {"Clothes_Scene/cloth_img_wrong.png", parking::kNear, 4},
        {"购买成功！", parking::kFar, 5},
        {"Clothes_Scene/cloth_bg_defeat_short.png", parking::kFar, 4},
    };
    expectPlacings(parked);
}

TEST_F(ClothesSceneTest, ASlotWhoseIdNamesNoCharacterListsNothing) {
    prepareGame(
        "5000", Value(0), [](Value&) {}, "10", "7");
    start<ClothesScene>();
    EXPECT_TRUE(sees("1/1"));
    EXPECT_TRUE(engine::Log::contains("names no character"));
    // With nothing listed, a tap on the first cell must not select an item and so must not enable
    // buying.
    tap(cell(0));
    EXPECT_FALSE(enabledAt(kBuy));
}

}  // namespace
