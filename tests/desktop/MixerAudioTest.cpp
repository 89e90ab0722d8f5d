/*
 * Plays short sounds through the mixer and checks the outcome by asking SDL_mixer itself or by
 * reading the game's log. The fixture selects SDL's dummy driver before opening the audio, so
 * those tests need no sound card. The last test asks for ALSA instead and accepts a machine with
 * or without a card.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "desktop/MixerAudio.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;

// The stand-in sounds last a fraction of a second.
constexpr auto kSeveralStandInLengths = 400ms;
// Only an upper limit: the wait ends as soon as the music does.
constexpr auto kPatience = 5s;
constexpr const char* kTrack = "Sound/FirstScene.mp3";

class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before open(), which picks the driver. The override priority also beats an
        // SDL_AUDIODRIVER set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        engine::FileUtils::instance().setAssetRoots({QV_TEST_ASSET_DIR});
        engine::Log::setEchoToStderr(false);
        engine::Log::clear();
        audio = MixerAudio::open();
        ASSERT_TRUE(audio) << "the dummy sound device always opens";
    }
    void TearDown() override {
        audio.reset();
        engine::FileUtils::instance().reset();
        engine::Log::setEchoToStderr(true);
    }

    std::unique_ptr<MixerAudio> audio;
};

TEST_F(MixerAudioTest, LoopingMusicPlaysOnAndMusicPlayedOnceEnds) {
    audio->playMusic(kTrack, false);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (Mix_PlayingMusic() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(Mix_PlayingMusic());

    audio->playMusic(kTrack, true);
    // A track that didn't loop would be over by now.
    std::this_thread::sleep_for(kSeveralStandInLengths);
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(MixerAudioTest, VolumesReachTheMixer) {
    audio->setMusicVolume(0.5f);
    audio->setEffectVolume(0.25f);
    // Passing -1 asks for the volume without changing it: 64 of 128 here, 32 for channel 0 below.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
    audio->playEffect("Sound/gift_car1.mp3");
    // With -1, Mix_Playing counts the busy channels.
    EXPECT_GE(Mix_Playing(-1), 1);
}

TEST_F(MixerAudioTest, MissingOrEscapingSoundsStaySilentAndAreReportedOnce) {
    audio->playMusic("Sound/nothing.mp3", true);
    audio->playMusic("Sound/nothing.mp3", true);
    audio->playEffect("../outside.wav");
    EXPECT_FALSE(Mix_PlayingMusic());
    int reports = 0;
    // Counts the lines, because contains() can't tell one report from two.
    for (const auto& line : engine::Log::lines()) {
        if (line.find("Sound/nothing.mp3 stays silent") != std::string::npos) ++reports;
    }
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(engine::Log::contains("../outside.wav stays silent"));
}

// This machine has no sound card: ALSA's probe for one is said in the game's one line, not in a
// screenful of the library's own. Where there is a card, the sound opens.
TEST(MixerAudioDeviceTest, ALSAWithoutACardPrintsOnlyTheGamesOwnLine) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "alsa", SDL_HINT_OVERRIDE);
    engine::Log::clear();
    ::testing::internal::CaptureStderr();
    auto audio = MixerAudio::open();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    const bool opened = audio != nullptr;
    audio.reset();
    // Lifts the override so that it doesn't reach tests that run later in this process.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    // Opening may succeed or fail; only a failure owes the line that explains it.
    if (!opened) {
        EXPECT_NE(printed.find("no sound: "), std::string::npos) << printed;
    }
}

}  // namespace
}  // namespace desktop
