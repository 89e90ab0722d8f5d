/*
 * Builds the assets screen from prepared save data and reads the outcome off its nodes: labels by
 * position or text, pictures by name, bars by percentage. Each test hands fan pools and further
 * slot edits to open, which writes the save before it starts the scene. The last two tests tap the
 * tab bar and follow the fade to the next scene.
 */
#include <gtest/gtest.h>

#include "engine/graphics/ProgressBar.h"
#include "engine/ui/Menu.h"
#include "scenes/character/AssetsScene.h"
#include "tests/character/CharacterFixture.h"
#include "ui/SceneRegistry.h"

using engine::Point;
using engine::Value;
using engine::ValueDict;
using engine::ValueList;

namespace {

using sheet_tabs::kAssets;
using sheet_tabs::kAttributes;
using sheet_tabs::kBack;
constexpr const char* kMedals[] = {"Assets_Scene/attribute_fans1.png",
                                   "Assets_Scene/attribute_fans2.png",
                                   "Assets_Scene/attribute_fans3.png"};
// Where the first three places show their names, and the rows 4 to 10 theirs.
constexpr Point kMedalNames[] = {{621, 2060}, {320.5f, 1998}, {935.5f, 1999}};
// Meant for places 4 to 10, which run downwards 90 apart: place 4 is at y 1890 and place 10 at
// 1890 - 540 = 1350.
Point rowName(int place) {
    return {327, 1890.0f - 90.0f * static_cast<float>(place - 4)};
}
// The numbers sit 3 higher than the names, and labelAt looks for an exact position, so the two
// need separate helpers.
Point rowNumber(int place) {
    return {189, 1893.0f - 90.0f * static_cast<float>(place - 4)};
}

// Gifts are taken as a Value because the tests store them both as numbers and as text.
Value fan(const std::string& name, Value gifts) {
    return ValueDict{{keys::kFansName, name}, {keys::kGiftNum, std::move(gifts)}};
}

class AssetsSceneTest : public CharacterFixture {
  protected:
    void open(ValueList pools, const Edit& more = {}) {
        // The extra edit runs after the pools are stored, so it sees them and may replace them.
        prepare([&](Value& root, Value& slot) {
            (*slot.dict())[keys::kFans] = pools;
            if (more) more(root, slot);
        });
        // Some tests open the screen more than once; the reset clears the earlier scene before the
        // next one starts.
        engine::Director::instance().reset();
        ASSERT_TRUE(start<AssetsScene>() != nullptr);
    }
    int count(const char* picture) const {
        int seen = 0;
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            // A sprite whose parent is a progress bar is part of that bar, so it is left out of
            // the count.
            if (node->shownPicture() == picture && dynamic_cast<engine::Sprite*>(node) != nullptr &&
                dynamic_cast<engine::ProgressBar*>(node->parent()) == nullptr)
                ++seen;
        }
        return seen;
    }
    float barPercent(const char* picture) const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            auto* bar = dynamic_cast<engine::ProgressBar*>(node);
            if (bar != nullptr && bar->shownPicture() == picture) return bar->percent();
        }
        ADD_FAILURE() << "no bar " << picture;
        // No bar is expected at -1, so the caller's comparison fails as well.
        return -1;
    }
};

// Equal gifts keep the gathering order: the earlier pool first, then the earlier fan of a pool.
TEST_F(AssetsSceneTest, TheBoardRanksPoolsZeroToThreeByGiftsKeepingTies) {
    // Eleven fans are gathered for ten places. "300" as text ties with the number 300, so 乙 of
    // pool 0 comes before 壬 of pool 3. Of the three fans with 50, 甲 takes place 3 and 丙 and 己
    // places 4 and 5. 子 with 0 gifts is eleventh and falls off, and 黑粉 sits in the fifth pool,
    // which is not ranked.
    open({ValueList{fan("甲", 50), fan("乙", "300")},
          ValueList{fan("丙", 50), fan("丁", 7), fan("戊", 9)},
          ValueList{fan("己", 50), fan("庚", 12), fan("辛", 8)},
          ValueList{fan("壬", 300), fan("癸", 1), fan("子", 0)}, ValueList{fan("黑粉", 100000)}});
    EXPECT_EQ(labelAt(kMedalNames[0]), "乙");
    EXPECT_EQ(labelAt(kMedalNames[1]), "壬");
    EXPECT_EQ(labelAt(kMedalNames[2]), "甲");
    EXPECT_EQ(labelAt({628, 2117}), "300");
    const char* rows[] = {"丙", "己", "庚", "戊", "辛", "丁", "癸"};
    for (int place = 4; place <= 10; ++place) {
        EXPECT_EQ(labelAt(rowNumber(place)), std::to_string(place));
        EXPECT_EQ(labelAt(rowName(place)), rows[place - 4]) << place;
    }
    // The gift count of place 10, which belongs to 癸, sits 1.5 above the height of its name.
    EXPECT_EQ(labelAt({785, 1890 - 90 * 6 + 1.5f}), "1");
    EXPECT_FALSE(sees("子"));
    EXPECT_FALSE(sees("黑粉"));
}

TEST_F(AssetsSceneTest, FewerThanTenFansShowOnlyThePlacesThatExist) {
    open({ValueList{fan("甲", 5), fan("乙", 4)}, ValueList{}, ValueList{fan("丙", 3)},
          ValueList{fan("丁", 2)}});
    EXPECT_EQ(count(kMedals[2]), 1);
    EXPECT_EQ(labelAt(rowName(4)), "丁");
    // An unused row leaves out its place number too, not just the name.
    EXPECT_EQ(labelAt(rowNumber(5)), "");

    open({ValueList{fan("甲", 5)}});
    EXPECT_EQ(count(kMedals[0]), 1);
    EXPECT_EQ(count(kMedals[1]), 0);
    EXPECT_EQ(labelAt(kMedalNames[1]), "");

    open({});
    EXPECT_EQ(count(kMedals[0]), 0);
    EXPECT_EQ(labelAt(rowNumber(4)), "");
}

TEST_F(AssetsSceneTest, TotalsCountThreeFanKindsInSixtyFourBitsAndShowMoneyAsStored) {
    struct Case {
        Value passers, loyal, haters, fourth, money;
        const char* fansText;
        const char* moneyText;
    };
    // The fourth count is no part of the total: 10 + 20 + 30 gives 60 in spite of the 999. In the
    // second case 2000000000 twice plus 7 gives 4000000007, more than 32 bits hold.
    const Case cases[] = {
        {10, "20", 30, 999, "1500", "粉丝总数：60", "金钱数：1500"},
        {"2000000000", "2000000000", "7", 0, 1234, "粉丝总数：4000000007", "金钱数：1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fansText);
        open({}, [&](Value&, Value& slot) {
            auto& fields = *slot.dict();
            fields[keys::kFansNum1] = c.passers;
            fields[keys::kFansNum2] = c.loyal;
            fields[keys::kFansNum3] = c.haters;
            fields[keys::kFansNum4] = c.fourth;
            fields[keys::kMoney] = c.money;
            fields[keys::kPeopleNum] = "88";
        });
        EXPECT_TRUE(sees(c.fansText));
        EXPECT_TRUE(sees(c.moneyText));
        EXPECT_TRUE(sees("直播间总人数：88"));
    }
}

// The bars take the raw count as their percentage; the label keeps the real count.
TEST_F(AssetsSceneTest, FanBarsFillUpToAHundredAndTheLabelsShowTheCount) {
    open({}, [](Value&, Value& slot) {
        auto& fields = *slot.dict();
        fields[keys::kFansNum1] = "57";
        fields[keys::kFansNum2] = 5000;
        fields[keys::kFansNum3] = 0;
    });
    // The picture numbers do not follow the count numbers: the first count fills bar3, the second
    // bar4 and the third bar1.
    EXPECT_EQ(barPercent("Assets_Scene/attribute_bar3.png"), 57);
    EXPECT_EQ(barPercent("Assets_Scene/attribute_bar4.png"), 100);
    EXPECT_EQ(barPercent("Assets_Scene/attribute_bar1.png"), 0);
    EXPECT_TRUE(sees("路粉  57"));
    EXPECT_TRUE(sees("铁粉  5000"));
    EXPECT_TRUE(sees("黑粉  0"));
    EXPECT_EQ(count("Assets_Scene/attribute_bar2.png"), 0);
}

TEST_F(AssetsSceneTest, GiftCountsAndTheirTotalMissingOnesReadAsZero) {
    open({}, [](Value&, Value& slot) {
        (*slot.dict())[keys::kGiftList] = ValueList{"3000000000", 2, "3", 4};
    });
    // These labels belong to list positions 0, 2, 3 and 4. The list ends at position 3, so the
    // last one shows 0, and the total is 3000000000 + 2 + 3 + 4.
    EXPECT_EQ(labelAt({280, 578}), "3000000000");
    EXPECT_EQ(labelAt({918, 578}), "3");
    EXPECT_EQ(labelAt({280, 442}), "4");
    EXPECT_EQ(labelAt({918, 442}), "0");
    EXPECT_TRUE(sees("礼物总数：3000000009"));
    EXPECT_EQ(AssetsScene::giftNum0, 3000000000LL);
}

TEST_F(AssetsSceneTest, TheTabBarLeadsBackOnceAndWritesNothing) {
    open({});
    // The whole save is kept, so a write to any part of it would show in the comparison at the
    // end.
    const Value before = readSave();
    // Tapping the tab of the screen already open must leave that screen in place.
    tap(kAssets);
    EXPECT_EQ(scene_registry::nameOf(*scene()), "AssetsScene");
    tap(kAttributes);
    // A second button during the fade does not change the destination.
    tap(kBack);
    leaveAndLoad();
    EXPECT_EQ(scene_registry::nameOf(*scene()), "DetailsScene");
    EXPECT_EQ(readSave(), before);
}

TEST_F(AssetsSceneTest, BackLeadsToTheHub) {
    open({});
    tap(kBack);
    // Just long enough for the 1.0 s fade to finish.
    advance(1.1f);
    EXPECT_EQ(scene_registry::nameOf(*scene()), "RoomScene");
}

}  // namespace
