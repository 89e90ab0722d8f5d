/*
 * Drives the ending screen as a player would, by taps and elapsed time, and checks both the page
 * in view and the save file left behind. openEnding writes a save whose slot 3 holds a chosen
 * ending and character, then starts the scene; the written tree stays in root as the baseline.
 * Where the whole save matters, a test edits a copy of root into the expected result and compares
 * it with what readSave returns, so a stray change to another key fails too. Tests that loop over
 * cases reset the Director at the end of each one.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/data/AtomicFile.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "scenes/shell/EndScene.h"
#include "scenes/shell/MainScene.h"
#include "tests/shell/ShellFixture.h"
#include "ui/ToastLooks.h"

using engine::Value;

namespace {

constexpr int kSlot = 3;
constexpr const char* kBankrupt = "破产啦，大虾请重新来过";
constexpr float kVeil = 1.0f;

class EndSceneTest : public ShellFixture {
  protected:
    // The save has to be written before the scene starts, since the slot it ends is named by
    // kSelectLoad. The choice may be text or a number: the career cases pass both "1" and 1 and
    // expect the same branch of pages.
    EndScene* openEnding(Value choice, Value id) {
        root = shellSave();
        (*root.dict())[keys::kSelectLoad] = std::to_string(kSlot);
        Value slot = sample::playedSlot(0, 90 * 24);
        ShellFixture::fillSlot(slot);
        (*slot.dict())[keys::kSetEnd1] = std::move(choice);
        (*slot.dict())[keys::kId] = std::move(id);
        root.findPath(keys::kAllSave)->setAt(kSlot, slot);
        writeSave(root);
        return start<EndScene>();
    }
    // The page as the player sees it once the veil has lifted: its text or its picture.
    std::string shownPage(EndScene& ending) const {
        const bool text = engine::isSeen(*ending.pageText());
        const bool picture = engine::isSeen(*ending.pagePicture());
        // Exactly one of the two nodes may be visible. The check cannot be an ASSERT, because
        // those leave the function with a plain return and this one returns a string.
        EXPECT_NE(text, picture);
        return text ? ending.pageText()->text() : ending.pagePicture()->shownPicture();
    }
    void tapAndLift() {
        tapAnywhere();
        // Two veil lengths are 2.0 seconds; the extra 0.1 carries the clock past the exact end of
        // the fade.
        advance(2 * kVeil + 0.1f);
    }
    Value savedSlot() const { return readSave().atPath("allSave/" + std::to_string(kSlot)); }

    Value root;
};

TEST_F(EndSceneTest, LoadsSevenPicturesInStepsOfSixteenAndParksTheLoadingScreen) {
    root = shellSave();
    writeSave(root);
    EXPECT_EQ(loadingPercents<EndScene>(), percentSteps(16, 7));
    waitForLoads();
    EXPECT_FALSE(sees("100%"));
}

TEST_F(EndSceneTest, ACareerEndingShowsFourPagesThenMarksTheSlotFinished) {
    struct Case {
        Value choice;
        int id;
        std::string firstText;
        const char* firstPicture;
        std::string romanceText;
        const char* romancePicture;
    };
    // The last two first texts differ only in their final character, so shortening these prefixes
    // would let one character's page pass for the other's.
    const Case cases[] = {
        {"1", 0, "我终于还清了欠款，这段时间不短", "end_xm/end_xm1.png",
         "李雷和韩梅梅走入了婚姻的殿堂", "end_xm/end_xm3.png"},
        {1, 1, "我终于还清了欠款，虽然这段时间", "end_lt/end_lt1.png",
         "吴美娟最终还是和富豪在一起了", "end_lt/end_lt3.png"},
        {"2", 0, "我终于还清了欠款，重新获得了自由。之后我将直播中带来的额外财富投入了她",
         "end_xm/end_xm2.png", "李雷在不久后向我求婚", "end_xm/end_xm4.png"},
        {"2", 1, "我终于还清了欠款，重新获得了自由。之后我将直播中带来的额外财富投入了我",
         "end_lt/end_lt2.png", "还清债务后，我鼓起勇气向吴美娟求婚", "end_lt/end_lt4.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstPicture);
        EndScene* ending = openEnding(c.choice, c.id);
        EXPECT_TRUE(shownPage(*ending).starts_with(c.firstText));
        EXPECT_FLOAT_EQ(ending->pageText()->lineHeight(), 56);
        EXPECT_EQ(ending->pageText()->position(), (engine::Point{322, 2045}));
        tapAndLift();
        EXPECT_EQ(shownPage(*ending), c.firstPicture);
        tapAndLift();
        EXPECT_TRUE(shownPage(*ending).starts_with(c.romanceText));
        tapAndLift();
        EXPECT_EQ(shownPage(*ending), c.romancePicture);
        EXPECT_EQ(savedSlot()[keys::kIsType], Value("1"));

        // Showing the last page does not finish the game. The slot still holds "1" there, and the
        // fourth tap writes "2" at once, before the closing fade has run.
        tapAnywhere();
        Value expected = root;
        setSlotKey(expected, kSlot, keys::kIsType, "2");
        EXPECT_EQ(readSave(), expected);
        advance(1.1f);
        ASSERT_NE(sceneAs<MainScene>(), nullptr);
        EXPECT_NE(engine::TextureCache::instance().find(c.firstPicture), nullptr)
            << "the title keeps the ending's pictures";
        engine::Director::instance().reset();
    }
}

// This ending has one text and one picture, so the second tap closes it. The slot is then replaced
// by the save's own kDelSave entry instead of being marked "2".
TEST_F(EndSceneTest, TheBankruptEndingEmptiesASlotWithoutAChoice) {
    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        EndScene* ending = openEnding("0", id);
        EXPECT_EQ(shownPage(*ending), kBankrupt);
        tapAndLift();
        EXPECT_EQ(shownPage(*ending), id == 0 ? "end_xm/end_xm5.png" : "end_lt/end_lt5.png");
        tapAnywhere();
        Value expected = root;
        expected.findPath(keys::kAllSave)->setAt(kSlot, root[keys::kDelSave]);
        EXPECT_EQ(readSave(), expected);
        // Taps during the closing fade never mark the emptied slot finished.
        for (int i = 0; i < 3; ++i) tapAnywhere();
        EXPECT_EQ(readSave(), expected);
        advance(1.0f);
        ASSERT_NE(sceneAs<MainScene>(), nullptr);
        EXPECT_EQ(readSave(), expected);
        engine::Director::instance().reset();
    }
}

TEST_F(EndSceneTest, AnEndTheFileRefusesIsToldAndTriedAgainByTheNextTap) {
    const struct {
        const char* name;
        Value choice;
        int taps;
    } cases[] = {{"career", "2", 4}, {"bankrupt", "0", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EndScene* ending = openEnding(c.choice, 1);
        // The loop stops one tap short: three page turns for the career and one for the bankrupt
        // ending, so the closing tap is the one that meets the refused write.
        for (int i = 1; i < c.taps; ++i) tapAndLift();
        {
            const engine::AtomicWriteFault refused(engine::AtomicWriteStep::Rename);
            tapAnywhere();
        }
        advance(0.3f);
        EXPECT_TRUE(sees(toast_looks::kNotSavedText));
        EXPECT_EQ(readSave(), root);
        // The copy in memory must match the file again, or the next tap would build on a change
        // that was never stored.
        EXPECT_EQ(ending->save().root(), root);
        advance(2.0f);
        ASSERT_EQ(sceneAs<EndScene>(), ending) << "the page stays";
        EXPECT_FALSE(ending->isLeaving());

        tapAnywhere();

        EXPECT_TRUE(ending->isLeaving());
        EXPECT_EQ(savedSlot()[keys::kIsType],
                  c.taps == 4 ? Value("2") : root[keys::kDelSave][keys::kIsType]);
        advance(1.1f);
        EXPECT_NE(sceneAs<MainScene>(), nullptr);
        engine::Director::instance().reset();
    }
}

// Choice "7" borrows the bankrupt text and picture but keeps the career's four taps, and its slot
// is marked "2", not emptied.
TEST_F(EndSceneTest, AnUnknownChoiceKeepsTheBankruptPageAndFinishesTheSlot) {
    EndScene* ending = openEnding("7", 1);
    EXPECT_EQ(shownPage(*ending), kBankrupt);
    tapAndLift();
    tapAndLift();
    EXPECT_EQ(shownPage(*ending), kBankrupt);
    tapAndLift();
    EXPECT_EQ(shownPage(*ending), "end_lt/end_lt5.png");
    tapAnywhere();
    EXPECT_EQ(savedSlot()[keys::kIsType], Value("2"));
}

TEST_F(EndSceneTest, TapsDoNotWaitForARunningFade) {
    EndScene* ending = openEnding("1", 0);
    tapAnywhere();
    tapAnywhere();
    advance(2 * kVeil + 0.1f);
    EXPECT_TRUE(shownPage(*ending).starts_with("李雷和韩梅梅"));
    // The hidden picture node already holds the fourth page's picture while the third page's text
    // is in view, so it is read directly and not through shownPage.
    EXPECT_EQ(ending->pagePicture()->shownPicture(), "end_xm/end_xm3.png");
}

TEST_F(EndSceneTest, ACharacterWithoutEndingsShowsCharacterZerosPages) {
    EndScene* ending = openEnding("2", 9);
    tapAndLift();
    EXPECT_EQ(shownPage(*ending), "end_xm/end_xm2.png");
}

}  // namespace
