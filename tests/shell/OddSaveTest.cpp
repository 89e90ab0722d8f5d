/*
 * Feeds the save slot, character choice, story and ending screens with values of the wrong type or
 * size and expects them to carry on. One test shows that sums and labels stop at the largest
 * number instead of wrapping round. The other replaces the slot with a string and later with a
 * list, and plays from the slot screen to the story, then from the ending to the title.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/ui/Menu.h"
#include "scenes/hub/RoomScene.h"
#include "scenes/shell/EndScene.h"
#include "scenes/shell/LoadScene.h"
#include "scenes/shell/MainScene.h"
#include "scenes/shell/SelectPersonScene.h"
#include "scenes/shell/StoryScene.h"
#include "tests/shell/ShellFixture.h"
#include "ui/RoomTopLayer.h"

using engine::Value;
using engine::ValueDict;
using engine::ValueList;

namespace {

constexpr long long kHuge = std::numeric_limits<long long>::max();

// The shell's screens on save files that no writer of the game makes but a file can hold.
class OddSaveTest : public ShellFixture {
  protected:
    // Slot `index` replaced by `slot` and made current.
    void writeWithSlot(int index, Value slot) {
        Value root = shellSave();
        (*root.dict())[keys::kSelectLoad] = std::to_string(index);
        root.findPath(keys::kAllSave)->setAt(static_cast<std::size_t>(index), std::move(slot));
        writeSave(root);
    }

    // Mixes numbers at both ends of the 64-bit range, digits too long for that range, and lists
    // where a single value is expected. The attribute list has one entry, so the rest are missing.
    static Value extremeSlot() {
        Value slot = sample::playedSlot(0, 0);
        auto& fields = *slot.dict();
        fields[keys::kFansNum1] = kHuge;
        fields[keys::kFansNum2] = kHuge;
        fields[keys::kFansNum3] = -kHuge;
        fields[keys::kFansNum4] = "99999999999999999999999";
        fields[keys::kAttribute] = ValueList{"99999999999"};
        fields[keys::kTime] = std::numeric_limits<long long>::min();
        fields[keys::kId] = kHuge;
        fields[keys::kMoney] = ValueList{1, 2};
        return slot;
    }
};

TEST_F(OddSaveTest, ExtremeNumbersShowWithoutOverflow) {
    writeWithSlot(1, extremeSlot());
    auto* slots = start<LoadScene>();
    ASSERT_NE(slots, nullptr);
    EXPECT_TRUE(sees(std::to_string(kHuge))) << "the fans total stops at the largest number";

    // The bar is placed in a bare scene, so it reads the save without a room around it.
    auto host = engine::Scene::create();
    RoomTopLayer* bar = host->add(RoomTopLayer::create());
    run(host);
    frames(1);
    EXPECT_EQ(bar->fansLabel->text(), std::to_string(kHuge));
    // The limit is twice the first attribute: 2 * 99999999999 is 199999999998, which no longer
    // fits in 32 bits.
    EXPECT_EQ(bar->powerLabel->text(), "60/199999999998");
}

TEST_F(OddSaveTest, ANewGameOnASlotThatIsNoDictionaryStartsFromTheTemplate) {
    writeWithSlot(0, Value("broken"));
    start<LoadScene>();
    tapText("确  定");
    advance(1.1f);
    waitForLoads();
    ASSERT_NE(sceneAs<SelectPersonScene>(), nullptr);

    tap(sceneAs<SelectPersonScene>()->confirmButton()->worldBounds().centre());
    advance(1.1f);
    waitForLoads();
    ASSERT_NE(sceneAs<StoryScene>(), nullptr);
    const Value started = readSave().atPath("allSave/0");
    EXPECT_EQ(started[keys::kIsType], Value("1"));
    EXPECT_EQ(started[keys::kId], Value("0"));
    // The string had no fields to keep, so a new game must have as many as the kDelSave template.
    EXPECT_EQ(started.size(), shellSave()[keys::kDelSave].size());

    for (int i = 0; i < StoryScene::kPages; ++i) tapAnywhere();
    advance(1.1f);
    EXPECT_EQ(sceneAs<StoryScene>(), nullptr);

    writeWithSlot(0, Value(ValueList{}));
    start<EndScene>();
    // Leaving a four-page ending takes four taps, and the last wait also covers the fade to the
    // title.
    for (int i = 0; i < 4; ++i) {
        tapAnywhere();
        advance(2.1f);
    }
    EXPECT_NE(sceneAs<MainScene>(), nullptr);
}

}  // namespace
