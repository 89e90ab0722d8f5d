/*
 * Checks the save slot screen from the player's side: what each of the five cards shows, and what
 * entering or deleting a slot does to the file and to the next scene. Most tests build mixedSave,
 * which has one slot of each kind, pass it to openScreen, tap cards and fixed button positions,
 * and compare readSave with an edited copy of the tree. The highlighted slot lives in the static
 * LoadScene::selectLoadInt, while the slot a confirmation will delete is kept apart in
 * slotToDelete. Later tests refuse the write or damage the file and check that the game on disk
 * survives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/SceneQueries.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/PropertyList.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/TextureCache.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "save/SaveStore.h"
#include "scenes/hub/RoomScene.h"
#include "scenes/shell/LoadScene.h"
#include "scenes/shell/SelectPersonScene.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SampleSave.h"
#include "ui/RoomTopLayer.h"
#include "ui/ToastLooks.h"

using engine::Value;

namespace {

constexpr const char* kFinishedStamp = "Load_Scene/load_img_succeed.png";
// Taps land on fixed screen positions, so a change of layout has to be followed here. The first
// two buttons belong to the screen itself, the last two to the delete confirmation.
constexpr engine::Point kDeleteButton{336, 195};
constexpr engine::Point kConfirmButton{912, 200};
constexpr engine::Point kConfirmDelete{844, 1279};
constexpr engine::Point kCancelDelete{400, 1277};

// Being in the node tree is not enough, since a node can hold a picture without being visible;
// isSeen keeps such nodes from counting.
bool showsPicture(engine::Node& root, const std::string& picture) {
    for (engine::Node* node : engine::nodesInDrawingOrder(root)) {
        if (node->shownPicture() == picture && engine::isSeen(*node)) return true;
    }
    return false;
}

Value finishedSlot(int id) {
    Value slot = sample::playedSlot(id, 100);
    (*slot.dict())[keys::kIsType] = "2";
    (*slot.dict())[keys::kMoney] = "777";
    return slot;
}

}  // namespace

class LoadSceneTest : public GameFixture {
  protected:
    // Slots: 0 empty, 1 in progress at hour 47, 2 finished, 3 in progress, 4 locked.
    Value mixedSave() const {
        Value root = sample::save();
        ValueList& slots = *root.findPath(keys::kAllSave)->list();
        slots[1] = sample::playedSlot(0, 47);
        slots[2] = finishedSlot(1);
        slots[3] = sample::playedSlot(1, 48);
        (*slots[3].dict())[keys::kMoney] = "3333";
        (*slots[4].dict())[keys::kIsType] = 7;
        return root;
    }

    // Returns once the pictures are loaded, because cards can only be found and tapped after that.
    // The pointer belongs to the running scene and is of no use after a Director reset or a change
    // of screen.
    LoadScene* openScreen(const Value& root) {
        writeSave(root);
        run(LoadScene::createScene());
        waitForLoads();
        return sceneAs<LoadScene>();
    }

    // Looks the scene up again on each call, so it aims at the cards of the screen running now,
    // not at those of a pointer kept from before.
    void tapCard(int index) { tap(sceneAs<LoadScene>()->card(index)->worldBounds().centre()); }

    using ValueList = engine::ValueList;
};

TEST_F(LoadSceneTest, LoadsFourteenPicturesInStepsOfSeven) {
    writeSave(mixedSave());
    auto scene = LoadScene::createScene();
    LoadScene* raw = scene.get();
    run(scene);
    std::vector<std::string> seen;
    // Steps one frame at a time and notes a percentage only when it differs from the last one
    // noted, since the same text can stay up for several frames. The frame limit ends the loop if
    // the screen never reveals itself.
    for (int i = 0; i < kMaxLoadFrames && !raw->isRevealed(); ++i) {
        for (const auto& text : texts()) {
            if (text.ends_with("%") && (seen.empty() || seen.back() != text)) seen.push_back(text);
        }
        frames(1);
    }
    std::vector<std::string> expected;
    // Fourteen steps of seven run from 0% to 91% (7 * 13), so the closing 100% is a jump and has
    // to be added by hand.
    for (int k = 0; k < 14; ++k) expected.push_back(std::to_string(7 * k) + "%");
    expected.push_back("100%");
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(raw->pictures().size(), 14u);
}

TEST_F(LoadSceneTest, CardsShowEachSlotByItsKind) {
    Value root = mixedSave();
    (*root.findPath("allSave/1")->dict()).erase(keys::kFansNum4);
    LoadScene* screen = openScreen(root);

    // In progress: fans total, best audience, money, day.
    EXPECT_TRUE(sees("123"));  // 100 + 20 + 3, no fourth count
    EXPECT_TRUE(sees("250"));
    EXPECT_TRUE(sees("1500"));
    EXPECT_TRUE(sees("第2天"));
    EXPECT_TRUE(sees("3333"));
    EXPECT_TRUE(sees("第3天"));
    // Finished: fans total and money, the stamp, no day.
    EXPECT_TRUE(sees("127"));
    EXPECT_TRUE(sees("777"));
    const auto shown = texts();
    // The finished slot stands at hour 100, which would read as day 100 / 24 + 1 = 5. No other
    // slot is on that day, so finding the text could only mean that the finished card shows one.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), std::string("第5天")), 0);
    EXPECT_TRUE(showsPicture(*screen, kFinishedStamp));

    // The number at the end of a name tells the highlighted state: slot 0 is selected on opening
    // and takes new_1, the others take the form ending in 0. An isType of 7 gives the lock
    // picture.
    const char* pictures[] = {"Load_Scene/load_img_new_1.png", "Load_Scene/load_img_old_0.png",
                              "Load_Scene/load_img_over_0.png", "Load_Scene/load_img_old_0.png",
                              "Load_Scene/load_img_lock.png"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(screen->card(i)->shownPicture(), pictures[i]) << i;
        EXPECT_EQ(screen->card(i)->isSelected(), i == 0) << i;
    }
    EXPECT_TRUE(sees("删  除"));
    EXPECT_TRUE(sees("确  定"));
}

TEST_F(LoadSceneTest, DayOnTheCardCountsFromOne) {
    // These hours sit on the edges of a day: 0 gives day 1, 47 is the last hour of day 2 (47 / 24
    // = 1, plus 1), and 48 is the first of day 3.
    for (int time : {0, 47, 48}) {
        Value root = sample::save();
        root.findPath(keys::kAllSave)->setAt(0, sample::playedSlot(0, time));
        openScreen(root);
        EXPECT_TRUE(sees("第" + std::to_string(time / 24 + 1) + "天")) << time;
        engine::Director::instance().reset();
    }
}

TEST_F(LoadSceneTest, ConfirmStoresTheSlotAndRoutesByItsKind) {
    struct Case {
        int slot;
        bool characterChoice;
    };
    // Only the empty slot leads to the choice of a character. The finished and the locked slot
    // open the room just as the one in progress does.
    const Case cases[] = {{0, true}, {1, false}, {2, false}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        openScreen(mixedSave());
        tapCard(c.slot);
        EXPECT_EQ(LoadScene::selectLoadInt, c.slot);
        tap(kConfirmButton);

        EXPECT_EQ(readSave()[keys::kSelectLoad], Value(std::to_string(c.slot)));
        advance(1.1f);
        if (c.characterChoice) {
            ASSERT_NE(sceneAs<SelectPersonScene>(), nullptr);
            // The way to the character choice releases this screen's pictures, while the way to
            // the room keeps them in the cache.
            EXPECT_EQ(engine::TextureCache::instance().find("Load_Scene/load_img_new_0.png"),
                      nullptr);
        } else {
            ASSERT_NE(sceneAs<RoomScene>(), nullptr);
            EXPECT_NE(engine::TextureCache::instance().find("Load_Scene/load_img_new_0.png"),
                      nullptr);
        }
        waitForLoads();
        engine::Director::instance().reset();
    }
}

TEST_F(LoadSceneTest, ConfirmWithoutTouchingACardEntersSlotZero) {
    // The selection is static and outlives the screen, so a value left by an earlier visit is
    // planted to prove that opening resets it to slot 0.
    LoadScene::selectLoadInt = 3;
    openScreen(mixedSave());
    EXPECT_EQ(LoadScene::selectLoadInt, 0);
    tap(kConfirmButton);
    // Taps during the leaving fade change nothing.
    tapCard(3);
    tap(kConfirmButton);
    EXPECT_EQ(readSave()[keys::kSelectLoad], Value("0"));
    advance(1.1f);
    EXPECT_NE(sceneAs<SelectPersonScene>(), nullptr);
}

TEST_F(LoadSceneTest, DeleteEmptiesOnlyTheChosenSlotAfterConfirmation) {
    const Value root = mixedSave();
    LoadScene* screen = openScreen(root);
    tapCard(3);
    tap(kDeleteButton);
    ASSERT_EQ(screen->slotToDelete(), 3);
    EXPECT_TRUE(sees("取  消"));

    tap(kConfirmDelete);

    Value expected = root;
    // Deleting does not shorten the list: the slot takes a copy of the save's kDelSave entry, so
    // the other slots keep their positions.
    expected.findPath(keys::kAllSave)->setAt(3, root[keys::kDelSave]);
    EXPECT_EQ(readSave(), expected);
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    advance(1.1f);
    waitForLoads();
    LoadScene* fresh = sceneAs<LoadScene>();
    // The screen does not redraw the one card; it fades into a newly built LoadScene, which reads
    // the changed file and starts again at slot 0.
    ASSERT_NE(fresh, screen);
    EXPECT_EQ(fresh->card(3)->shownPicture(), "Load_Scene/load_img_new_0.png");
    EXPECT_EQ(LoadScene::selectLoadInt, 0);
}

TEST_F(LoadSceneTest, ADeleteTheFileRefusesKeepsTheGameAndSaysSo) {
    const Value root = mixedSave();
    LoadScene* screen = openScreen(root);
    tapCard(3);
    tap(kDeleteButton);
    {
        // Writes fail at the rename step for as long as this object lives, so the braces decide
        // which tap is refused.
        const engine::AtomicWriteFault fault(engine::AtomicWriteStep::Rename);
        tap(kConfirmDelete);
    }
    advance(0.3f);
    EXPECT_TRUE(sees("保存失败！"));
    EXPECT_FALSE(sees("取  消")) << "the confirmation closes";
    // The deletion must be undone in memory too, or the game would still be lost with the next
    // write that succeeds.
    EXPECT_EQ(screen->save().root(), root);
    advance(1.1f);
    EXPECT_EQ(sceneAs<LoadScene>(), screen) << "the screen stays";
    EXPECT_EQ(readSave(), root);
}

TEST_F(LoadSceneTest, DeleteIsRefusedForSlotsWithoutAGame) {
    const Value root = mixedSave();
    for (int slot : {0, 4}) {
        LoadScene* screen = openScreen(root);
        tapCard(slot);
        tap(kDeleteButton);
        // A value of -1 means that no confirmation is open, so an empty or locked slot never gets
        // as far as asking.
        EXPECT_EQ(screen->slotToDelete(), -1) << slot;
        EXPECT_FALSE(sees("取  消")) << slot;
        engine::Director::instance().reset();
    }
    EXPECT_EQ(readSave(), root);
}

TEST_F(LoadSceneTest, ConfirmationDeletesTheSlotItWasOpenedFor) {
    const Value root = mixedSave();
    LoadScene* screen = openScreen(root);
    tapCard(1);
    tap(kDeleteButton);
    // Cards stay usable under the dimmer, but the confirmation keeps its slot.
    tapCard(3);
    EXPECT_EQ(LoadScene::selectLoadInt, 3);
    // A second press on delete, with card 3 now highlighted, must neither retarget the open
    // confirmation nor open another for slot 3.
    tap(kDeleteButton);
    EXPECT_EQ(screen->slotToDelete(), 1);

    tap(kConfirmDelete);

    Value expected = root;
    expected.findPath(keys::kAllSave)->setAt(1, root[keys::kDelSave]);
    EXPECT_EQ(readSave(), expected);
}

TEST_F(LoadSceneTest, CancelParksTheConfirmationAndKeepsTheSlot) {
    const Value root = mixedSave();
    LoadScene* screen = openScreen(root);
    tapCard(2);
    tap(kDeleteButton);
    tap(kCancelDelete);

    EXPECT_EQ(screen->slotToDelete(), -1);
    EXPECT_FALSE(sees("取  消"));
    // The pop-up's picture is checked besides its text, as a backdrop left in view would still
    // cover the cards.
    EXPECT_FALSE(showsPicture(*screen, "Load_Scene/load_pop_del.png"));
    EXPECT_EQ(readSave(), root);

    // A second opening builds a new confirmation that works as the first.
    tap(kDeleteButton);
    EXPECT_EQ(screen->slotToDelete(), 2);
    EXPECT_TRUE(sees("取  消"));
}

TEST_F(LoadSceneTest, UnreadableSaveShowsEmptyCardsAndIsNotOverwritten) {
    std::ofstream(savePath()) << "not a save";
    run(LoadScene::createScene());
    waitForLoads();
    LoadScene* screen = sceneAs<LoadScene>();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(screen->card(i)->shownPicture(),
                  i == 0 ? "Load_Scene/load_img_new_1.png" : "Load_Scene/load_img_new_0.png");
    }
    // Slot 0 looks empty and can be pressed, but entering it would store the selection over a file
    // that could not be read. The bytes are therefore compared as they are, not parsed.
    tap(kConfirmButton);
    std::ifstream in(savePath());
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "not a save");
}

TEST_F(LoadSceneTest, PortraitPathsFromTheSaveStayInsideTheAssets) {
    Value root = mixedSave();
    ValueList& people = *root.findPath(keys::kPersonData)->list();
    (*people[0].dict())[keys::kPersonIcon] = "/etc/passwd";
    (*people[1].dict())[keys::kPersonIcon] = "../../../etc/passwd";
    // Clearing the log first ties the two refusals below to this opening of the screen.
    engine::Log::clear();
    LoadScene* screen = openScreen(root);

    EXPECT_TRUE(engine::Log::contains("refused asset path '/etc/passwd'"));
    EXPECT_TRUE(engine::Log::contains("refused asset path '../../../etc/passwd'"));
    for (engine::Node* node : engine::nodesInDrawingOrder(*screen)) {
        if (node->shownPicture().ends_with("etc/passwd")) {
            // The node keeps the refused path as its picture name, so the proof that nothing was
            // loaded is its zero size.
            EXPECT_EQ(node->size(), (engine::Size{0, 0}));
        }
    }
    // A refused portrait costs only the picture; the money on the card is still shown.
    EXPECT_TRUE(sees("1500"));
}

TEST_F(LoadSceneTest, FreshInstallListsFiveEmptySlotsAndAPlayedOneOpensTheHub) {
    SaveStore title;
    // Writes the starting data as the first save, which is why the file must exist before the slot
    // screen opens.
    title.bootstrap();
    ASSERT_TRUE(saveExists());
    run(LoadScene::createScene());
    waitForLoads();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(sceneAs<LoadScene>()->card(i)->shownPicture(),
                  i == 0 ? "Load_Scene/load_img_new_1.png" : "Load_Scene/load_img_new_0.png");
    }
    engine::Director::instance().reset();

    // An ASSERT inside the lambda leaves only the lambda, so after a failure the test itself would
    // carry on with the slot unchanged.
    prepareSave([](Value& root) { ASSERT_TRUE(setSlotKey(root, 2, keys::kIsType, Value("1"))); });
    run(LoadScene::createScene());
    waitForLoads();
    LoadScene* screen = sceneAs<LoadScene>();
    EXPECT_TRUE(
        showsPicture(*screen, startingData()["personData"].at(0)["person_icon"].asString()));
    tapCard(2);
    tap(kConfirmButton);
    advance(1.1f);
    waitForLoads();
    ASSERT_NE(sceneAs<RoomScene>(), nullptr);
    EXPECT_TRUE(sees(startingData().atPath("allSave/2/money").asString()));
}

TEST_F(LoadSceneTest, NothingIsDeletedOrEnteredOnceTheScreenLeaves) {
    const Value root = mixedSave();
    {
        SCOPED_TRACE("delete during the leaving fade");
        openScreen(root);
        tapCard(1);
        tap(kDeleteButton);
        // The confirm button still answers beneath the open confirmation and starts the fade to
        // the room. From then on both presses on delete, at once and half a second later, must
        // leave slot 1 alone.
        tap(kConfirmButton);  // under the dimmer
        tap(kConfirmDelete);
        advance(0.5f);
        tap(kConfirmDelete);
        EXPECT_EQ(readSave().atPath("allSave/1"), root.atPath("allSave/1"));
        advance(0.6f);
        EXPECT_NE(sceneAs<RoomScene>(), nullptr);
        waitForLoads();
        engine::Director::instance().reset();
    }
    {
        SCOPED_TRACE("enter after a confirmed delete");
        writeSave(root);
        LoadScene* screen = openScreen(root);
        tapCard(3);
        tap(kDeleteButton);
        tap(kConfirmDelete);
        // The reverse order: the delete has already begun the change to a new LoadScene, so this
        // press must not store a selection or lead into the room.
        tap(kConfirmButton);
        EXPECT_EQ(readSave()[keys::kSelectLoad], root[keys::kSelectLoad]);
        advance(1.1f);
        waitForLoads();
        ASSERT_NE(sceneAs<LoadScene>(), nullptr);
        EXPECT_NE(sceneAs<LoadScene>(), screen);
    }
}

TEST_F(LoadSceneTest, AFailedWriteOfTheChosenSlotKeepsTheScreen) {
    const Value root = mixedSave();
    openScreen(root);
    tapCard(2);
    {
        const engine::AtomicWriteFault fault(engine::AtomicWriteStep::Rename);
        tap(kConfirmButton);
    }
    advance(0.3f);
    EXPECT_TRUE(sees("保存失败！"));
    // Together with the 0.3 above this makes 1.1 seconds, the time after which a successful
    // confirm has changed the scene, so a late departure would be caught.
    advance(0.8f);
    ASSERT_NE(sceneAs<LoadScene>(), nullptr);
    EXPECT_FALSE(sceneAs<LoadScene>()->isLeaving());
    EXPECT_TRUE(engine::Log::contains("slot 2 not entered"));
    EXPECT_EQ(readSave(), root);
    EXPECT_EQ(sceneAs<LoadScene>()->save().root(), root);

    tap(kConfirmButton);
    EXPECT_EQ(readSave()[keys::kSelectLoad], Value("2"));
    advance(1.1f);
    EXPECT_NE(sceneAs<RoomScene>(), nullptr);
    waitForLoads();
}

TEST_F(LoadSceneTest, ADamagedSaveTheFolderWillNotReplaceShowsTheBackupsGameUnsaved) {
    Value root = mixedSave();
    // The backup gets a time of its own: 20 * 24 + 5 = 485 hours, and 485 / 24 + 1 = 21. Day 21 on
    // the card therefore proves that the game came from the backup.
    ASSERT_TRUE(setSlotKey(root, 1, keys::kTime, Value(std::to_string(20 * 24 + 5))));
    ASSERT_TRUE(engine::plist::writeFile(*root.dict(), SaveStore::backupPath()));
    { std::ofstream(savePath(), std::ios::binary) << "<plist><dict><key>allSave"; }
    // Reads in binary mode, as the checks are about the files staying identical byte for byte, not
    // about their parsed content.
    const auto bytesOf = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string damaged = bytesOf(savePath());
    const std::string backup = bytesOf(SaveStore::backupPath());
    {
        // The refusal covers the title's bootstrap as well as the slot screen, so the recovered
        // game exists in memory alone until this scope ends.
        const engine::AtomicWriteFault refused(engine::AtomicWriteStep::Rename);
        SaveStore title;
        title.bootstrap();
        run(LoadScene::createScene());
        waitForLoads();
        advance(FramedScene::kRevealSeconds + 0.3f);

        EXPECT_TRUE(sees("第21天"));
        EXPECT_EQ(sceneAs<LoadScene>()->card(1)->shownPicture(), "Load_Scene/load_img_old_0.png");
        EXPECT_TRUE(sees(toast_looks::kNotSavedText));
        tapCard(1);
        tap(kConfirmButton);
        advance(1.1f);
        ASSERT_NE(sceneAs<LoadScene>(), nullptr) << "nothing is entered unsaved";
        EXPECT_EQ(bytesOf(savePath()), damaged);
        EXPECT_EQ(bytesOf(SaveStore::backupPath()), backup);
        // The damaged file may be set aside only once the save can be replaced, so no such copy
        // exists yet.
        EXPECT_FALSE(std::filesystem::exists(SaveStore::damagedPath(1)));
    }

    // The same press now succeeds and does the whole repair: the damaged bytes move to
    // damagedPath(1), the backup's game with the new selection becomes the save, and the backup
    // stays as it was.
    tap(kConfirmButton);

    Value entered = root;
    (*entered.dict())[keys::kSelectLoad] = "1";
    EXPECT_EQ(readSave(), entered);
    EXPECT_EQ(bytesOf(SaveStore::damagedPath(1)), damaged);
    EXPECT_EQ(bytesOf(SaveStore::backupPath()), backup);
    advance(1.1f);
    waitForLoads();
    EXPECT_NE(sceneAs<RoomScene>(), nullptr);
}
