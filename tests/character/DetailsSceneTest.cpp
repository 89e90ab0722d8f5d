/*
 * Drives the character sheet with queued touches and checks both the labels on screen and the slot
 * in the save file. A test calls open() to write a known slot 0 and start the scene, then reads
 * figures back by the exact positions of their labels. Spent points stay in the scene until the
 * back button writes them, so the screen and savedSlot() can differ in between. DetailsScene::time
 * and free_pointV are static and outlive a scene, so a hold must leave them in order for the next
 * one.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/data/AtomicFile.h"
#include "scenes/character/DetailsScene.h"
#include "tests/character/CharacterFixture.h"
#include "ui/SceneRegistry.h"

using engine::Point;
using engine::Value;
using engine::ValueList;

namespace {

using sheet_tabs::kAssets;
using sheet_tabs::kAttributes;
using sheet_tabs::kBack;
constexpr Point kPopupPanel{461, 1517};
constexpr Point kParkedPopup{-5000, -5000};
constexpr const char* kPanelPicture = "Details_Scene/attribute_bg2_flair.png";
constexpr float kLevelY[] = {2143, 2011, 1878, 1746, 1613, 1481};
constexpr float kExperienceY[] = {2185, 2053, 1920, 1788, 1655, 1523};
constexpr float kAddY[] = {2109, 1977, 1842, 1716, 1583, 1455};

// The touch point is 50 above the row's entry in kAddY, so row 0 is pressed at (1027, 2159).
Point addButton(int row) {
    return {1027, kAddY[row] + 50};
}

// Four names stand in a row, 230 apart, and each further row is 121 lower. For i = 12, 12 % 4 = 0
// gives x 180 and 12 / 4 = 3 gives y 1210 - 363 = 847.
Point talentName(int i) {
    return {180.0f + 230.0f * static_cast<float>(i % 4),
            1210.0f - 121.0f * static_cast<float>(i / 4)};
}

class DetailsSceneTest : public CharacterFixture {
  protected:
    // Levels 10 to 60, experience 98, 99, 0, 0, 0, 100, `points` free points and the talents given.
    void open(Value points, ValueList talents = {0, 1}, const Edit& more = {}) {
        prepare([&](Value& root, Value& slot) {
            auto& fields = *slot.dict();
            // Row 1 is stored as text here and in the experience list, so tests on that row also
            // cover reading text as a number.
            fields[keys::kAttribute] = ValueList{10, "20", 30, 40, 50, 60};
            fields[keys::kAttributeExp] = ValueList{98, "99", 0, 0, 0, 100};
            fields[keys::kAttributePoint] = points;
            fields[keys::kHaveTalent] = talents;
            // Runs last, so a test can overwrite or erase the fields set above.
            if (more) more(root, slot);
        });
        // The save has to be written before the scene starts, since the figures under test come
        // from it.
        engine::Director::instance().reset();
        // A failed ASSERT returns from open() only; the calling test goes on.
        ASSERT_TRUE(start<DetailsScene>() != nullptr);
    }
    // labelAt() compares positions exactly and gives an empty string when nothing matches, so a
    // label that has moved fails as "".
    std::string level(int row) const { return labelAt({338, kLevelY[row]}); }
    std::string experience(int row) const { return labelAt({933, kExperienceY[row]}); }
    std::string freePoints() const { return labelAt({1074, 2255}); }
    // The panel stays on the stage while closed, parked at kParkedPopup, so its position tells
    // whether the pop-up is open.
    Point popupPanel() const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (node->shownPicture() == kPanelPicture) return node->position();
        }
        return {};
    }
    // Leaves the finger down. The hold goes on through later calls until the test releases or
    // cancels it, the scene is replaced or the points run out.
    void hold(int row, float seconds) {
        press(addButton(row));
        advance(seconds);
    }
};

TEST_F(DetailsSceneTest, ShowsTheSlotsLevelsExperienceAndFreePoints) {
    open(7);
    EXPECT_EQ(freePoints(), "自由经验点：7");
    EXPECT_EQ(level(1), "20");
    EXPECT_EQ(experience(1), "99/100");
    // A stored 100 is shown as it is; opening the sheet does not turn it into a level.
    EXPECT_EQ(experience(5), "100/100");
    for (const char* grade : {"优", "良", "差"}) EXPECT_TRUE(sees(grade)) << grade;
}

TEST_F(DetailsSceneTest, APointAt98Then99TakesTheLevel) {
    open(2);
    // 98 + 1 = 99 stays below 100, so only the experience moves. The second tap reaches 100, which
    // becomes level 11 with experience 0.
    tap(addButton(0));
    EXPECT_EQ(experience(0), "99/100");
    EXPECT_EQ(level(0), "10");
    EXPECT_EQ(freePoints(), "自由经验点：1");
    tap(addButton(0));
    EXPECT_EQ(experience(0), "0/100");
    EXPECT_EQ(level(0), "11");
    EXPECT_EQ(freePoints(), "自由经验点：0");
    // No points left: nothing more.
    tap(addButton(0));
    // 1.5 s is past the one-second wait, so this covers the repeating ticks as well as the press.
    hold(0, 1.5f);
    release(addButton(0));
    EXPECT_EQ(experience(0), "0/100");
    EXPECT_EQ(level(0), "11");
}

// 100, which journal and stream events can leave, takes a point like 99 and keeps the rest.
TEST_F(DetailsSceneTest, AnExperienceOfAHundredTakesTheLevelAndKeepsTheRest) {
    // 100 + 1 = 101 gives one level, 60 to 61, and leaves 101 - 100 = 1.
    open(1);
    tap(addButton(5));
    EXPECT_EQ(level(5), "61");
    EXPECT_EQ(experience(5), "1/100");
}

TEST_F(DetailsSceneTest, AStoredNegativeCountSpendsNothing) {
    // The count must be above zero to be spent; a check for zero alone would let -4 through.
    open("-4");
    tap(addButton(2));
    EXPECT_EQ(experience(2), "0/100");
    EXPECT_EQ(freePoints(), "自由经验点：-4");
}

TEST_F(DetailsSceneTest, HoldingAddsOneAtThePressThenOnePerTickAfterASecond) {
    open(30);
    press(addButton(3));
    EXPECT_EQ(experience(3), "1/100");
    advance(0.9f);
    EXPECT_EQ(experience(3), "1/100");
    advance(0.1f);
    EXPECT_EQ(experience(3), "2/100");
    // Ticks are 0.1 s apart. The one at 1.0 s made the count 2, and five more in this half second
    // make it 7.
    advance(0.5f);
    EXPECT_EQ(experience(3), "7/100");
    // Sliding off the button keeps adding; the lift ends it wherever it is.
    release({100, 100});
    advance(1.0f);
    EXPECT_EQ(experience(3), "7/100");
    EXPECT_FALSE(scene()->hasTimer("longPress"));
    EXPECT_EQ(DetailsScene::time, 0.0f);
    // A hold runs out with the points.
    hold(3, 4.0f);
    // 7 of the 30 points were spent before this hold. The press takes one more and ticks from 1.0
    // s to about 3.1 s take the other 22, so the points end before the 4 s do.
    EXPECT_EQ(experience(3), "30/100");
    EXPECT_EQ(freePoints(), "自由经验点：0");
}

// A cancelled touch (the finger taken away) ends the hold like a lift, and a new press starts its
// hold from nothing, whatever an earlier one left behind.
TEST_F(DetailsSceneTest, ACancelledTouchEndsTheHoldAndEachPressStartsAfresh) {
    open(30);
    // One point at the press and ticks at 1.0, 1.1 and 1.2 s make 4.
    hold(4, 1.25f);
    EXPECT_EQ(experience(4), "4/100");
    cancel(addButton(4));
    EXPECT_FALSE(scene()->hasTimer("longPress"));
    EXPECT_EQ(DetailsScene::time, 0.0f);
    advance(1.0f);
    EXPECT_EQ(experience(4), "4/100");

    // Stands for a leftover hold time. If the press did not reset it, the one-second wait would
    // already be over and ticks would add more than the single point expected.
    DetailsScene::time = 5;
    hold(4, 0.5f);
    EXPECT_EQ(experience(4), "5/100");

    // The scene replaced under a held finger ends the hold too.
    advance(0.7f);
    // The hold is 1.2 s old and ticking here, so the replaced scene has a running hold to end.
    engine::Director::instance().replace(scene_registry::make(SceneId::Room));
    frames(1);
    EXPECT_EQ(DetailsScene::time, 0.0f);
}

TEST_F(DetailsSceneTest, TheTalentGridShowsEveryOwnedTalentAndItsTextWhileTouched) {
    ValueList many;
    // Ids alternate between the number 3 and the text "5", repeats included. Entry 12 is even, so
    // the fourth row starts with talent 3.
    for (int i = 0; i < 13; ++i) many.push_back(i % 2 == 0 ? Value(3) : Value("5"));
    open(0, many);
    const Value talents = startingData()[keys::kPersonTalent];
    const std::string third = talents.at(3)[keys::kTalenName].asString();
    const std::string fifth = talents.at(5)[keys::kTalenName].asString();
    EXPECT_EQ(labelAt(talentName(0)), third);
    EXPECT_EQ(labelAt(talentName(1)), fifth);
    EXPECT_EQ(labelAt({180, 847}), third);

    EXPECT_EQ(popupPanel(), kParkedPopup);
    press(talentName(12) + Point{10, 10});
    EXPECT_EQ(popupPanel(), kPopupPanel);
    EXPECT_TRUE(sees(talents.at(3)[keys::kTalenText].asString()));
    // The lift is far from the name, so closing does not depend on where the finger ends.
    release({600, 600});
    EXPECT_EQ(popupPanel(), kParkedPopup);

    // The frame beside the name shows nothing; a cancelled touch closes the pop-up.
    tap({165, 1192});
    EXPECT_EQ(popupPanel(), kParkedPopup);
    press(talentName(1) + Point{10, 10});
    EXPECT_TRUE(sees(talents.at(5)[keys::kTalenText].asString()));
    cancel(talentName(1));
    EXPECT_EQ(popupPanel(), kParkedPopup);
}

TEST_F(DetailsSceneTest, ATalentOutsideTheListKeepsItsPlaceWithoutAName) {
    // Cleared before open() because the bad id is reported while the scene is built.
    engine::Log::clear();
    open(0, {"99", -1, 2});
    EXPECT_TRUE(engine::Log::contains("talent id 99 lies outside personTalent"));
    EXPECT_EQ(labelAt(talentName(0)), "");
    EXPECT_EQ(labelAt(talentName(1)), "");
    const Value talents = startingData()[keys::kPersonTalent];
    // Talent 2 still stands in the third place: the two bad ids before it are not closed up.
    EXPECT_EQ(labelAt(talentName(2)), talents.at(2)[keys::kTalenName].asString());
    tap(talentName(0) + Point{10, 10});
    EXPECT_EQ(popupPanel(), kParkedPopup);
}

TEST_F(DetailsSceneTest, BackWritesEveryFigureAsANumberAtTheTapAndOnlyOnce) {
    open(5);
    // Row 1 goes from 20 with 99 to 21 with 0, and the hold below adds one to row 2 at its press,
    // so 5 - 2 = 3 points remain.
    tap(addButton(1));
    hold(2, 0.5f);
    // The back tap comes from a second finger while the first still holds.
    engine::Director::instance().queueTouch(engine::TouchPhase::Began, kBack, 1);
    frames(1);
    engine::Director::instance().queueTouch(engine::TouchPhase::Ended, kBack, 1);
    frames(1);
    // Read before the fade has run, which shows that the tap itself writes.
    const Value atTap = savedSlot();
    EXPECT_EQ(atTap[keys::kAttributePoint], Value(3));
    EXPECT_EQ(atTap[keys::kAttribute], Value(ValueList{10, 21, 30, 40, 50, 60}));
    EXPECT_EQ(atTap[keys::kAttributeExp], Value(ValueList{98, 0, 1, 0, 0, 100}));
    // The hold goes on during the fade but adds nothing, and nothing more is written.
    advance(0.9f);
    // The hold is past 1.4 s, so ticks would have lowered the count by now if they still added.
    EXPECT_EQ(DetailsScene::free_pointV, 3);
    EXPECT_EQ(savedSlot(), atTap);
    advance(0.2f);
    EXPECT_EQ(scene_registry::nameOf(*scene()), "RoomScene");
}

TEST_F(DetailsSceneTest, MissingListsReadAsZeroAndBackWritesAllSix) {
    open(1, {}, [](Value&, Value& slot) {
        slot.dict()->erase(keys::kAttributeExp);
        (*slot.dict())[keys::kAttribute] = ValueList{4};
    });
    EXPECT_EQ(level(0), "4");
    EXPECT_EQ(level(5), "0");
    tap(addButton(5));
    tap(kBack);
    const Value saved = savedSlot();
    // The short list is filled up to six entries with zeros, and so is the erased one below.
    EXPECT_EQ(saved[keys::kAttribute], Value(ValueList{4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(saved[keys::kAttributeExp], Value(ValueList{0, 0, 0, 0, 0, 1}));
}

TEST_F(DetailsSceneTest, PointsTheFileRefusesStayOnTheScreenForAnotherTry) {
    open(5);
    const Value before = savedSlot();
    tap(addButton(0));
    {
        // Makes the write fail at its rename step until the end of this block, so the later back
        // tap can succeed.
        const engine::AtomicWriteFault fault(engine::AtomicWriteStep::Rename);
        tap(kBack);
    }
    advance(1.1f);
    EXPECT_EQ(scene_registry::nameOf(*scene()), "DetailsScene");
    EXPECT_TRUE(sees("保存失败！"));
    // The refused figures must not stay in the save held in memory either; only the screen keeps
    // them.
    EXPECT_EQ(sceneAs<DetailsScene>()->save().root(), readSave());
    EXPECT_EQ(savedSlot(), before);
    tap(kBack);
    EXPECT_EQ(savedSlot()[keys::kAttributePoint], Value(4));
}

// The assets button drops the points spent; the attributes tab opened again shows the file.
TEST_F(DetailsSceneTest, TheAssetsButtonLeavesWithoutWriting) {
    open(5);
    const Value before = savedSlot();
    tap(addButton(0));
    tap(addButton(0));
    tap(kAssets);
    // This tap falls in the fade to the assets. Were it taken, it would write the spent points and
    // lead elsewhere.
    tap(kBack);
    leaveAndLoad();
    EXPECT_EQ(scene_registry::nameOf(*scene()), "AssetsScene");
    EXPECT_EQ(savedSlot(), before);
    tap(kAttributes);
    leaveAndLoad();
    EXPECT_EQ(scene_registry::nameOf(*scene()), "DetailsScene");
    // The two taps had made this level 11 with experience 0 on the old screen.
    EXPECT_EQ(level(0), "10");
    EXPECT_EQ(experience(0), "98/100");
    EXPECT_EQ(freePoints(), "自由经验点：5");
}

}  // namespace
