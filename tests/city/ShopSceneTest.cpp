/*
 * Opens the shop on a prepared save, taps fixed canvas points and checks the result in three
 * places: the texts and pictures shown, the toast, and the save read back from disk. The save has
 * to be prepared before the scene starts; openWith() does both for a given gem balance.
 * Advertisement tests register a host method before opening the shop, and the fixture clears the
 * process-wide bridge afterwards. Tests that unlock twice either pick an entry or let 1.5 s pass
 * in between, because a repeated tap straight after a success does nothing.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/host/HostBridge.h"
#include "scenes/city/ShopScene.h"
#include "tests/city/CityFixture.h"
#include "ui/SceneRegistry.h"

using engine::Point;
using engine::Value;

namespace {

constexpr Point kAdvert{847, 2593};
constexpr Point kLeft{495, 1023};
constexpr Point kRight{965, 1023};
constexpr Point kUnlock{875, 185};
constexpr Point kFirstPlace{452, 2027};
// The frame sits 17 less in x and 68 less in y than the first icon's own position, (352, 1927).
constexpr Point kFrameAtFirstPlace{335, 1859};

// The listed y plus 85 is the point to tap, so tab(4) is (161, 1530). n has to be 0 to 6, the
// range of the table.
Point tab(int n) {
    constexpr float kTabY[] = {2144, 1969, 1794, 1619, 1445, 1270, 1095};
    return {161, kTabY[n] + 85};
}

// Three places to a row: j % 3 picks the column and the whole-number j / 3 the row, which must be
// divided before the cast. place(0) is kFirstPlace and place(8) is (988, 1281).
Point place(int j) {
    return {452 + 268 * static_cast<float>(j % 3), 2027 - 373 * static_cast<float>(j / 3)};
}

class ShopSceneTest : public CityFixture {
  protected:
    // The bridge is a singleton and may hold the lambda of offerAdvertisements(), which captures
    // this fixture, so it is emptied before the fixture goes away.
    void TearDown() override {
        engine::HostBridge::instance().reset();
        CityFixture::TearDown();
    }
    // Starting data's locked outfits of character 0: 10 (120 gems) and 11 (200 gems).
    ShopScene* openWith(Value gem) {
        // The value keeps its type, integer or text, and that matters below: a saved change turns
        // the balance into text. It is moved into the save, so the lambda can supply it only once.
        prepareGame("0", Value(0), [&](Value& root) { setKey(root, keys::kGem, std::move(gem)); });
        return start<ShopScene>();
    }
    void offerAdvertisements() {
        engine::HostBridge::instance().registerStaticMethod(ShopScene::kActivityClass, "showAd",
                                                            "()V", [this] { ++advertisements; });
    }
    int advertisements = 0;
};

TEST_F(ShopSceneTest, LoadsTwentyThreePicturesFourPercentEach) {
    prepareGame("0", Value(0));
    EXPECT_EQ(loadingPercents<ShopScene>(), percentSteps(4, 23));
}

TEST_F(ShopSceneTest, UnlockingSpendsGemsOnceAndOpensTheOutfitForEverySlotOfItsCharacter) {
    openWith(Value(320));  // an integer, as the hub's re-roll stores it
    EXPECT_TRUE(sees("320"));
    EXPECT_TRUE(sees("1/1"));
    EXPECT_EQ(picture("Shop_Scene/shop_bg_choose_1.png")->position(), kFrameAtFirstPlace);
    EXPECT_TRUE(sees("200")) << "the second outfit's gem price";

    // The first tap pays 120 of 320. The 200 left would just buy outfit 11, so a second tap that
    // acted would show as a balance of 0.
    tap(kUnlock);
    tap(kUnlock);
    EXPECT_TRUE(toastSays("解锁成功！"));
    Value saved = readSave();
    EXPECT_EQ(saved[keys::kGem], Value("200")) << "the second tap spends nothing";
    EXPECT_EQ(saved.atPath("personData/0/person_clothes/10/clothes_lock"), Value(0));
    EXPECT_EQ(saved.atPath("personData/0/person_clothes/11/clothes_lock"), Value(1));
    EXPECT_EQ(saved.atPath("personData/1/person_clothes/10/clothes_lock"), Value(1));
    EXPECT_EQ(saved.atPath("allSave/0/haveCloth").size(), 1u) << "nothing is bought here";
    EXPECT_EQ(picture("Shop_Scene/shop_bg_choose_1.png")->position(), kFrameAtFirstPlace)
        << "the next outfit is shown first";

    // Picking an entry lets the next unlock act at once, without waiting for the toast to pass.
    tap(kFirstPlace);
    tap(kUnlock);
    EXPECT_TRUE(toastSays("解锁成功！"));
    saved = readSave();
    EXPECT_EQ(saved[keys::kGem], Value("0")) << "a balance equal to the price is enough";
    EXPECT_EQ(saved.atPath("personData/0/person_clothes/11/clothes_lock"), Value(0));
    // Both locked outfits are gone, so no entry is selected and the frame is parked off the
    // canvas.
    EXPECT_EQ(picture("Shop_Scene/shop_bg_choose_1.png")->position(), (Point{-1000, -1000}));
    advance(1.5f);
    tap(kFirstPlace);
    tap(kUnlock);
    // With no entry to unlock, even a balance of 0 brings no complaint about gems.
    EXPECT_FALSE(toastSays("钻石不足！"));
    EXPECT_EQ(readSave(), saved);
}

TEST_F(ShopSceneTest, TooFewGemsChangeNothing) {
    // One gem short of the price of 120.
    openWith(Value("119"));
    tap(kUnlock);
    EXPECT_TRUE(toastSays("钻石不足！"));
    EXPECT_EQ(readSave()[keys::kGem], Value("119"));
    EXPECT_TRUE(sees("119"));
}

TEST_F(ShopSceneTest, AnUnlockTheFileRefusesIsUndone) {
    openWith(Value("500"));
    blockSaving();
    tap(kUnlock);
    EXPECT_TRUE(toastSays("购买失败！"));
    EXPECT_FALSE(toastSays("钻石不足！"));
    EXPECT_TRUE(sees("500"));
    // The static balance has to be rolled back with the label, or the retry would start from 380
    // and end at 260.
    EXPECT_EQ(ShopScene::num, 500);
    unblockSaving();
    advance(1.5f);
    tap(kUnlock);
    EXPECT_TRUE(toastSays("解锁成功！"));
    EXPECT_EQ(readSave()[keys::kGem], Value("380"));
}

TEST_F(ShopSceneTest, AfterTheSuccessToastUnlockActsOnTheEntryShownWithoutANewPick) {
    openWith(Value("500"));
    tap(kUnlock);
    tap(kUnlock);
    EXPECT_EQ(readSave()[keys::kGem], Value("380")) << "the second tap is the same tap";
    advance(1.5f);
    // There is only one page, so this tap neither turns a page nor picks an entry. The unlock that
    // follows takes outfit 11 for 200: 380 - 200 = 180.
    tap(kRight);
    tap(kUnlock);
    const Value saved = readSave();
    EXPECT_EQ(saved[keys::kGem], Value("180"));
    EXPECT_EQ(saved.atPath("personData/0/person_clothes/11/clothes_lock"), Value(0));
}

TEST_F(ShopSceneTest, AGrantTheFileRefusesIsToldAndNotShown) {
    offerAdvertisements();
    openWith(Value(35));
    // Made after openWith(), so that only what follows the scene's start meets the failing rename.
    const engine::AtomicWriteFault fault(engine::AtomicWriteStep::Rename);
    tap(kAdvert);
    EXPECT_TRUE(toastSays("保存失败！"));
    EXPECT_TRUE(sees("35"));
    // Still the integer 35: a grant that had been saved would read back as the text 45.
    EXPECT_EQ(readSave()[keys::kGem], Value(35));
}

// The hub reads the root `gem` in 64 bits; so do the unlock and the grant that write it back.
TEST_F(ShopSceneTest, ABalancePastTheThirtyTwoBitRangeIsSpentAndGrantedWhole) {
    offerAdvertisements();
    // Above 2^32 = 4294967296. Cut to 32 bits it would become 705032704, so the exact sums below
    // prove the wide path for both spending and granting.
    openWith(Value("5000000000"));
    EXPECT_TRUE(sees("5000000000"));
    tap(kUnlock);
    EXPECT_TRUE(toastSays("解锁成功！"));
    EXPECT_EQ(readSave()[keys::kGem], Value("4999999880"));
    tap(kAdvert);
    EXPECT_EQ(readSave()[keys::kGem], Value("4999999890"));
    EXPECT_TRUE(sees("4999999890"));
}

TEST_F(ShopSceneTest, AGemPriceOfFortyDigitsShowsItsFirstTwenty) {
    prepareGame("0", Value(0), [](Value& root) {
        setKey(root, keys::kGem, Value("0"));
        *root.findPath("personData/0/person_clothes/10/clothes_gem") =
            Value("1234567890123456789012345678901234567890");
    });
    start<ShopScene>();
    EXPECT_TRUE(sees("12345678901234567890"));
    EXPECT_FALSE(sees("1234567890123456789012345678901234567890"));
}

TEST_F(ShopSceneTest, PagesOfNineAndTheSelectionThatStaysOnItsPage) {
    openWith(Value("9999"));
    // Computers 5 to 14 are locked: ten entries on two pages.
    tap(tab(4));
    EXPECT_TRUE(sees("1/2"));
    // The ninth and last place of page 1, which holds computer 5 + 8 = 13.
    tap(place(8));
    const std::string ninth = "equip_icon/computer_13.png";
    EXPECT_EQ(picture(ninth)->position(), (Point{352 + 268 * 2, 1927 - 373 * 2}));
    tap(kRight);
    EXPECT_TRUE(sees("2/2"));
    EXPECT_EQ(picture("equip_icon/computer_14.png")->position(), (Point{352, 1927}));
    // The parked position (-1000, -1000) with the frame's usual offset of 17 and 68 taken off.
    EXPECT_EQ(picture("Shop_Scene/shop_bg_choose_1.png")->position(), (Point{-1017, -1068}))
        << "the selected entry waits on page 1";
    tap(kRight);
    EXPECT_TRUE(sees("2/2"));
    tap(kUnlock);
    EXPECT_EQ(readSave().atPath("computerList/13/equip_lock"), Value(0))
        << "the unlock acts on the entry selected on page 1";
    // Nine locked computers remain and fill exactly one page.
    EXPECT_TRUE(sees("1/1"));
    tap(kRight);
    EXPECT_TRUE(sees("1/1"));

    // These tabs have no locked entries. They still count as one page, and an unlock without a
    // selection must leave the save as it was.
    for (int empty : {5, 6}) {
        tap(tab(empty));
        EXPECT_TRUE(sees("1/1"));
        EXPECT_EQ(picture("Shop_Scene/shop_bg_choose_1.png")->position(), (Point{-1000, -1000}));
        const Value before = readSave();
        tap(kUnlock);
        EXPECT_EQ(readSave(), before);
    }
}

TEST_F(ShopSceneTest, TheAdvertisementGrantsTenGemsPerArmedTap) {
    offerAdvertisements();
    openWith(Value(35));
    tap(kAdvert);
    tap(kAdvert);
    EXPECT_EQ(advertisements, 1);
    EXPECT_EQ(readSave()[keys::kGem], Value("45"));
    EXPECT_TRUE(sees("45"));

    // Arming sets a state and does not add up: two calls followed by two taps still give one
    // grant.
    ShopScene::onBatteryStatus();
    ShopScene::onBatteryStatus();
    tap(kAdvert);
    tap(kAdvert);
    EXPECT_EQ(advertisements, 2) << "several host calls arm the button once";
    EXPECT_EQ(readSave()[keys::kGem], Value("55"));

    reopen<ShopScene>();
    tap(kAdvert);
    EXPECT_EQ(readSave()[keys::kGem], Value("65")) << "a new visit arms it again";
}

TEST_F(ShopSceneTest, WithoutTheHostsMethodNothingIsGrantedAndTheButtonIsSpent) {
    openWith(Value(35));
    // No host method is registered here, so the call fails and is logged. The tap uses up the
    // armed state all the same, which addNum at 0 shows.
    tap(kAdvert);
    EXPECT_TRUE(engine::Log::contains("jni no"));
    EXPECT_TRUE(engine::Log::contains("jni-java go"));
    EXPECT_EQ(ShopScene::addNum.load(), 0);
    EXPECT_EQ(readSave()[keys::kGem], Value(35));
}

TEST_F(ShopSceneTest, BackLeadsToTheHubThroughASecondsCover) {
    openWith(Value(0));
    tapText("返  回");
    // The two steps stand on either side of one second: the shop is still there at 0.9 s and gone
    // at 1.1 s.
    advance(0.9f);
    EXPECT_EQ(scene_registry::nameOf(*scene()), "ShopScene");
    advance(0.2f);
    EXPECT_EQ(scene_registry::nameOf(*scene()), "RoomScene");
}

}  // namespace
