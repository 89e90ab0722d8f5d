/*
 * Drives the whole stream scene through taps and simulated time, and checks what is on screen,
 * what the scene holds and what reaches the save file. A test writes a save with prepareStream,
 * may fix the clock to choose the random draws, opens the scene with startStream and then moves
 * time on with advance. The running figures are static members of PlayScene, so they can still be
 * read once the scene has been replaced, and some carry into the next stream. slot() reads the
 * file instead, which a running stream leaves alone until its results are withdrawn.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/SceneQueries.h"
#include "engine/data/AtomicFile.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "scenes/hub/RoomLayer.h"
#include "scenes/hub/RoomScene.h"
#include "scenes/stream/PlayScene.h"
#include "scenes/stream/StreamEnd.h"
#include "tests/support/GameFixture.h"
#include "ui/Parking.h"
#include "ui/RoomTopLayer.h"
#include "ui/TextStyle.h"

using engine::Value;

namespace {

constexpr float kBackButtonX = 1242 - 110 + 55;
constexpr float kBackButtonY = 831 + 55;
// Where the closed tools' pieces go, far off the canvas. Before the first opening the panel and
// the allowance labels wait at parking::kNear instead, so the tests give each group's place
// separately.
constexpr engine::Point kToolsAway{-2000, -2000};

// The tests count ticks by elapsed time. The cover takes half a second to open, the first tick
// falls then and the others follow a second apart, so tick n comes at n - 0.5 s: 4.6 s covers five
// ticks and the tenth falls at 9.5 s. A tick costs one stamina, and ten ticks make one hour of
// game time.
class PlaySceneTest : public GameFixture {
  protected:
    // The echo is off because some tests provoke logged failures on purpose; Log::contains still
    // finds the messages. The setting is global to the process, so TearDown has to put it back.
    void SetUp() override {
        GameFixture::SetUp();
        engine::Log::setEchoToStderr(false);
    }
    void TearDown() override {
        // The base fixture is torn down first, so whatever it logs on the way out stays quiet too.
        GameFixture::TearDown();
        engine::Log::setEchoToStderr(true);
    }

    // The starting data's first slot as a game in progress at 08:00 of day 2, with `edit` applied.
    template <class Edit>
    void prepareStream(Edit edit) {
        prepareSave([&](Value& root) {
            *root.findPath("selectLoad") = "0";
            Value& slot = *root.findPath("allSave/0");
            auto& fields = *slot.dict();
            fields["isType"] = 1;
            fields["time"] = "32";
            fields["power"] = "40";
            fields["money"] = "2000";
            fields["attribute"] = Value(engine::ValueList{20, 10, 10, 10, 10, 10});
            fields["fansNum1"] = "100";
            fields["fansNum2"] = "50";
            fields["fansNum3"] = "5";
            // The edit runs last, so a test can override any default set above or erase whole
            // records.
            edit(root, slot);
        });
    }
    void prepareStream() {
        prepareStream([](Value&, Value&) {});
    }

    // The choice of stream travels through RoomLayer's static members, which must be set before
    // the scene is created. The group and the item are always the first ones; only the type
    // varies, and a type outside the catalogue is passed on as it is.
    PlayScene* startStream(int type = 0) {
        RoomLayer::selectCasterType = type;
        RoomLayer::selectcst1 = 0;
        RoomLayer::selectcst2 = 0;
        run(PlayScene::createScene());
        frames(1);  // a running scene is replaced between frames
        waitForLoads();
        return play();
    }

    // Parses the file anew at each call, so it shows what was written and not the running figures.
    Value slot() const { return readSave().atPath("allSave/0"); }
    PlayScene* play() const { return sceneAs<PlayScene>(); }

    void tapBack() { tap({kBackButtonX, kBackButtonY}); }
    // The row must be in reach: the tap lands wherever its sprite stands at this moment, and rows
    // move with each comment step.
    void tapRow(int row) {
        const engine::Sprite* sprite = play()->rowNodes()[static_cast<std::size_t>(row)].sprite;
        tap(sprite->worldBounds().centre());
    }
    // The row standing highest on the screen, whose tag is `tag`; -1 when there is none.
    int rowTagged(int tag) const {
        for (int r = 0; r < stream::kRowCount; ++r) {
            const stream::CommentRow& row = play()->rows()[static_cast<std::size_t>(r)];
            // Rows outside 160 to 480 are passed over even when the tag fits, since a tap could
            // miss them. Among those in range the lowest index wins.
            if (row.tag == tag && row.place >= 160 && row.place <= 480) return r;
        }
        return -1;
    }
    int shownPictures(const std::string& path) const {
        int count = 0;
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            // Parked pieces keep their picture but stand at a negative x, so the position test
            // keeps them out of the count.
            count += node->shownPicture() == path && node->position().x > 0 ? 1 : 0;
        }
        return count;
    }
    // Where the tools' pop-up waits: its panel, its allowance labels and the rest (the menu
    // holding the buttons, the animations).
    void expectToolsAt(engine::Point panel, engine::Point allowances, engine::Point rest) const {
        const layout::Placed& popup = play()->toolPopup();
        for (std::size_t i = 0; i < popup.size(); ++i) {
            const engine::Node* node = popup.node(i);
            // The buttons are skipped because the menu holding them is moved as a whole; that menu
            // is checked with the rest.
            if (node->typeName().ends_with("MenuItem")) continue;
            SCOPED_TRACE(i);
            if (node->shownPicture() == "Scene_Play/zhibo_bg_choose1.png") {
                EXPECT_EQ(node->position(), panel);
            } else if (dynamic_cast<const engine::Label*>(node) != nullptr) {
                EXPECT_EQ(node->position(), allowances);
            } else {
                EXPECT_EQ(node->position(), rest);
            }
        }
    }
    static void expectAllAt(const layout::Placed& pieces, engine::Point place) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (pieces.node(i)->typeName().ends_with("MenuItem")) continue;
            EXPECT_EQ(pieces.node(i)->position(), place) << i;
        }
    }
    // An epoch from `kClockStart` on whose first roll draws (or does not draw) the random event.
    static long long epochWithEvent(bool event) {
        for (long long epoch = kClockStart;; ++epoch) {
            srand48(epoch);
            if ((lrand48() % 100 < 20) == event) return epoch;
        }
    }
};

TEST_F(PlaySceneTest, LoadsTwentyThreePicturesInFourPercentSteps) {
    prepareStream();
    EXPECT_EQ(loadingPercents<PlayScene>(), percentSteps(4, 23));
}

TEST_F(PlaySceneTest, AStreamRunsUntilStaminaIsOutAndItsOutcomeGoesToTheHub) {
    // Without an event nothing interrupts the ticks, so stamina can be counted exactly. An event
    // would stop the clock around the tenth tick, before the 12 stamina are used.
    engine::Clock::useManual(epochWithEvent(false));
    prepareStream([](Value&, Value& slot) {
        (*slot.dict())["power"] = "12";
        *slot.findPath("CasterList/0/0/casterList/0/casterExp") = "250";
    });
    startStream(0);
    EXPECT_EQ(RoomTopLayer::isScene, 0);
    EXPECT_TRUE(play()->isRunning());
    // A base of 20 plus a tenth of the proficiency, 250 / 10.
    EXPECT_EQ(PlayScene::hotInt, 20 + 25);
    const Value before = readSave();

    advance(11.0f);  // and the half second of the cover opening
    EXPECT_FALSE(play()->hasEnded());
    // Eleven ticks have run, the last at 10.5 s, so 12 - 11 = 1 is left. The twelfth, at 11.5 s,
    // uses it up and ends the stream.
    EXPECT_EQ(PlayScene::powerInt, 1);
    EXPECT_EQ(readSave(), before) << "nothing is saved while the stream runs";
    advance(1.0f);
    ASSERT_TRUE(play()->hasEnded());
    EXPECT_FALSE(play()->isRunning());
    EXPECT_EQ(PlayScene::playTime, 1);
    EXPECT_TRUE(sees("提 现"));
    EXPECT_TRUE(sees("60%"));

    // The final figures are noted before the withdrawal and compared afterwards with the file,
    // which proves that the results shown are the ones saved.
    const int passers = PlayScene::fansNum1;
    const int audience = PlayScene::allPeopleNum;
    const int hearts = PlayScene::gift1;
    tapText("提 现");
    frames(2);
    waitForLoads();
    ASSERT_NE(sceneAs<RoomScene>(), nullptr);
    const Value saved = slot();
    EXPECT_EQ(saved["fansNum1"], Value(std::to_string(passers)));
    EXPECT_EQ(saved["peopleNum"], Value(std::to_string(audience)));
    EXPECT_EQ(saved["giftList"].at(0).asInt(), hearts);
    EXPECT_EQ(saved["power"], Value("0"));
    // Twelve ticks hold one full ten, so the start hour 32 moves on by one.
    EXPECT_EQ(saved["time"], Value("33"));
    EXPECT_EQ(saved.atPath("CasterList/0/0/casterList/0/casterExp").asInt(),
              PlayScene::selectTypeExp);
    EXPECT_GT(PlayScene::selectTypeExp, 250);
}

TEST_F(PlaySceneTest, TheBackButtonEndsTheStreamOnceAndNothingRestartsIt) {
    engine::Clock::useManual(epochWithEvent(false));
    prepareStream([](Value&, Value& slot) {
        (*slot.dict())["setAgent"] = "1";
        *slot.findPath("agentList/0/agentExp") = 0;
        *slot.findPath("agentList/0/agentLv") = "1";
    });
    startStream(1);
    advance(20.5f);
    // Two full tens of ticks have passed by 20.5 s; the agent's experience below rises by the same
    // 2.
    EXPECT_EQ(PlayScene::playTime, 2);
    tapBack();
    ASSERT_TRUE(play()->hasEnded());
    const int power = PlayScene::powerInt;
    // The results are already open. A second end must neither change the stamina nor let the clock
    // run on.
    tapBack();
    advance(3.0f);
    EXPECT_EQ(PlayScene::powerInt, power);
    EXPECT_FALSE(play()->isRunning());

    // The rows and the red packets under the results panel take no taps.
    const int fanRow = rowTagged(stream::kFanTag);
    // The draws may leave no ordinary fan in reach, and -1 must not be used as an index.
    if (fanRow >= 0) tapRow(fanRow);
    EXPECT_FALSE(play()->toolsOpen());
    tap({1242 - 120, 2688 - 340});
    EXPECT_EQ(PlayScene::selectRedInt, 0);

    const engine::Point withdraw{621, 529};
    tap(withdraw);
    // The second tap checks that the outcome is applied once: the agent earns 2 for the two hours,
    // and paying it again would show in agentExp.
    tap(withdraw);
    frames(2);
    waitForLoads();
    const Value saved = slot();
    EXPECT_EQ(saved.atPath("agentList/0/agentExp"), Value(2));
    EXPECT_EQ(saved.atPath("agentList/0/agentLv"), Value("1"));
    EXPECT_EQ(saved["power"], Value(std::to_string(power)));
}

TEST_F(PlaySceneTest, AFailedWriteKeepsTheResultsForAnotherTry) {
    prepareStream();
    startStream();
    tapBack();
    const Value before = readSave();
    std::filesystem::remove(savePath());
    // A directory standing at the save's path makes replacing the file fail, and does so whatever
    // the user's permissions are.
    std::filesystem::create_directory(savePath());
    for (int attempt = 0; attempt < 2; ++attempt) {
        tapText("提 现");
        advance(0.3f);
        EXPECT_NE(play(), nullptr);
        EXPECT_TRUE(sees("提 现"));
        EXPECT_TRUE(sees("保存失败！")) << "told each time: " << attempt;
        // The pause sets the attempts apart, so the second one is judged by a message of its own.
        advance(1.5f);
    }

    // The directory has to go before a file can be written there again. The old content is
    // restored because the results are written into an existing save.
    std::filesystem::remove(savePath());
    writeSave(before);
    tapText("提 现");
    frames(2);
    waitForLoads();
    EXPECT_NE(sceneAs<RoomScene>(), nullptr);
    // The stream was ended before its first tick, so the passers are still the 100 it started
    // with.
    EXPECT_EQ(slot()["fansNum1"], Value("100"));
}

TEST_F(PlaySceneTest, AfterAFailedWriteTheWayHomeLeavesTheFileAsItWas) {
    prepareStream();
    startStream();
    // Three ticks move the running figures away from the file's; otherwise an outcome written by
    // mistake could look the same as the old slot.
    advance(3.2f);
    tapBack();
    EXPECT_FALSE(sees("返  回")) << "no way around the write before it has failed";
    const Value before = readSave();
    {
        // The fault lasts only as long as this block, so the write for the withdrawal fails at its
        // rename while everything after it, the way home included, works normally.
        const engine::AtomicWriteFault fault(engine::AtomicWriteStep::Rename);
        tapText("提 现");
    }
    tapText("返  回");
    frames(2);
    waitForLoads();
    ASSERT_NE(sceneAs<RoomScene>(), nullptr);
    for (const char* key : {"time", "power", "money", "fansNum1"})
        EXPECT_EQ(slot()[key], before.atPath("allSave/0")[key]) << key;
    EXPECT_TRUE(engine::Log::contains("the stream's outcome is lost"));
    // The hub must load the file again and not show what the lost stream left in memory.
    EXPECT_TRUE(sees("2000")) << "the hub shows the file's money";
}

TEST_F(PlaySceneTest, RowsOpenTheToolsAndAToolChangesTheRowAndCloses) {
    engine::Clock::useManual(epochWithEvent(false));
    prepareStream([](Value&, Value& slot) {
        *slot.findPath("attribute/1") = 30;  // three mutes
    });
    startStream();
    advance(2.6f * 3);  // rows climb into reach
    // Before the tools are first opened the panel and the labels are still at their starting
    // place. Once a tool has been used the labels lie with the rest, as the later check shows.
    expectToolsAt(parking::kNear, parking::kNear, kToolsAway);
    const int fanRow = rowTagged(stream::kFanTag);
    ASSERT_GE(fanRow, 0);
    tapRow(fanRow);
    EXPECT_TRUE(play()->toolsOpen());
    EXPECT_EQ(PlayScene::isSelectBan, fanRow);
    // Noted just before the tool, with no time passing between, so the drop of 10 comes from the
    // mute alone. The allowance falls from 30 / 10 = 3 to 2.
    const int heat = PlayScene::hotInt;
    tap({1096 + 50, 536 + 42});  // mute
    EXPECT_FALSE(play()->toolsOpen());
    EXPECT_EQ(PlayScene::banStopInt, 2);
    EXPECT_EQ(PlayScene::hotInt, heat - 10);
    EXPECT_EQ(play()->rows()[static_cast<std::size_t>(fanRow)].tag, stream::kSpentTag);
    // The rule data and the sprite carry the tag separately, and both have to change; the sprite's
    // is checked on its own here.
    EXPECT_EQ(play()->rowNodes()[static_cast<std::size_t>(fanRow)].sprite->tag(),
              stream::kSpentTag);
    expectToolsAt(parking::kNear, kToolsAway, kToolsAway);

    tapRow(fanRow);  // spent: the tools stay shut
    EXPECT_FALSE(play()->toolsOpen());
    EXPECT_EQ(PlayScene::isSelectBan, fanRow);

    // The loyal fans' "-10%" fades out and stays, transparent.
    advance(2.0f);
    // This search leaves out invisible nodes, so an empty result means faded or gone. The walk
    // below tells the two apart by finding the label at opacity 0.
    const std::vector<engine::Node*> minus = engine::seenNodesWithText(*scene(), "-10%");
    EXPECT_TRUE(minus.empty());
    int faded = 0;
    for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
        faded += node->shownText() == "-10%" && node->opacity() == 0 ? 1 : 0;
    }
    EXPECT_EQ(faded, 1);

    // Left open on a row that reaches the action line, the comment step puts it all away.
    const int next = rowTagged(stream::kFanTag);
    ASSERT_GE(next, 0);
    tapRow(next);
    ASSERT_TRUE(play()->toolsOpen());
    // At most 20 s pass here. With the 9.8 s before them that is 30 ticks, short of the 40
    // stamina, so it cannot be the end of the stream that closes the tools.
    for (int i = 0; i < 40 && play()->toolsOpen(); ++i) advance(0.5f);
    EXPECT_FALSE(play()->toolsOpen());
    expectToolsAt(kToolsAway, kToolsAway, kToolsAway);
}

TEST_F(PlaySceneTest, StreamTalentsHoldTheClockUntilTheirPopupCloses) {
    prepareStream([](Value& root, Value& slot) {
        (*slot.dict())["haveTalent"] = Value(engine::ValueList{"10", 0, 18, 19, 11});
        // Ids 10, 18, 19 and 11 are marked as stream talents and 0 is not, so five held talents
        // give four cards. The id stored as the text "10" has to count like the numbers.
        for (int id : {10, 18, 19, 11})
            *root.findPath("personTalent/" + std::to_string(id) + "/talenlType") = 1;
        *root.findPath("personTalent/0/talenlType") = 0;
    });
    startStream();
    EXPECT_EQ(play()->talentCards(), 4u);
    EXPECT_FALSE(play()->isRunning());
    advance(3.0f);
    // Three seconds would have cost three ticks; the full 40 shows that the clock waits for the
    // pop-up.
    EXPECT_EQ(PlayScene::powerInt, 40);
    EXPECT_TRUE(sees("知道了"));
    // The cards' names, the description and the caption alike (the pop-up lies above 100).
    int popupLabels = 0;
    for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
        const auto* label = dynamic_cast<const engine::Label*>(node);
        // Labels of the scene itself lie at 100 or below and hidden ones do not count, which
        // leaves the pop-up's own.
        if (label == nullptr || label->z() <= 100 || !engine::isSeen(*label)) continue;
        ++popupLabels;
        EXPECT_EQ(label->fontPath(), text::kBlackFont) << label->text();
    }
    EXPECT_EQ(popupLabels, 4 + 2);
    tapText("知道了");
    EXPECT_TRUE(play()->isRunning());
    EXPECT_FALSE(sees("知道了"));
}

TEST_F(PlaySceneTest, TheTalentPopupClosedAfterTheEndStartsNothing) {
    prepareStream([](Value& root, Value& slot) {
        (*slot.dict())["haveTalent"] = Value(engine::ValueList{12});
        *root.findPath("personTalent/12/talenlType") = 1;
    });
    startStream();
    tapBack();
    ASSERT_TRUE(play()->hasEnded());
    // Closing the pop-up normally starts the clock. Here the stream has already ended, so the
    // confirmation may only close it.
    tapText("知道了");
    advance(2.0f);
    EXPECT_FALSE(play()->isRunning());
    EXPECT_EQ(PlayScene::powerInt, 40);
}

TEST_F(PlaySceneTest, TheRandomEventStopsTheStreamUntilConfirmedOnce) {
    engine::Clock::useManual(epochWithEvent(true));
    prepareStream();
    startStream();
    ASSERT_EQ(PlayScene::isRandom, 1);
    // Long enough for the tenth tick at 9.5 s, by which the event has stopped the clock.
    advance(10.2f);
    EXPECT_TRUE(play()->eventShown());
    EXPECT_FALSE(play()->isRunning());
    const int power = PlayScene::powerInt;
    advance(2.0f);
    EXPECT_EQ(PlayScene::powerInt, power);

    tap({220 + 100, 648 + 100});  // the first choice
    EXPECT_FALSE(play()->eventShown());
    // Making a choice only swaps the choice page for the result page. The clock waits until the
    // result is confirmed, and the dimmer stays in the middle of the canvas until then.
    EXPECT_FALSE(play()->isRunning());
    expectAllAt(play()->eventPage(), parking::kMiddle);
    EXPECT_EQ(play()->eventDimmer()->position(), (engine::Point{621, 1344}));
    tapText("确  定");
    EXPECT_TRUE(play()->isRunning());
    expectAllAt(play()->resultPage(), parking::kMiddle);
    EXPECT_EQ(play()->eventDimmer()->position(), parking::kMiddle);
    // Another ten ticks go by, and the event must not come up a second time.
    advance(15.0f);
    EXPECT_FALSE(play()->eventShown());
}

TEST_F(PlaySceneTest, AnEventUnderTheResultsPanelNeitherActsNorRestartsAnything) {
    engine::Clock::useManual(epochWithEvent(true));
    prepareStream();
    startStream();
    advance(10.2f);
    ASSERT_TRUE(play()->eventShown());
    tapBack();
    ASSERT_TRUE(play()->hasEnded());
    const Value ended = play()->save().root();
    // Both choices are tried, since either would apply its effects to the outcome if its button
    // still worked beneath the panel.
    for (const engine::Point choice : {engine::Point{220 + 100, 648 + 100}, {220 + 100, 380}}) {
        tap(choice);
        EXPECT_EQ(play()->save().root(), ended) << "the outcome is final";
    }
    advance(2.0f);
    EXPECT_FALSE(play()->isRunning());
}

TEST_F(PlaySceneTest, ASecondStreamCarriesTheTickCountersOver) {
    prepareStream();
    startStream();
    advance(3.2f);
    tapBack();
    const int giftInt = PlayScene::giftInt;
    const int allFans = PlayScene::allFansNum;
    EXPECT_EQ(giftInt, 3);
    // Set by hand to a value this short stream would not leave by itself, so that finding it in
    // the next one proves it was carried over.
    PlayScene::isSelectBan = 6;
    tapText("提 现");
    frames(2);
    waitForLoads();

    startStream(2);
    EXPECT_EQ(PlayScene::giftInt, giftInt);
    EXPECT_EQ(PlayScene::allFansNum, allFans);
    EXPECT_EQ(PlayScene::isSelectBan, 6);
    EXPECT_EQ(PlayScene::playTime, 0);
    EXPECT_EQ(PlayScene::selectFirstType, 2);
    // The count goes from 3 to 4 on the first tick and reaches 5 on the second, where the heart
    // step runs and sets it back to 0. A counter started afresh would stand at 2.
    advance(2.2f);  // the carried count brings the heart step on the second tick
    EXPECT_EQ(PlayScene::giftInt, 0);
}

TEST_F(PlaySceneTest, TheHourTurnsTheTopBarAtSixEighteenAndTwentyTwo) {
    // An event at the tenth tick would stop the stream in the middle of the fade being checked.
    engine::Clock::useManual(epochWithEvent(false));
    struct Case {
        int startTime;
        const char* hour;
        const char* day;
        bool morning, afternoon, night;  // opaque after the fade
    };
    // The start is one hour before the change, counted from day 1 at 0:00. For 24 + 5 = 29 the
    // tenth tick makes 30, which is 6:00 on day 30 / 24 + 1 = 2; 47 becomes 48, which is 0:00 on
    // day 3.
    const Case cases[] = {
        {24 + 5, "6:00", "第2天", true, false, false},
        {24 + 17, "18:00", "第2天", false, true, false},
        {24 + 21, "22:00", "第2天", false, false, true},
        {24 + 23, "0:00", "第3天", false, false, true},  // no change at midnight
    };
    for (const Case& c : cases) {
        prepareStream(
            [&](Value&, Value& slot) { (*slot.dict())["time"] = std::to_string(c.startTime); });
        startStream();
        advance(9.5f + 5.2f);  // the tenth tick and the five-second fade
        RoomTopLayer* bar = nullptr;
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (auto* found = dynamic_cast<RoomTopLayer*>(node)) bar = found;
        }
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->hourLabel->text(), c.hour);
        EXPECT_EQ(bar->dayLabel->text(), c.day);
        // A background counts as shown only when fully opaque, so two half-faded ones would fail
        // the check.
        EXPECT_EQ(bar->bgMorning->opacity() == 255, c.morning) << c.hour;
        EXPECT_EQ(bar->bgAfternoon->opacity() == 255, c.afternoon) << c.hour;
        EXPECT_EQ(bar->bgNight->opacity() == 255, c.night) << c.hour;
        // By 14.7 s fifteen ticks have run. The next hour would need twenty, so time has moved by
        // one only.
        EXPECT_EQ(PlayScene::timeInt, c.startTime + 1);
    }
}

TEST_F(PlaySceneTest, HeartsShowTheirCountAndPlayTheirEffectWithItsSound) {
    engine::Clock::useManual(epochWithEvent(false));
    prepareStream([](Value&, Value& slot) {
        (*slot.dict())["fansNum2"] = "125";
        (*slot.dict())["fansNum3"] = "0";
        *slot.findPath("CasterList/0/0/casterList/0/casterExp") = "1000";  // heat stays 100
    });
    // Sounds played while the save was prepared must not be taken for the hearts' effect.
    engine::Audio::instance().clearCalls();
    startStream();
    // A proficiency of 1000 starts the heat at 20 + 100 = 120, and the first tick brings it down
    // to 100. The sixth tick has not come yet, so the effect is still playing.
    advance(4.6f);  // the fifth tick
    EXPECT_EQ(PlayScene::gift1, 12);
    EXPECT_TRUE(sees("x12"));
    const auto calls = engine::Audio::instance().calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "playEffect Sound/gift_heart1.mp3"),
              calls.end());
    EXPECT_EQ(PlayScene::isGiftAn, 1) << "the hearts' effect is on screen";
}

TEST_F(PlaySceneTest, TheResultsPanelShowsTheGiftsTheShareAndAtMostTwentySegments) {
    prepareStream([](Value&, Value& slot) {
        *slot.findPath("CasterList/0/0/casterList/0/casterExp") = "350";
        *slot.findPath("CasterList/0/0/casterList/0/maxExp") = 99999;
    });
    startStream();
    // The gifts are set after the start because setting up a stream clears them. No tick runs
    // before the end, so these are the only gifts in the sum.
    PlayScene::gift2 = 3;
    PlayScene::gift6 = 2;
    tapBack();
    EXPECT_TRUE(sees("1030"));  // 3 x 10 + 2 x 500
    EXPECT_TRUE(sees("618"));   // 60% of it
    // A level takes 100 proficiency: 350 gives three filled segments and 50 towards the next. The
    // maximum of 99999 would ask for hundreds of segments, and the bar stops at 20.
    EXPECT_TRUE(sees("50/100"));
    EXPECT_EQ(shownPictures("Scene_Room/zhibo_bar_skilled_0.png"), 20);
    EXPECT_EQ(shownPictures("Scene_Room/zhibo_bar_skilled_1.png"), 3);
}

}  // namespace

namespace {

// A slot missing the records a stream reads, and positions outside every list: the stream still
// runs, ends and writes back.
TEST_F(PlaySceneTest, ASaveMissingItsRecordsStillStreams) {
    // Each field breaks a different lookup: a missing list, positions below zero or past the end,
    // given as text and as numbers, an allowance list without entries and no events at all.
    prepareStream([](Value& root, Value& slot) {
        auto& fields = *slot.dict();
        fields.erase("fans");
        fields["setAgent"] = "99";
        fields["setKeyboard"] = "-4";
        fields["setMike"] = "400";
        fields["setTask"] = Value(engine::ValueList{"-1", "77"});
        fields["haveTalent"] = Value(engine::ValueList{"-3", 5000});
        fields["banNum"] = Value(engine::ValueList{});
        root.dict()->erase("randEvent");
    });
    startStream(9);
    advance(12.0f);
    EXPECT_FALSE(play()->hasEnded());
    tapBack();
    tapText("提 现");
    frames(2);
    waitForLoads();
    EXPECT_NE(sceneAs<RoomScene>(), nullptr);
    // Twelve ticks in 12 s, one stamina each, even with the records gone.
    EXPECT_EQ(slot()["power"], Value(std::to_string(40 - 12)));
}

}  // namespace

namespace {

TEST_F(PlaySceneTest, ARedPacketIsPaidFromTheSlotAndHeatsEveryLaterTick) {
    engine::Clock::useManual(epochWithEvent(false));
    // The money is 2400 and not the usual 2000, so that the text "2000" checked below can only be
    // the big packet's price. Haters are set to nothing so that the heat follows the packet alone.
    prepareStream([](Value&, Value& slot) {
        (*slot.dict())["money"] = "2400";
        (*slot.dict())["fansNum3"] = "0";
    });
    startStream();
    const engine::Point toggle{1242 - 120, 2688 - 340};
    tap(toggle);
    EXPECT_EQ(PlayScene::selectRedInt, 1);
    EXPECT_TRUE(sees("500"));
    EXPECT_TRUE(sees("2000"));
    tap({1242 - 65, 2688 - 490});  // the big packet: 2000 of 2400
    EXPECT_EQ(PlayScene::selectRedInt, 3);
    EXPECT_TRUE(sees("400"));
    EXPECT_FALSE(sees("2000"));
    // Once a packet has been given the toggle does nothing more, so 3 must not fall back to a
    // closed or open state.
    tap(toggle);
    EXPECT_EQ(PlayScene::selectRedInt, 3);

    const int heat = PlayScene::hotInt;
    advance(3.0f);
    // Three ticks add 2 each, and the sum is held at 100.
    EXPECT_EQ(PlayScene::hotInt, std::min(heat + 2 * 3, 100));
    tapBack();
    tapText("提 现");
    frames(2);
    waitForLoads();
    // What remains after the packet, 2400 - 2000 = 400, plus the stream's income. The purchase
    // itself has to reach the file with the results.
    EXPECT_EQ(slot()["money"].asInt64(), 400 + stream::income(PlayScene::stream));
}

TEST_F(PlaySceneTest, TrendingShowsOneFlameOrTwo) {
    for (auto [trending, flames] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}}) {
        prepareStream();
        // startStream does not touch this static flag, so it is set before the scene is built and
        // put back to 0 afterwards, or later tests would start with trending on.
        RoomLayer::isFire = trending;
        startStream();
        int shown = 0;
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            shown += node->shownPicture() == "effect_fire/effect_fire.png" ? 1 : 0;
        }
        EXPECT_EQ(shown, flames) << trending;
        RoomLayer::isFire = 0;
    }
}

}  // namespace
