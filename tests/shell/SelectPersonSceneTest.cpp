/*
 * Tests the screen where a new game's character is picked, and above all what confirming writes
 * into the current slot. SetUp prepares a save in root with slot 2 selected; a test may alter that
 * tree before openChoice writes it and starts the scene, then taps portraits and confirms. The
 * highlight is kept in the static SelectPersonScene::selectInt, which TearDown puts back to 0. The
 * stored result is read back with savedSlot, and the expected numbers are worked out from the
 * character's starting levels.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/data/AtomicFile.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureCache.h"
#include "engine/ui/Menu.h"
#include "scenes/shell/SelectPersonScene.h"
#include "scenes/shell/StoryScene.h"
#include "tests/shell/ShellFixture.h"

using engine::Value;
using engine::ValueList;

namespace {

constexpr int kSlot = 2;

class SelectPersonSceneTest : public ShellFixture {
  protected:
    // The base goes first here and last in TearDown, so this class's own steps run while the
    // shared fixture is in place.
    void SetUp() override {
        ShellFixture::SetUp();
        root = shellSave();
        (*root.dict())[keys::kSelectLoad] = std::to_string(kSlot);
    }
    void TearDown() override {
        // The highlight is static and would otherwise carry over into whichever test runs next.
        SelectPersonScene::selectInt = 0;
        ShellFixture::TearDown();
    }

    // Writes root as it stands at this moment, so changes to the save have to be made before the
    // call.
    SelectPersonScene* openChoice() {
        writeSave(root);
        return start<SelectPersonScene>();
    }
    void tapPortrait(int index) {
        tap(sceneAs<SelectPersonScene>()->portraitButton(index)->worldBounds().centre());
    }
    void confirm() { tap(sceneAs<SelectPersonScene>()->confirmButton()->worldBounds().centre()); }
    Value savedSlot() const { return readSave().atPath("allSave/" + std::to_string(kSlot)); }

    Value root;
};

TEST_F(SelectPersonSceneTest, LoadsFourPicturesInStepsOfThirtyThree) {
    writeSave(root);
    EXPECT_EQ(loadingPercents<SelectPersonScene>(), percentSteps(33, 4));
}

TEST_F(SelectPersonSceneTest, ShowsTheHighlightedCharacter) {
    openChoice();
    EXPECT_EQ(SelectPersonScene::selectInt, 0);
    for (const char* text : {"小美的故事", "45", "35", "25", "30", "20", "40", "浑金璞玉",
                             "浑金璞玉说明", "未来可期", "确  定"}) {
        EXPECT_TRUE(sees(text)) << text;
    }
    EXPECT_EQ(sceneAs<SelectPersonScene>()->portrait()->shownPicture(), "person_icon/person_0.png");
    tapPortrait(1);
    EXPECT_EQ(SelectPersonScene::selectInt, 1);
    EXPECT_TRUE(sceneAs<SelectPersonScene>()->portraitButton(1)->isSelected());
    EXPECT_FALSE(sceneAs<SelectPersonScene>()->portraitButton(0)->isSelected());
    for (const char* text : {"老头的故事", "19", "9", "55", "老当益壮", "广场舞王说明"}) {
        EXPECT_TRUE(sees(text)) << text;
    }
    // The old story must be gone, not merely joined by the new one.
    EXPECT_FALSE(sees("小美的故事"));
    // The large portrait above the frame follows the highlight.
    engine::Sprite* portrait = sceneAs<SelectPersonScene>()->portrait();
    EXPECT_EQ(portrait->shownPicture(), "person_icon/person_1.png");
    EXPECT_EQ(portrait->position(), (engine::Point{621, 2062}));
}

TEST_F(SelectPersonSceneTest, TheLockedPortraitChangesNothing) {
    openChoice();
    // Character 1 is highlighted first, so the test can tell a tap that is ignored from one that
    // falls back to character 0.
    tapPortrait(1);
    tapPortrait(2);
    EXPECT_EQ(SelectPersonScene::selectInt, 1);
    EXPECT_TRUE(sceneAs<SelectPersonScene>()->portraitButton(1)->isSelected());
    EXPECT_TRUE(sees("老头的故事"));
    EXPECT_FALSE(sees("锁住的故事"));
}

TEST_F(SelectPersonSceneTest, ConfirmingStartsTheGameOfTheChosenCharacter) {
    struct Case {
        int person;
        Value expectedId;
        ValueList talents;
        Value power;
        ValueList attribute;
        ValueList banNum;
    };
    // The power is twice the first level: 45 gives 90 and 40 gives 80. The banNum entries match
    // whole tenths of the levels at positions 1, 5, 4, 2 and 5, so for character 1 the levels 25,
    // 55, 9, 19 and 55 give 2, 5, 0, 1 and 5. Talents are added behind the 7 that the slot already
    // holds.
    const Case cases[] = {
        {0, "0", {7, 0, 1}, "90", {"45", "35", "25", "30", "20", "40"}, {"3", "4", "2", "2", "4"}},
        {1, "1", {7, 2, 3}, "80", {"40", "25", "19", "30", "9", "55"}, {"2", "5", "0", "1", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        // A reference into root, so these edits are part of what openChoice writes. The time and
        // money differ on purpose from a new game's, to show that confirming leaves them alone.
        Value& slot = *root.findPath("allSave/" + std::to_string(kSlot));
        (*slot.dict())[keys::kHaveTalent] = ValueList{7};
        (*slot.dict())[keys::kTime] = "30";
        (*slot.dict())[keys::kMoney] = "2000";
        const Value before = slot;
        openChoice();
        if (c.person == 1) tapPortrait(1);
        confirm();

        const Value saved = savedSlot();
        EXPECT_EQ(saved[keys::kId], c.expectedId);
        EXPECT_EQ(saved[keys::kHaveTalent], Value(c.talents));
        EXPECT_EQ(saved[keys::kPower], c.power);
        EXPECT_EQ(saved[keys::kAttribute], Value(c.attribute));
        EXPECT_EQ(saved[keys::kBanNum], Value(c.banNum));
        EXPECT_EQ(saved[keys::kIsType], Value("1"));
        // Everything else is the stored slot's, and only the current slot changes.
        Value rest = saved;
        for (const char* key : {keys::kId, keys::kHaveTalent, keys::kPower, keys::kAttribute,
                                keys::kBanNum, keys::kIsType}) {
            (*rest.dict())[key] = before[key];
        }
        EXPECT_EQ(rest, before);
        // The same idea for the whole file: with the old slot put back, nothing else may differ
        // from root.
        Value others = readSave();
        others.findPath(keys::kAllSave)->setAt(kSlot, before);
        EXPECT_EQ(others, root);
        engine::Director::instance().reset();
    }
}

TEST_F(SelectPersonSceneTest, ANewGameTheFileRefusesIsNotStartedAndSaysSo) {
    openChoice();
    {
        const engine::AtomicWriteFault fault(engine::AtomicWriteStep::Rename);
        confirm();
    }
    advance(0.3f);
    EXPECT_TRUE(sees("保存失败！"));
    EXPECT_EQ(readSave(), root);
    // The refused game must not linger in memory either, or the screen would go on from a slot
    // that the file does not have.
    EXPECT_EQ(sceneAs<SelectPersonScene>()->save().root(), root);
    advance(1.5f);
    ASSERT_NE(sceneAs<SelectPersonScene>(), nullptr) << "the choice stays";

    confirm();
    EXPECT_EQ(savedSlot()[keys::kIsType], Value("1"));
    advance(1.1f);
    EXPECT_NE(sceneAs<StoryScene>(), nullptr);
}

TEST_F(SelectPersonSceneTest, ASecondConfirmDuringTheFadeDoesNothing) {
    openChoice();
    confirm();
    const Value first = readSave();
    // With the file removed, any further write would create it again, so its absence proves that
    // the later taps stored nothing.
    std::filesystem::remove(savePath());
    tapPortrait(1);
    confirm();
    advance(0.5f);
    confirm();

    EXPECT_FALSE(saveExists()) << "written again";
    EXPECT_EQ(first.atPath("allSave/2/haveTalent"), Value(ValueList{0, 1}));
    // Puts the save back before the fade ends, so that the next scene finds one.
    writeSave(first);
    advance(0.6f);
    ASSERT_NE(sceneAs<StoryScene>(), nullptr);
    EXPECT_EQ(engine::TextureCache::instance().find("SelectPerson_Scene/select_bg1.png"), nullptr)
        << "textures are released on the way to the intro";
}

// Levels are read leniently: "12abc" counts as 12, 2.7 is cut to 2, and the four missing ones
// become "0". The power is then 2 * 12 = 24. A missing talent list starts out empty, and a banNum
// list of one entry is not lengthened.
TEST_F(SelectPersonSceneTest, ACharacterMissingValuesStartsWithZeros) {
    ValueList& people = *root.findPath(keys::kPersonData)->list();
    (*people[0].dict())[keys::kPersonAttribute] = ValueList{"12abc", 2.7};
    Value& slot = *root.findPath("allSave/" + std::to_string(kSlot));
    (*slot.dict()).erase(keys::kHaveTalent);
    (*slot.dict())[keys::kBanNum] = ValueList{"9"};
    openChoice();
    confirm();

    const Value saved = savedSlot();
    EXPECT_EQ(saved[keys::kPower], Value("24"));
    EXPECT_EQ(saved[keys::kAttribute], Value(ValueList{"12", "2", "0", "0", "0", "0"}));
    EXPECT_EQ(saved[keys::kBanNum], Value(ValueList{"0"})) << "positions past the list skipped";
    EXPECT_EQ(saved[keys::kHaveTalent], Value(ValueList{0, 1}));
    EXPECT_EQ(saved[keys::kIsType], Value("1"));
}

// The slot keeps its levels in 64 bits; a character's starting levels reach it whole.
TEST_F(SelectPersonSceneTest, StartingLevelsPastThirtyTwoBitsStartTheGameWhole) {
    // Five billion lies beyond even an unsigned 32-bit number, which ends at 4294967295, and the
    // doubled power lies further still. A narrowing at either step would change the stored text.
    ValueList& people = *root.findPath(keys::kPersonData)->list();
    (*people[0].dict())[keys::kPersonAttribute] = ValueList{"5000000000", "50", "0", "0", "0", "0"};
    openChoice();
    confirm();
    const Value saved = savedSlot();
    EXPECT_EQ(saved.atPath("attribute/0"), Value("5000000000"));
    EXPECT_EQ(saved[keys::kPower], Value("10000000000"));
    EXPECT_EQ(saved.atPath("banNum/0"), Value("5")) << "a tenth of the IQ";
}

TEST_F(SelectPersonSceneTest, PortraitPathsFromTheSaveStayInsideTheAssets) {
    ValueList& people = *root.findPath(keys::kPersonData)->list();
    (*people[0].dict())[keys::kPersonIcon] = "/etc/passwd";
    (*people[1].dict())[keys::kPersonIcon] = "../../../etc/hostname";
    openChoice();
    tapPortrait(1);

    EXPECT_TRUE(engine::Log::contains("refused asset path '/etc/passwd'"));
    EXPECT_TRUE(engine::Log::contains("refused asset path '../../../etc/hostname'"));
    EXPECT_EQ(sceneAs<SelectPersonScene>()->portrait()->shownPicture(), "../../../etc/hostname");
    // The sprite still carries the refused path as its name, so the empty texture is what shows
    // that no file was read.
    EXPECT_EQ(sceneAs<SelectPersonScene>()->portrait()->texture()->size(), (engine::Size{0, 0}));
    EXPECT_TRUE(sees("老头的故事"));
}

}  // namespace
