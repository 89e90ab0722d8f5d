/*
 * Opens the title screen on a missing or an existing save and checks the file, the audio calls and
 * the start button. The first start creates the save from the starting data; later starts read it
 * and must leave its bytes alone. The stored volumes reach the audio engine each time the title
 * opens, and the tests follow this through its recorded list of calls.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/Menu.h"
#include "scenes/shell/LoadScene.h"
#include "scenes/shell/MainScene.h"
#include "tests/shell/ShellFixture.h"

namespace {

// Reads in binary mode, so the comparison sees each byte and not just equal values after parsing.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class MainSceneTest : public ShellFixture {
  protected:
    MainScene* openTitle() {
        run(MainScene::createScene());
        frames(1);
        return sceneAs<MainScene>();
    }
};

TEST_F(MainSceneTest, FirstStartCreatesTheSaveThenPlaysTheMusicAtItsVolumes) {
    engine::Value data = shellSave();
    (*data.dict())[keys::kMusic] = 0.25;
    (*data.dict())[keys::kSound] = 0.5;
    // The two volumes differ, so a mix-up of music and sound would show in the calls below.
    useStartingData(data);
    ASSERT_FALSE(saveExists());

    openTitle();

    EXPECT_TRUE(engine::Log::contains("未找到plist文件，创建"));
    EXPECT_EQ(readSave(), data);
    // The whole list is compared, so the order counts and extra calls fail. The music volume has
    // to be set before the loop starts, or the first notes would play at another level.
    const std::vector<std::string> expected = {"preloadMusic Sound/FirstScene.mp3",
                                               "preloadMusic Sound/PlayScene.mp3",
                                               "setMusicVolume 0.25",
                                               "playMusic Sound/FirstScene.mp3 loop",
                                               "preloadEffect Sound/huojianSound.mp3",
                                               "setEffectVolume 0.5"};
    EXPECT_EQ(engine::Audio::instance().calls(), expected);
}

TEST_F(MainSceneTest, LaterStartsReadTheFileAndLeaveItAlone) {
    engine::Value root = shellSave();
    (*root.dict())[keys::kMusic] = "0.75";
    (*root.dict()).erase(keys::kSound);
    writeSave(root);
    const std::string before = fileText(savePath());

    openTitle();

    EXPECT_TRUE(engine::Log::contains("已找到plist文件"));
    // The music volume is stored as text and the sound key is gone, yet opening the title must
    // neither rewrite nor repair the file.
    EXPECT_EQ(fileText(savePath()), before);
    EXPECT_FLOAT_EQ(engine::Audio::instance().musicVolume(), 0.75f);
    EXPECT_FLOAT_EQ(engine::Audio::instance().effectVolume(), 0.0f) << "a missing volume is 0";
}

TEST_F(MainSceneTest, ShowsTheTitleAndPulsesTheStartButton) {
    writeSave(shellSave());
    MainScene* title = openTitle();
    EXPECT_TRUE(showsPicture("Main_Scene/main_bg.png"));
    EXPECT_NE(nodeShowing("effect_main/effect_main.png"), nullptr);
    engine::MenuItem* start = title->startButton();
    EXPECT_EQ(start->position(), (engine::Point{621, 457}));

    // It holds for half a second, shrinks to 0.9 and grows back once a second.
    advance(0.5f);
    EXPECT_NEAR(start->scale(), 1.0f, 1e-3f);
    advance(0.5f);
    EXPECT_NEAR(start->scale(), 0.9f, 1e-3f);
    advance(0.5f);
    EXPECT_NEAR(start->scale(), 1.0f, 1e-3f);
    // Three quarters of a second past the hold's first shrink and growth began, the button is
    // halfway down again: the hold is not repeated, so 1.75 seconds in, the scale is 0.95.
    advance(0.25f);
    EXPECT_NEAR(start->scale(), 0.95f, 1e-2f);
}

TEST_F(MainSceneTest, StartButtonFadesIntoTheSaveSlots) {
    writeSave(shellSave());
    MainScene* title = openTitle();
    tap(title->startButton()->worldBounds().centre());
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    advance(1.0f);
    waitForLoads();
    EXPECT_NE(sceneAs<LoadScene>(), nullptr);
}

TEST_F(MainSceneTest, ComingBackPlaysTheTitleMusicAgainWithTheStoredVolumes) {
    writeSave(shellSave());
    openTitle();
    engine::Value root = readSave();
    (*root.dict())[keys::kMusic] = 0.5;
    writeSave(root);
    // Forgets the first opening's calls, so those found below must come from the second one. Here
    // only their presence is checked, not their order.
    engine::Audio::instance().clearCalls();

    openTitle();

    const auto calls = engine::Audio::instance().calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setMusicVolume 0.5"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "playMusic Sound/FirstScene.mp3 loop"),
              calls.end());
}

}  // namespace
