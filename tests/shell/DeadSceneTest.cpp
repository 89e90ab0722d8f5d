/*
 * Plays the collapse scene tap by tap and checks the texts, speech bubbles and step counter after
 * each one, then the fade into the hospital. The fixture writes a save and starts the scene before
 * each test, so step 1 is already on screen when a test body begins. Both tests follow
 * DeadScene::clickint, a static counter that the final tap sets back to 1.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/graphics/TextureCache.h"
#include "scenes/shell/DeadScene.h"
#include "scenes/venues/HospitalScene.h"
#include "tests/shell/ShellFixture.h"

namespace {

// These are compared as whole strings with what the scene shows, so any change to its wording or
// punctuation has to be repeated here.
constexpr const char* kCallForHelp = "快来人啊，这个人晕倒了！！！";
constexpr const char* kAmbulance = "120到了，马上进行抢救";
constexpr const char* kVerdict = "这个人已经没什么大碍了，就是过度疲劳需要好好休息";
constexpr const char* kTwoDaysLater = "两天后...";
constexpr const char* kWhereAmI = "我这是在哪里?";
constexpr const char* kWarning = "易和医院，你累晕过去了，需要好好休息，也不能为了赚钱不要命啊";
constexpr const char* kThanks = "谢谢护士，我会注意的。";

class DeadSceneTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The save is in place before the scene is created, and one frame is run so that tests
        // look at a scene that has started.
        writeSave(shellSave());
        run(DeadScene::createScene());
        frames(1);
    }
    int bubblesSeen() const {
        int seen = 0;
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            // A bubble counts only while it can be seen; one that is hidden but still in the tree
            // is left out.
            if (node->shownPicture() == "Clothes_Scene/bg_speak.png" && engine::isSeen(*node))
                ++seen;
        }
        return seen;
    }
};

TEST_F(DeadSceneTest, EachTapTellsTheNextStepOfTheCollapse) {
    struct Step {
        std::vector<std::string> texts;
        int bubbles;
    };
    // Row n is the screen at clickint n. Texts can outlast a tap: the call for help stays through
    // steps 1 to 3, and step 4 has a caption with no bubble.
    const Step steps[] = {
        {{kCallForHelp}, 1},
        {{kAmbulance, kCallForHelp}, 2},
        {{kVerdict, kCallForHelp}, 2},
        {{kTwoDaysLater}, 0},
        {{kWhereAmI}, 1},
        {{kWarning, kWhereAmI}, 2},
        {{kWarning, kThanks}, 2},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i + 1);
        // The first row needs no tap, so seven rows take six taps.
        if (i > 0) tapAnywhere();
        EXPECT_EQ(DeadScene::clickint, static_cast<int>(i + 1));
        auto seen = texts();
        // Both sides are sorted because only the set of texts matters here, not the order in which
        // they are drawn.
        std::sort(seen.begin(), seen.end());
        auto expected = steps[i].texts;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(bubblesSeen(), steps[i].bubbles);
    }
    EXPECT_TRUE(engine::Log::contains(" clickint = 7"));
    EXPECT_TRUE(engine::Log::contains(" 6"));
}

TEST_F(DeadSceneTest, TheLastTapFadesIntoTheHospitalWithoutSaving) {
    const engine::Value before = readSave();
    // Six taps reach step 7, the last one with text; the seventh tap starts the transition.
    for (int i = 0; i < 6; ++i) tapAnywhere();
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    tapAnywhere();
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    EXPECT_EQ(DeadScene::clickint, 1);
    // The hospital is looked up only after the fade has had a second to run and pending loads are
    // done.
    advance(1.0f);
    waitForLoads();
    EXPECT_NE(sceneAs<HospitalScene>(), nullptr);
    EXPECT_EQ(readSave(), before);
}

}  // namespace
