/*
 * Plays the hub room through taps, drags and simulated time, then compares what is shown, the
 * layers' static flags and the save file. prepare writes a save and enter starts the scene from
 * it, so edits to the save belong before enter; the running scene works on its own copy,
 * hub->save(). The fixtures for the journal, the agent and the streaming overlay build on the same
 * base and add their own saves. The flags are static, so they outlive a scene and can carry over
 * from one case to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/SceneQueries.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/PropertyList.h"
#include "engine/data/Value.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/SoftwareCanvas.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureCache.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "save/SaveStore.h"
#include "scenes/hub/RoomLayer.h"
#include "scenes/hub/RoomScene.h"
#include "tests/support/CoveredLabels.h"
#include "tests/support/GameFixture.h"
#include "ui/DesignCanvas.h"
#include "ui/Parking.h"
#include "ui/RoomTopLayer.h"
#include "ui/SceneRegistry.h"

using engine::Point;
using engine::Value;
using engine::ValueList;

namespace {

// The values index hotspots()->items(), so they must keep the order in which the menu holds its
// items.
enum Hotspot { kWardrobe, kBed, kDoor, kChair, kPlant, kJournalPicture, kAgent };

class RoomSceneTest : public GameFixture {
  protected:
    using SlotEdit = std::function<void(Value& slot, Value& root)>;

    // The starting data with slot 0 a game in progress at `time`, today's refresh done and its
    // first journal page answered.
    void prepare(int time, const SlotEdit& edit = {}) {
        prepareSave([&](Value& root) {
            Value& slot = *root.findPath("allSave/0");
            auto& fields = *slot.dict();
            fields[keys::kIsType] = "1";
            fields[keys::kTime] = std::to_string(time);
            fields[keys::kPower] = "80";
            fields[keys::kAttribute] = ValueList{40, 10, 10, 10, 10, 10};
            // The next midnight: 8 gives 24 and 71 gives 72. As this lies ahead of `time`,
            // entering the hub finds no refresh due; tests that want one set the field to "0" or
            // let a rest pass it.
            fields[keys::kFireTime] = std::to_string((time / 24 + 1) * 24);
            fields[keys::kSetStory] = 1;
            // The edit runs last, so a test can replace any of the values set above.
            if (edit) edit(slot, root);
        });
    }
    // Starts the hub from the save as it now stands and keeps a pointer to it. The scene is not
    // owned here: once another scene has replaced it, tests ask sceneName() and leave `hub` alone.
    RoomScene* enter() {
        run(RoomScene::createScene());
        // A scene already running is replaced at the next frame.
        frames(1);
        waitForLoads();
        hub = sceneAs<RoomScene>();
        return hub;
    }
    // Gives the slot as a copy taken from the file, so a slot kept from before an action can be
    // compared with one read after it. hub->save() shows the scene's copy instead, and the two
    // differ if a write was not made or not taken back.
    Value savedSlot() const { return readSave().atPath("allSave/0"); }
    std::string sceneName() const {
        return scene() != nullptr ? scene_registry::nameOf(*scene()) : "";
    }

    void tapNode(const engine::Node* node) { tap(node->worldBounds().centre()); }
    void tapHotspot(Hotspot hotspot) { tapNode(hub->hotspots()->items()[hotspot]); }
    // The touch is only queued and a frame delivers it, so the parts of a drag reach the scene in
    // separate frames, as a finger's would.
    void touch(engine::TouchPhase phase, Point at) {
        engine::Director::instance().queueTouch(phase, at);
        frames(1);
    }
    // Finds the first visible node showing the picture in drawing order, which is the lowest one
    // if several show it. Null when none does.
    engine::Node* seenPicture(std::string_view path) const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (engine::isSeen(*node) && node->shownPicture() == path) return node;
        }
        return nullptr;
    }
    bool showsPicture(std::string_view path) const { return seenPicture(path) != nullptr; }

    RoomScene* hub = nullptr;
};

TEST_F(RoomSceneTest, TheRoomLooksLikeTheHour) {
    struct Case {
        int hour;
        const char* wall;
    };
    // Both sides of each change of wall are tried: night until 5, morning from 6 to 18, afternoon
    // from 19 to 21 and night again from 22.
    const Case cases[] = {{5, "bg_room_new/bg_room_wall_night.png"},
                          {6, "bg_room_new/bg_room_wall_morning.png"},
                          {18, "bg_room_new/bg_room_wall_morning.png"},
                          {19, "bg_room_new/bg_room_wall_afternoon.png"},
                          {21, "bg_room_new/bg_room_wall_afternoon.png"},
                          {22, "bg_room_new/bg_room_wall_night.png"}};
    for (const Case& c : cases) {
        // Two whole days are put before the hour, so 48 + 5 = 53 has to be reduced to the hour 5
        // before a wall is chosen.
        prepare(48 + c.hour);
        ASSERT_NE(enter(), nullptr);
        EXPECT_TRUE(showsPicture(c.wall)) << c.hour;
        EXPECT_EQ(RoomTopLayer::isScene, 1);
    }
}

// Stamina 9 is refused with a message and the overlay stays shut; 10 is just enough. The flags
// show the same: goLayerInt is 0 with no panel open and 1 with one open.
TEST_F(RoomSceneTest, TheChairNeedsStaminaAboveNine) {
    prepare(8, [](Value& slot, Value&) {
        slot.dict()->at(keys::kPower) = "9";
        slot.dict()->at(keys::kFireList) = ValueList{"0", "1", "0", "1"};
    });
    enter();
    tapHotspot(kChair);
    advance(0.3f);
    EXPECT_TRUE(sees("已经很累了，明天再继续工作吧!"));
    EXPECT_EQ(RoomLayer::goLayerInt, 0);
    EXPECT_FALSE(sees("单机游戏"));

    prepare(8, [](Value& slot, Value&) {
        slot.dict()->at(keys::kPower) = "10";
        slot.dict()->at(keys::kFireList) = ValueList{"0", "1", "0", "1"};
    });
    enter();
    tapHotspot(kChair);
    EXPECT_TRUE(sees("单机游戏"));
    EXPECT_EQ(RoomLayer::goLayerInt, 1);
    // The fire list marks the trending types by position: in 0, 1, 0, 1 these are types 1 and 3,
    // and fireA1 and fireA2 take them in that order.
    EXPECT_EQ(RoomLayer::fireA1, 1);
    EXPECT_EQ(RoomLayer::fireA2, 3);
    // A flame sits 158 to the right of its item's place and 76.5 above it. Item 1 at (616, 606.5)
    // gives (774, 683) and item 3 at (236, 384.5) gives (394, 461).
    EXPECT_EQ(hub->overlay()->flame(0)->position(), (Point{774, 683}));
    EXPECT_EQ(hub->overlay()->flame(1)->position(), (Point{394, 461}));
    // While the overlay is open the other hotspots do nothing.
    tapHotspot(kBed);
    EXPECT_FALSE(sees("是否进行休息"));
}

TEST_F(RoomSceneTest, TheRestDialogShowsItsQuestionAndBothCaptionsOnTheirButtons) {
    prepare(8);
    enter();
    tapHotspot(kBed);
    const engine::Node* panel = seenPicture("Company_Scene/agent_bg_menu.png");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(sees("确  定"));
    EXPECT_TRUE(sees("返  回"));
    // Comparing with an empty list, and not just asking whether it is empty, makes a failure print
    // the labels that are covered.
    EXPECT_EQ(coveredLabels(*scene(), panel), std::vector<std::string>{});
}

// 23:00 of day 3: the rest ends at 06:00 of day 4 with the day refreshed and, already in the
// file the refresh writes, the stamina restored.
TEST_F(RoomSceneTest, ARestMovesToTheMorningAndOpensTheDaysPage) {
    // Level 7 allows 2 x 7 = 14 stamina and a rest gains 12, so 3 + 12 stops at 14. The refresh
    // prepared for hour 72 falls due because the rest ends at 78.
    prepare(71, [](Value& slot, Value&) {
        slot.dict()->at(keys::kPower) = "3";
        slot.dict()->at(keys::kAttribute) = ValueList{7, 10, 10, 10, 10, 10};
    });
    enter();
    tapHotspot(kBed);
    EXPECT_TRUE(sees("是否进行休息"));
    tapText("确  定");
    advance(2.0f);
    frames(2);
    // Two seconds in, the file is already complete while the new day is not yet shown; the second
    // half of the fade brings it into view.
    const Value night = savedSlot();
    EXPECT_EQ(night[keys::kTime], Value("78"));
    EXPECT_EQ(night[keys::kPower], Value("14"));
    // The next refresh is set a full day after the moment of this one, 78 + 24, and not at the
    // next midnight, which would be 96.
    EXPECT_EQ(night[keys::kFireTime], Value("102"));
    EXPECT_FALSE(sees("第4天"));
    advance(2.0f);
    frames(2);
    EXPECT_TRUE(sees("第4天"));
    EXPECT_TRUE(sees("6:00"));
    EXPECT_TRUE(sees("14/14"));
    EXPECT_EQ(hub->dimmer()->opacity(), 0);
    // The day's page is waiting for an answer, so the room behind it takes no taps.
    EXPECT_FALSE(hub->hotspots()->isEnabled());
}

// Builds a save whose journal page is not yet answered. Its effects and schedule are fixed here,
// so the tests can work out the money and stamina to expect.
class RoomJournalTest : public RoomSceneTest {
  protected:
    // Day index `time` / 24 shows an event whose first choice adds 50 money and 10 stamina.
    void prepareDay(int time) {
        prepare(time, [](Value& slot, Value& root) {
            slot.dict()->at(keys::kSetStory) = 0;
            // Type 11 acts on money and type 13 on stamina. Operation 0 adds the amount and
            // operation 1 takes it away, as the test of the unpaid cost uses it.
            Value effect(engine::ValueDict{
                {keys::kEffectType, 11}, {keys::kEffectOperation, 0}, {keys::kEffectAmount, 50}});
            Value stamina(engine::ValueDict{
                {keys::kEffectType, 13}, {keys::kEffectOperation, 0}, {keys::kEffectAmount, 10}});
            Value choice(engine::ValueDict{{keys::kBackText, "好主意"},
                                           {keys::kBackResult, ValueList{effect, stamina}}});
            // Both answers hold the same choice, so the effects do not depend on which button is
            // hit.
            Value page(engine::ValueDict{{keys::kEventText, "今天的事"},
                                         {keys::kSelectText1, "甲"},
                                         {keys::kSelectText2, "乙"},
                                         {keys::kSelectType1, choice},
                                         {keys::kSelectType2, choice}});
            *root.findPath("personData/0/dayList/0") = page;
            // The schedule gives a page number for each day index. A hundred zeros send every
            // index below 100 to page 0, the page replaced just above, and that includes index 89
            // of the last day.
            ValueList schedule(100, Value(0));
            slot.dict()->at(keys::kSetDayList) = schedule;
        });
    }
    // A fixed point, the first answer's button, which has an effect only while the page is waiting
    // for an answer.
    void chooseFirst() { tap({933, 1373}); }
};

TEST_F(RoomJournalTest, TheFirstEntryShowsThePageAndAChoiceIsSavedAtOnce) {
    prepareDay(8);
    enter();
    EXPECT_TRUE(sees("今天的事"));
    EXPECT_TRUE(sees("第1天"));
    // The value 1 goes with a head button that ignores taps, 0 with one that works.
    EXPECT_EQ(RoomTopLayer::isHeadAble, 1);
    EXPECT_EQ(savedSlot()[keys::kSetStory], Value(0)) << "the flag waits for the next write";

    chooseFirst();
    const Value slot = savedSlot();
    // The starting 2000 plus 50, and below it the prepared 80 plus 10. Attribute level 40 gives a
    // maximum of 80, so the "90/80" shown further down means that an effect may lift stamina above
    // its maximum.
    EXPECT_EQ(slot[keys::kMoney].asInt64(), 2050);
    EXPECT_EQ(slot[keys::kPower].asInt64(), 90);
    EXPECT_EQ(slot[keys::kSetStory], Value(1));
    EXPECT_TRUE(sees("2050"));
    EXPECT_TRUE(sees("90/80"));
    // A second tap while the page closes changes nothing more.
    chooseFirst();
    EXPECT_EQ(savedSlot()[keys::kMoney].asInt64(), 2050);
    // The reply is still missing after 1.9 seconds and there after 2.2, so the page takes about
    // two seconds to give way to it.
    advance(1.9f);
    EXPECT_FALSE(sees("好主意"));
    advance(0.3f);
    EXPECT_TRUE(sees("好主意"));
    EXPECT_FALSE(sees("今天的事"));
    EXPECT_TRUE(hub->hotspots()->isEnabled());
    EXPECT_EQ(RoomTopLayer::isHeadAble, 0);
}

TEST_F(RoomJournalTest, AChoiceTheFileDoesNotTakeIsTakenBackAndThePageStays) {
    prepareDay(8);
    enter();
    {
        // The fault lasts until the end of this block, so just this choice fails and the one made
        // later is written.
        const engine::AtomicWriteFault fault(engine::AtomicWriteStep::Rename);
        chooseFirst();
    }
    advance(0.3f);
    EXPECT_TRUE(sees("保存失败！"));
    EXPECT_TRUE(sees("2000")) << "the top bar keeps the file's money";
    // The scene's copy was changed before the write failed. It has to be back at the file's value,
    // or the next successful write would save the failed choice too.
    EXPECT_EQ(hub->save().root().atPath("allSave/0/money"), savedSlot()[keys::kMoney]);
    advance(2.5f);
    EXPECT_FALSE(sees("好主意"));
    EXPECT_TRUE(sees("今天的事")) << "the page waits for a choice the file takes";

    chooseFirst();
    // 2050 and 90, not 2100 and 100: the failed attempt left nothing that the second one could add
    // to.
    EXPECT_EQ(savedSlot()[keys::kMoney].asInt64(), 2050);
    EXPECT_EQ(savedSlot()[keys::kPower].asInt64(), 90);
}

TEST_F(RoomJournalTest, AnsweringTheLastDayEndsTheGame) {
    // 2136 is 89 x 24, so this is hour 23 of day index 89, the ninetieth day.
    prepareDay(2136 + 23);
    enter();
    chooseFirst();
    frames(2);
    EXPECT_EQ(sceneName(), "EndScene");
    EXPECT_EQ(savedSlot()[keys::kMoney].asInt64(), 2050);
}

// A cost the player cannot pay ends the game after the whole choice is saved.
TEST_F(RoomJournalTest, AnUnpaidCostEndsTheGameWithTheChoiceSaved) {
    prepareDay(8);
    // The page exists only after prepareDay has written it, so the save is read back, changed and
    // written again before the scene starts.
    Value root = readSave();
    root.findPath("allSave/0")->dict()->at(keys::kMoney) = "40";
    // Turns the gain of 50 into a cost of 50, which the 40 set above cannot cover. The money then
    // stays at 40 instead of falling below zero.
    root.findPath("personData/0/dayList/0/selectType1/backResult/0")
        ->dict()
        ->at(keys::kEffectOperation) = 1;
    writeSave(root);
    enter();
    chooseFirst();
    frames(2);
    EXPECT_EQ(sceneName(), "EndScene");
    const Value slot = savedSlot();
    EXPECT_EQ(slot[keys::kMoney].asInt64(), 40);
    EXPECT_EQ(slot[keys::kPower].asInt64(), 90) << "the later effect still applies";
}

// With an empty schedule even day index 0 has no page. The hub logs this and stays usable: its
// hotspots work and the head button is not held back.
TEST_F(RoomJournalTest, ADayPastTheScheduleShowsNoPage) {
    prepare(8, [](Value& slot, Value&) {
        slot.dict()->at(keys::kSetStory) = 0;
        slot.dict()->at(keys::kSetDayList) = ValueList{};
    });
    enter();
    EXPECT_TRUE(engine::Log::contains("no journal entry for day index 0"));
    EXPECT_TRUE(hub->hotspots()->isEnabled());
    EXPECT_EQ(RoomTopLayer::isHeadAble, 0);
}

TEST_F(RoomSceneTest, SettingsSlidersSetAndSaveTheVolumes) {
    prepare(8);
    enter();
    tapHotspot(kPlant);
    EXPECT_EQ(RoomTopLayer::isHeadAble, 1);
    // Only y is used below, as the knob's row; its x is read from the save for each case.
    const Point knob{973, 1831};
    struct Case {
        float to;
        float x;
        float volume;
        const char* saved;
    };
    // From 963: far left rests at 495, far right at 963, 731.5 gives (731 - 500) / 463.
    const Case cases[] = {{300, 495, 0, "495.0000000"},
                          {2000, 963, 1, "963.0000000"},
                          {731.5f, 731.5f, 231.0f / 463, "731.5000000"}};
    for (const Case& c : cases) {
        // The knob is gripped 10 to the right of its saved position and moved to `to` + 10. It
        // keeps that distance from the finger and so comes to rest at `to`, not under the finger.
        // The saved text "963.0000000" reads as the integer 963.
        const Point from{static_cast<float>(readSave()[keys::kMusicPosition].asInt()) + 10, knob.y};
        touch(engine::TouchPhase::Began, from);
        // The knob follows the finger across but stays on its row.
        touch(engine::TouchPhase::Moved, {c.to + 10, from.y + 50});
        // Checked before the release, because the volume follows the finger during the drag while
        // the file is written at its end.
        EXPECT_FLOAT_EQ(RoomScene::musicV, c.volume) << c.x;
        // The finger is lifted back at its starting point, yet the saved position is the one from
        // the last move: the place of release does not count.
        touch(engine::TouchPhase::Ended, {from.x, from.y});
        const Value root = readSave();
        EXPECT_FLOAT_EQ(root[keys::kMusic].asFloat(), c.volume) << c.x;
        // The position is saved as text with a float's seven places, and the comparison would fail
        // for a number of the same size.
        EXPECT_EQ(root[keys::kMusicPosition], Value(c.saved));
    }
    EXPECT_TRUE(engine::Log::contains("qqq == "));
    tapText("返  回");
    EXPECT_EQ(RoomLayer::goLayerInt, 0);
    EXPECT_EQ(RoomTopLayer::isHeadAble, 0);
}

// What the player does in the hub and the file does not take is taken back and told; what the
// hub writes of its own accord is taken back in the copy alone. Either way the copy stays the file.
TEST_F(RoomSceneTest, AWriteTheFileDoesNotTakeLeavesTheCopyAsTheFile) {
    struct Case {
        const char* what;
        // Changes the starting save for the case; an empty one leaves it as prepare makes it.
        SlotEdit prepare;
        // Entered and played with every write failing.
        std::function<void()> play;
        // Whether the failure message must be shown: true for what the player did, false for what
        // the hub wrote by itself.
        bool told;
    };
    const Case cases[] = {
        {"rest",
         {},
         [this] {
             enter();
             tapHotspot(kBed);
             tapText("确  定");
             advance(4.0f);
             frames(2);
             // The rest is undone as a whole: the clock is back at 8:00 and the day at the first,
             // not halfway into the morning.
             EXPECT_TRUE(sees("8:00"));
             EXPECT_TRUE(sees("第1天"));
             EXPECT_TRUE(hub->hotspots()->isEnabled()) << "no page for a day not reached";
         },
         true},
        {"music slider",
         {},
         [this] {
             enter();
             tapHotspot(kPlant);
             const float before = RoomScene::musicV;
             touch(engine::TouchPhase::Began, {973, 1831});
             touch(engine::TouchPhase::Moved, {600, 1831});
             touch(engine::TouchPhase::Ended, {600, 1831});
             // The drag had already changed the volume that is heard, so a failed save must set it
             // back along with the copy.
             EXPECT_FLOAT_EQ(RoomScene::musicV, before);
         },
         true},
        {"daily refresh", [](Value& slot, Value&) { slot.dict()->at(keys::kFireTime) = "0"; },
         [this] { enter(); }, false},
        {"closing hint", [](Value&, Value& root) { root.dict()->at(keys::kTutorial) = 2; },
         [this] { enter(); }, false},
    };
    for (const Case& c : cases) {
        prepare(8, c.prepare);
        {
            // Set up after prepare, which has to write its save, and in force while the scene
            // starts, since two of the cases write on entry.
            const engine::AtomicWriteFault fault(engine::AtomicWriteStep::Rename);
            c.play();
        }
        advance(0.3f);
        EXPECT_EQ(sees("保存失败！"), c.told) << c.what;
        EXPECT_TRUE(engine::Log::contains("the hub could not write the save file")) << c.what;
        // The whole trees are compared, so a single field left over from the failed write is
        // enough to fail.
        EXPECT_EQ(hub->save().root(), readSave()) << c.what;
        advance(2);
        // Without this the message logged in one case would satisfy the check in the next.
        engine::Log::clear();
    }
}

TEST_F(RoomSceneTest, TheSoundKnobSetsTheEffectsVolumeAndSavesItWithoutALog) {
    prepare(8);
    enter();
    tapHotspot(kPlant);
    // Kept from before the drags, to show at the end that the sound knob moves neither the music's
    // volume nor its saved position.
    const float music = RoomScene::musicV;
    const Value savedMusic = readSave()[keys::kMusicPosition];
    struct Case {
        float to;
        float volume;
        const char* saved;
    };
    // Positions stop at 495 and 963 as for the music. 600.25 is cut to 600 for the volume, (600 -
    // 500) / 463, while the saved position keeps its fraction.
    const Case cases[] = {
        {100, 0, "495.0000000"}, {1500, 1, "963.0000000"}, {600.25f, 100.0f / 463, "600.2500000"}};
    for (const Case& c : cases) {
        const Point from{static_cast<float>(readSave()[keys::kSoundPosition].asInt()) + 10, 1701};
        touch(engine::TouchPhase::Began, from);
        touch(engine::TouchPhase::Moved, {c.to + 10, from.y - 40});
        // The finger also leaves the row by 40 here, and the result still depends on its movement
        // across alone.
        EXPECT_FLOAT_EQ(RoomScene::voiceV, c.volume) << c.to;
        touch(engine::TouchPhase::Ended, from);
        const Value root = readSave();
        EXPECT_FLOAT_EQ(root[keys::kSound].asFloat(), c.volume) << c.to;
        EXPECT_EQ(root[keys::kSoundPosition], Value(c.saved));
    }
    // The music slider is untouched, and only its release logs.
    EXPECT_FLOAT_EQ(RoomScene::musicV, music);
    EXPECT_EQ(readSave()[keys::kMusicPosition], savedMusic);
    EXPECT_FALSE(engine::Log::contains("qqq == "));
}

TEST_F(RoomSceneTest, SettingsButtonsLeaveTheHubWithTheHeadButtonStillInert) {
    // A picture of the settings panel, used as a probe: whether the cache still finds it tells
    // when the hub's textures were released.
    constexpr const char* kHubPicture = "SystemMenu_Scene/room_bg2_pop.png";
    struct Case {
        const char* button;
        const char* scene;
        bool coverFade;  // else the director's fade, textures released at the tap
    };
    const Case cases[] = {{"SystemMenu_Scene/room_btn_pop_shop.png", "ShopScene", true},
                          {"SystemMenu_Scene/room_btn_pop_load.png", "LoadScene", false},
                          {"SystemMenu_Scene/room_btn_pop_hoom.png", "MainScene", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        prepare(8);
        enter();
        tapHotspot(kPlant);
        ASSERT_EQ(RoomLayer::goLayerInt, 1);
        const engine::Node* button = seenPicture(c.button);
        ASSERT_NE(button, nullptr);
        tapNode(button);
        auto& textures = engine::TextureCache::instance();
        // The two ways out differ right after the tap. With the director's fade a transition is
        // running and the picture is gone; with the cover the hub goes on as before and keeps its
        // picture.
        EXPECT_EQ(engine::Director::instance().isInTransition(), !c.coverFade);
        EXPECT_EQ(textures.find(kHubPicture) == nullptr, !c.coverFade);
        advance(0.9f);
        // After 0.9 seconds the cover still hides the hub, which is replaced at about one second.
        // The director's fade has the new scene in place from early on.
        EXPECT_EQ(sceneName(), c.coverFade ? "RoomScene" : c.scene);
        advance(0.2f);
        frames(2);
        EXPECT_EQ(sceneName(), c.scene);
        EXPECT_EQ(textures.find(kHubPicture), nullptr);
        // The settings were left without being closed, and closing them is what would set the flag
        // back to 0.
        EXPECT_EQ(RoomTopLayer::isHeadAble, 1);
        // Clears the director, so that the next case does not start from the scene this one ended
        // in.
        engine::Director::instance().reset();
    }
}

// The same point is tapped twice. With the settings open the hub stays; once they are closed the
// details scene opens, which also shows that the first tap failed because of the settings and not
// because it missed.
TEST_F(RoomSceneTest, TheHeadButtonIsInertOnlyWhileTheSettingsAreOpen) {
    prepare(8);
    enter();
    const Point head = canvas::fromTop(127, 187);
    tapHotspot(kPlant);
    tap(head);
    frames(2);
    EXPECT_EQ(sceneName(), "RoomScene");
    tapText("返  回");
    tap(head);
    frames(2);
    EXPECT_EQ(sceneName(), "DetailsScene");
}

class RoomAgentTest : public RoomSceneTest {
  protected:
    // Hires the agent with id 1, the first in agentList, and enters the hub at once. Other changes
    // to the save would have to be made in here, before enter.
    void prepareAgent(int gems) {
        prepare(8, [gems](Value& slot, Value& root) {
            slot.dict()->at(keys::kSetAgent) = "1";
            root.dict()->at(keys::kGem) = gems;
        });
        enter();
    }
    // Gives a reference into `root`, so the tree passed in has to outlive its use.
    const Value& talentNumber(const Value& root, int k) {
        return root.atPath("agentList/0/talentList/" + std::to_string(k) + "/talentAttributeNum");
    }
};

TEST_F(RoomAgentTest, TheBubbleShowsFromTheFifthToTheTenthSecond) {
    prepareAgent(0);
    // Any of the four lines counts as a bubble, so the test does not depend on which one is
    // chosen.
    const auto bubbleShown = [&] {
        return sees("今天也要元气满满地开播哦！") || sees("记得感谢送礼物的观众~") ||
               sees("黑粉不可怕，可怕的是没人看。") || sees("累了就休息，身体是本钱。");
    };
    advance(4.0f);
    EXPECT_FALSE(bubbleShown());
    advance(1.0f);
    EXPECT_TRUE(bubbleShown());
    advance(5.0f);
    EXPECT_FALSE(bubbleShown());
    // The cycle is ten seconds long, five without a bubble and five with one: absent at 4, there
    // at 5, gone at 10 and back at 15.
    advance(5.0f);
    EXPECT_TRUE(bubbleShown());
}

TEST_F(RoomAgentTest, TheCardShowsTheAgentsPortraitAtItsOwnSizeAndParksItOffTheCanvas) {
    prepareAgent(0);
    // Matches on the texture's path, and so finds portraits wherever they stand, parked ones
    // included.
    const auto portraits = [&] {
        std::vector<engine::Sprite*> found;
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            if (sprite != nullptr && sprite->texturePath() == "agent/agent_01_icon.png")
                found.push_back(sprite);
        }
        return found;
    };
    // Closed, the card's pictures are all off the canvas.
    for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
        if (node->position() == parking::kNear && dynamic_cast<engine::Sprite*>(node)) {
            // The right edge is tested and not the position, since a wide picture centred off the
            // canvas could still reach into it.
            EXPECT_LT(node->worldBounds().maxX(), 0) << node->shownPicture();
        }
    }
    tapHotspot(kAgent);
    const auto shown = portraits();
    // Stops the test if the list is empty, as front() below needs an element. More than one would
    // mean a portrait left over.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->size(), shown.front()->texture()->size());
    EXPECT_EQ(shown.front()->position(), (engine::Point{195, 1855}));
}

// A re-roll costs 20 gems, so the first tap leaves 0 and the second is refused.
TEST_F(RoomAgentTest, AReRollSpendsGemsAndRewritesTheSharedTalents) {
    prepareAgent(20);
    tapHotspot(kAgent);
    EXPECT_FALSE(hub->hotspots()->isEnabled());
    EXPECT_TRUE(sees("20"));
    const Value before = readSave();
    tap({700, 569});
    const Value after = readSave();
    EXPECT_EQ(after[keys::kGem].asInt64(), 0);
    EXPECT_TRUE(talentNumber(after, 1).isText());
    // The raise's attribute moves by the difference between the new and the old number.
    const int raised = before.atPath("agentList/0/talentList/1/talentAttributeType").asInt();
    const std::string level = "allSave/0/attribute/" + std::to_string(raised);
    // The level already contains the old number, so only the difference may be added. A talent
    // going from 3 to 5 would raise it by 2, not by 5.
    EXPECT_EQ(after.atPath(level).asInt() - before.atPath(level).asInt(),
              talentNumber(after, 1).asInt() - talentNumber(before, 1).asInt());
    advance(0.3f);
    EXPECT_TRUE(sees("刷新成功!"));

    tap({700, 569});
    // The whole file is compared: a refused re-roll changes neither the gems nor the talents.
    EXPECT_EQ(readSave(), after);
    advance(0.3f);
    EXPECT_TRUE(sees("宝石不足"));
}

TEST_F(RoomAgentTest, AReRollThatCannotBeSavedIsTakenBack) {
    prepareAgent(20);
    tapHotspot(kAgent);
    const Value before = readSave();
    // With a directory in place of the save file, the new file cannot be moved there and the write
    // fails.
    std::filesystem::remove(savePath());
    std::filesystem::create_directory(savePath());
    tap({700, 569});
    advance(0.3f);
    EXPECT_TRUE(sees("购买失败！"));
    EXPECT_FALSE(sees("刷新成功!"));
    // Compared with the tree read earlier, since there is no file left to read at this point.
    EXPECT_EQ(hub->save().root(), before);
}

TEST_F(RoomAgentTest, TheLockKeepsTheFirstTalentForFifty) {
    // One gem short of the locked price but more than the 20 of a plain re-roll, so gems that stay
    // unspent show that the higher price was asked.
    prepareAgent(49);
    tapHotspot(kAgent);
    tap({976, 1048});
    // isRefresh holds the price of the next re-roll, which the lock raises to 50.
    EXPECT_EQ(RoomScene::isRefresh, 50);
    EXPECT_TRUE(sees("50"));
    tap({700, 569});
    EXPECT_EQ(readSave()[keys::kGem].asInt64(), 49);
    tapText("返  回");
    EXPECT_TRUE(hub->hotspots()->isEnabled());
}

TEST_F(RoomSceneTest, TheClosingHintShowsOnceAfterTheTutorials) {
    prepare(8, [](Value&, Value& root) { root.dict()->at(keys::kTutorial) = 2; });
    enter();
    // The step goes from 2 to 3 on entry, before the player has tapped anything, so the hint is
    // not repeated if the game is left while it shows.
    EXPECT_EQ(readSave()[keys::kTutorial], Value(3));
    EXPECT_TRUE(sees("成为主播的基础内容就讲完了，我也该回到总部啦。更多的内容等待你去挖掘。"));
    const Point box{621, 900};
    tap(box);
    // `click` counts the pages passed. A tap during typing leaves it at 0, and each tap on a
    // finished page adds one; the second also saves the hall flag.
    EXPECT_EQ(RoomScene::click, 0) << "the box waits for the page to type";
    advance(2.0f);
    tap(box);
    EXPECT_EQ(RoomScene::click, 1);
    advance(4.0f);
    tap(box);
    EXPECT_EQ(RoomScene::click, 2);
    EXPECT_EQ(readSave()[keys::kEnterHall], Value(1));
}

TEST_F(RoomSceneTest, EntryParsesTheSaveOnceAndWritesItsBookkeepingInOneWrite) {
    // Two changes fall due on entry, the daily refresh and the tutorial step, so separate writes
    // for them would be noticed.
    prepare(8, [](Value& slot, Value& root) {
        slot.dict()->at(keys::kFireTime) = "0";
        root.dict()->at(keys::kTutorial) = 2;
    });
    const Value prepared = readSave();
    // The counter runs on through the whole program, so only its growth is checked. It is read
    // right before the scene starts and compared again before anything else reads the save.
    const std::size_t parsed = SaveStore::parsedFiles();

    enter();

    EXPECT_EQ(SaveStore::parsedFiles(), parsed + 1);
    EXPECT_EQ(readSave()[keys::kTutorial], Value(3));
    EXPECT_NE(savedSlot()[keys::kFireTime], prepared.atPath("allSave/0")[keys::kFireTime]);
    // A second write would have made the first one's file the backup.
    const auto backup = engine::plist::readFile(SaveStore::backupPath());
    ASSERT_TRUE(backup.has_value());
    EXPECT_EQ(Value(*backup), prepared);
}

TEST_F(RoomSceneTest, TheDoorLeadsToTheCityMapOnce) {
    prepare(8);
    enter();
    tapHotspot(kDoor);
    EXPECT_EQ(RoomTopLayer::isHeadAble, 1);
    EXPECT_EQ(RoomTopLayer::isScene, 0);
    // A second hotspot tapped during the walk must not start another one: the scene reached in the
    // end is still the door's.
    tapHotspot(kWardrobe);
    // 2.9 seconds are too few and 3.1 enough, so the walk to the door takes about three, one more
    // than the walk to the wardrobe.
    advance(2.9f);
    EXPECT_EQ(sceneName(), "RoomScene");
    advance(0.2f);
    frames(2);
    EXPECT_EQ(sceneName(), "EgressScene");
}

TEST_F(RoomSceneTest, TheWardrobeWalkTakesTwoSeconds) {
    prepare(8);
    enter();
    tapHotspot(kWardrobe);
    advance(1.9f);
    EXPECT_EQ(sceneName(), "RoomScene");
    advance(0.2f);
    frames(2);
    EXPECT_EQ(sceneName(), "WarehouseScene");
}

// Nothing in the hub opens the task panel; its handlers work all the same.
TEST_F(RoomSceneTest, TheTaskPanelClaimsATaskAndPaysAnInstalment) {
    // Money 100 falls short of the instalment of 600, but the first task's award of 500 brings it
    // to exactly 600. The order below depends on this: refused, claimed, then paid.
    prepare(8, [](Value& slot, Value&) {
        slot.dict()->at(keys::kMoney) = "100";
        slot.dict()->at(keys::kSetTask) = ValueList{0, 1};
        slot.dict()->at(keys::kNextTask) = "2";
        slot.dict()->at(keys::kSetDayTask) = "0";
        slot.dict()->at(keys::kRepay) = 0;
        auto& task = *slot.findPath("taskList/0")->dict();
        task[keys::kTaskState] = "1";
        task[keys::kTaskAward] = 500;
        slot.findPath("taskDayList/0")->dict()->at(keys::kMoneyNum) = 600;
    });
    enter();
    // Selects the instalment, and taskSets then acts on whichever entry was selected last. The
    // handlers are called directly with no sender.
    hub->taskItem3(nullptr);
    EXPECT_TRUE(sees("还款日第 7 天, 还款金额 600 金币"));
    hub->taskSets(nullptr);
    EXPECT_EQ(savedSlot()[keys::kSetDayTask], Value("0")) << "100 does not pay 600";

    hub->taskItem1(nullptr);
    hub->taskSets(nullptr);
    Value slot = savedSlot();
    EXPECT_EQ(slot[keys::kMoney], Value("600"));
    // The claimed place takes the next task's number, 2, as text, and the counter moves on to 3.
    // The other place keeps its integer 1, since a claim rewrites only its own entry.
    EXPECT_EQ(slot[keys::kSetTask], Value(ValueList{"2", 1}));
    EXPECT_EQ(slot[keys::kNextTask], Value("3"));
    EXPECT_TRUE(sees("600"));

    hub->taskItem3(nullptr);
    hub->taskSets(nullptr);
    slot = savedSlot();
    // Paying with exactly the sum due is allowed and leaves 0. The instalment counter moves on by
    // one and the amount is recorded as repaid.
    EXPECT_EQ(slot[keys::kMoney], Value("0"));
    EXPECT_EQ(slot[keys::kSetDayTask], Value("1"));
    EXPECT_EQ(slot[keys::kRepay], Value(600));
}

// Ids and lists the save should never hold: the hub draws what it can and keeps working.
TEST_F(RoomSceneTest, OutOfRangeIdsAndEmptyListsDrawNothingInTheirPlace) {
    prepare(8, [](Value& slot, Value& root) {
        auto& fields = *slot.dict();
        fields[keys::kSetCloth] = "99";
        fields[keys::kSetKeyboard] = "-1";
        fields[keys::kSetAgent] = "1";
        // Only type 2 is trending here, so the overlay has a first flame to place but none for the
        // second, which must stay off the canvas.
        fields[keys::kFireList] = ValueList{"0", "0", "1", "0"};
        root.findPath("agentList/0")->dict()->at(keys::kTalkList) = ValueList{};
        // Type 0's first group: nine games, the trending one ninth, so the list shows none.
        Value& games = *slot.findPath("CasterList/0/0/casterList");
        while (games.size() < 9) games.list()->push_back(games.at(0));
        // All nine games are unlocked, so a tap on the first one starts a stream at once and does
        // not open a purchase panel.
        for (std::size_t i = 0; i < 9; ++i) {
            games.findAt(i)->dict()->at(keys::kIsFire) = i == 8 ? 1 : 0;
            games.findAt(i)->dict()->at(keys::kCasterLock) = 1;
        }
    });
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(engine::Log::contains("id 99 lies outside"));
    EXPECT_TRUE(engine::Log::contains("id -1 lies outside"));
    // Six seconds pass the fifth, when a bubble would be due. With an empty list of talk there is
    // no line to choose, and the log says so.
    advance(6.0f);
    EXPECT_TRUE(engine::Log::contains("the agent has nothing to say; no bubble"));

    tapHotspot(kChair);
    EXPECT_EQ(RoomLayer::fireA1, 2);
    EXPECT_LT(hub->overlay()->flame(1)->position().x, 0);
    // Stands for a value left by an earlier list. If it were taken as it is, game 0 would count as
    // trending and isFire would not end at 0.
    RoomLayer::fireB1 = 0;
    tap({236, 604});
    EXPECT_EQ(RoomLayer::isFire, 0);
    tap({236, 606.5f});
    // The eighth button is in the second column of the third row: 236 + 380 = 616 across and 606.5
    // - 2 x 222 = 162.5 up.
    EXPECT_EQ(hub->overlay()->listButton(7)->position(), (Point{616, 162.5f}));
    EXPECT_LT(hub->overlay()->flame(2)->position().x, 0);
    // fireB1 left at 0 by an earlier list does not make the first game trending.
    tap({236, 606.5f});
    frames(2);
    EXPECT_EQ(sceneName(), "PlayScene");
    EXPECT_EQ(RoomLayer::isFire, 0);
}

// Opens the streaming overlay on a save in which types 0 and 2 are trending, and can draw the
// scene to see which of two pictures covers the other.
class RoomOverlayTest : public RoomSceneTest {
  protected:
    // The pixel at the centre of `node` in a drawing of the scene at half the design size.
    static engine::Colour drawnAtCentreOf(const engine::Node& node) {
        engine::SoftwareCanvas canvas(621, 1344, 0.5f);
        engine::Director::instance().drawScene(canvas);
        const Point centre = node.worldBounds().centre();
        const float scale = canvas.scale();
        // Scene heights count upwards and pixel rows downwards, so y is turned over: a centre at
        // (600, 1000) is read at pixel (300, 1344 - 500), which is (300, 844).
        return canvas.pixelAt(
            static_cast<int>(centre.x * scale),
            static_cast<int>(static_cast<float>(canvas.height()) - centre.y * scale));
    }
    // Whether hiding `node` changes what is drawn at `shown`'s centre.
    static bool changesTheCentreOf(engine::Node& node, const engine::Node& shown) {
        // The node has to be visible when this is called, because it is made visible again at the
        // end whatever it was before. A change that happens to give the same colour is not
        // noticed.
        const engine::Colour before = drawnAtCentreOf(shown);
        node.setVisible(false);
        const engine::Colour hidden = drawnAtCentreOf(shown);
        node.setVisible(true);
        return !(before == hidden);
    }
    // Three columns 380 apart, with each row 222 below the last: place(4) is (616, 384.5). The
    // lists of types, groups and games share these places.
    static Point place(int i) { return {236 + 380.0f * (i % 3), 606.5f - 222.0f * (i / 3)}; }
    void openOverlay(const char* money = "2000") {
        prepare(8, [money](Value& slot, Value&) {
            slot.dict()->at(keys::kMoney) = money;
            slot.dict()->at(keys::kFireList) = ValueList{"1", "0", "1", "0"};
        });
        enter();
        tapHotspot(kChair);
    }
    // Type, then group 0 of it.
    void openGroup(int type) {
        // The second tap hits the list of groups that the first one opened, so the order matters.
        tap(place(type));
        tap(place(0));
    }
};

TEST_F(RoomOverlayTest, ATrendingItemOfATrendingTypeStartsAStreamWithTwoFlames) {
    openOverlay();
    tap(place(0));
    // isFire counts the trending parts of the choice: 1 for the type, 2 once the game is trending
    // as well. Going back takes the type's share off again, so reopening the type does not count
    // it twice.
    EXPECT_EQ(RoomLayer::isFire, 1);
    tapText("返  回");
    EXPECT_EQ(RoomLayer::isFire, 0);
    EXPECT_TRUE(engine::Log::contains("0    火"));
    EXPECT_TRUE(engine::Log::contains("2    火"));
    tap(place(0));
    EXPECT_EQ(RoomLayer::isFire, 1);
    EXPECT_TRUE(sees("动作冒险"));
    tap(place(0));
    EXPECT_TRUE(sees("逃出迷雾岛"));
    EXPECT_EQ(hub->overlay()->flame(2)->position(), (Point{394, 683}));
    // Five games of 600 and 700 proficiency, none filled.
    EXPECT_EQ(hub->overlay()->segments().size(), 6u + 7u + 7u + 7u + 7u);
    const std::string before = readSave().atPath("allSave/0/money").asString();
    tap(place(0));
    frames(2);
    EXPECT_EQ(RoomLayer::isFire, 2);
    EXPECT_EQ(RoomLayer::selectCasterType, 0);
    EXPECT_EQ(RoomLayer::selectcst1, 0);
    EXPECT_EQ(RoomLayer::selectcst2, 0);
    EXPECT_EQ(RoomTopLayer::isHeadAble, 1);
    EXPECT_EQ(sceneName(), "PlayScene");
    // Starting a stream does not touch the money in the file.
    EXPECT_EQ(readSave().atPath("allSave/0/money").asString(), before);
}

TEST_F(RoomOverlayTest, ALockedGameIsBoughtAtExactlyItsPrice) {
    // One short of the price of 1500. The purchase is refused, and the file keeps the money as it
    // was.
    openOverlay("1499");
    openGroup(0);
    tap(place(1));
    EXPECT_TRUE(sees("剑影江湖"));
    EXPECT_TRUE(sees("1500"));
    tapText("购  买");
    advance(0.3f);
    EXPECT_TRUE(sees("金钱不足"));
    EXPECT_EQ(readSave().atPath("allSave/0/money"), Value("1499"));
    tapText("返  回");

    openOverlay("1500");
    openGroup(0);
    tap(place(1));
    tapText("购  买");
    advance(0.3f);
    EXPECT_TRUE(sees("解锁成功!"));
    const Value slot = savedSlot();
    EXPECT_EQ(slot[keys::kMoney], Value("0"));
    // The value 1 means unlocked; the game could not be streamed before.
    EXPECT_EQ(slot.atPath("CasterList/0/0/casterList/1/casterLock"), Value("1"));
    // The bought game streams on the next tap; it is not the group's trending item.
    tap(place(1));
    frames(2);
    // One for the trending type alone, where a trending game would have made it 2.
    EXPECT_EQ(RoomLayer::isFire, 1);
    EXPECT_EQ(sceneName(), "PlayScene");
}

TEST_F(RoomOverlayTest, PurchasePanelsShowTheGameAndItsPriceOnTheirFrame) {
    struct Case {
        int type;
        int item;
        const char* frame;
        const char* icon;
        const char* price;
    };
    const Case cases[] = {
        {0, 1, "Scene_Room/zhibo_img_bygame11.png", "gameicon/single_0_1.png", "1500"},
        {1, 0, "Scene_Room/zhibo_img_kryptonite.png", "gameicon/online_0_0.png", "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        openOverlay();
        openGroup(c.type);
        tap(place(c.item));
        const std::vector<engine::Node*> order = engine::nodesInDrawingOrder(*scene());
        // Gives a node's place in the drawing order, where a higher number is drawn later and so
        // on top. A node missing from `order` would count as the topmost, so the list must be from
        // the same moment as the nodes.
        const auto drawnAt = [&](const engine::Node* node) {
            return std::find(order.begin(), order.end(), node) - order.begin();
        };
        const engine::Node* frame = seenPicture(c.frame);
        ASSERT_NE(frame, nullptr);
        for (const char* piece : {c.icon, "Scene_Room/zhibo_bg_bymoney.png"}) {
            SCOPED_TRACE(piece);
            const engine::Node* shown = seenPicture(piece);
            ASSERT_NE(shown, nullptr);
            EXPECT_GT(drawnAt(shown), drawnAt(frame));
        }
        EXPECT_TRUE(sees(c.price));
        // The icon frame drawn over the game's picture leaves it in view through its window.
        engine::Node* icon = seenPicture(c.icon);
        engine::Node* iconFrame = seenPicture("Scene_Room/common_bg_game.png");
        ASSERT_NE(iconFrame, nullptr);
        EXPECT_GT(drawnAt(iconFrame), drawnAt(icon));
        // The next checks compare pixels, so the pictures have to be loaded before the scene is
        // drawn.
        waitForLoads();
        // Hiding the game's picture must alter the pixel at its centre, while hiding the frame
        // must not. Together they show that the frame lies on top but is clear in the middle,
        // which the drawing order alone cannot tell.
        EXPECT_TRUE(changesTheCentreOf(*icon, *icon)) << "the game's picture is covered";
        EXPECT_FALSE(changesTheCentreOf(*iconFrame, *icon)) << "the frame is drawn over it";
    }
}

TEST_F(RoomOverlayTest, OnlineLevelsAreBoughtUpToTheCap) {
    openOverlay("2000");
    openGroup(1);
    // 峡谷争锋: 100 of 500 proficiency, 300 a level.
    tap(place(0));
    EXPECT_TRUE(sees("开始直播"));
    EXPECT_EQ(hub->overlay()->segments().size(), 5u + 1u);
    // Each purchase adds 100 proficiency for 300, so four of them lead from 100 to the cap of 500
    // and from 2000 to 800.
    for (int i = 0; i < 4; ++i) tapText("购  买");
    const Value slot = savedSlot();
    EXPECT_EQ(slot.atPath("CasterList/1/0/casterList/0/casterExp"), Value("500"));
    EXPECT_EQ(slot[keys::kMoney], Value("800"));
    EXPECT_EQ(hub->overlay()->segments().size(), 5u + 5u);
    tapText("购  买");
    advance(0.3f);
    EXPECT_TRUE(sees("账号等级已满!"));
    // 800 would still pay for another level, so it is the cap that refuses the fifth purchase, and
    // nothing is taken.
    EXPECT_EQ(savedSlot(), slot);
    // With the 0.3 before it this makes 1.5 seconds, by when the toast has left the canvas for its
    // parking place.
    advance(1.2f);
    const Placing toastEnd[] = {{"账号等级已满!", parking::kFar, 5}};
    expectPlacings(toastEnd);
    tapText("开始直播");
    frames(2);
    EXPECT_EQ(sceneName(), "PlayScene");
    EXPECT_EQ(RoomLayer::isFire, 1) << "the trending item of a type that is not trending";
}

TEST_F(RoomOverlayTest, APurchaseThatCannotBeSavedIsTakenBack) {
    openOverlay("2000");
    openGroup(0);
    tap(place(1));
    // Done after the panel is open, so that only the purchase itself meets a save it cannot
    // replace.
    std::filesystem::remove(savePath());
    std::filesystem::create_directory(savePath());
    tapText("购  买");
    advance(0.3f);
    EXPECT_TRUE(sees("购买失败！"));
    EXPECT_FALSE(sees("解锁成功!"));
    // The price was taken from the scene's copy before the write failed, so the amount shown must
    // be back as well.
    EXPECT_TRUE(sees("2000"));
    tapText("返  回");
    tap(place(1));
    EXPECT_TRUE(sees("购  买")) << "still locked: the panel opens again";
}

}  // namespace

TEST_F(RoomOverlayTest, AnEightMegabyteFigureFromTheSaveShowsItsFirstTwentyDigits) {
    const std::string huge(8 * 1024 * 1024, '9');
    const std::string shown(20, '9');
    // One digit more than allowed. Finding twenty nines in a label and twenty-one in none fixes
    // the cut at exactly twenty.
    const std::string tooLong(21, '9');
    struct Case {
        const char* path;  // under the root; "allSave/0/..." in the slot
        bool onGamePanel;  // else on the agent's card
    };
    const Case cases[] = {
        {"gem", false},
        {"agentList/0/price", false},
        {"allSave/0/agentList/0/agentLv", false},
        {"allSave/0/agentList/0/agentExp", false},
        {"allSave/0/CasterList/0/0/casterList/1/gamePrice", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        prepare(8, [&](Value& slot, Value& root) {
            slot.dict()->at(keys::kSetAgent) = "1";
            // The paths start at the root even for fields of the slot, and the check stops a
            // mistyped one from being written through as null.
            Value* figure = root.findPath(c.path);
            ASSERT_NE(figure, nullptr);
            *figure = huge;
        });
        enter();
        if (c.onGamePanel) {
            tapHotspot(kChair);
            openGroup(0);
            tap(place(1));
        } else {
            tapHotspot(kAgent);
        }
        const std::vector<std::string> seen = texts();
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const std::string& text) {
            return text.find(shown) != std::string::npos;
        }));
        // Every label is searched, not only the one with the figure, so the long text may not turn
        // up uncut anywhere else.
        for (const std::string& text : seen) EXPECT_EQ(text.find(tooLong), std::string::npos);
    }
}
