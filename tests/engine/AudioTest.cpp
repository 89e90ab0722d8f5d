/*
 * Checks the audio front end without a sound device. Calls go to the Audio singleton, which keeps
 * a text journal of them and, when a backend is set, passes them on. FakeDevice is such a backend
 * and writes short notes into a list owned by the test. Since the singleton outlives a test, the
 * fixture resets it both before and after.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/Audio.h"

namespace engine {
namespace {

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override { Audio::instance().reset(); }
    void TearDown() override { Audio::instance().reset(); }
    Audio& audio = Audio::instance();
};

// Stands in for a sound device and remembers what reached it.
class FakeDevice : public Audio::Backend {
  public:
    // The list is held by reference because the device itself is handed over to Audio, where the
    // test can no longer reach it.
    explicit FakeDevice(std::vector<std::string>& heard) : heard_(heard) {}
    void preloadMusic(const std::string& path) override { heard_.push_back("music:" + path); }
    void playMusic(const std::string& path, bool loop) override {
        // A plus marks looped music and a minus music played once.
        heard_.push_back("play " + path + (loop ? "+" : "-"));
    }
    void preloadEffect(const std::string& path) override { heard_.push_back("effect " + path); }
    void playEffect(const std::string& path) override { heard_.push_back("fx " + path); }
    void setMusicVolume(float volume) override { heard_.push_back(std::to_string(volume)); }
    void setEffectVolume(float volume) override { heard_.push_back(std::to_string(volume)); }

  private:
    std::vector<std::string>& heard_;
};

TEST_F(AudioTest, HeadlessJournalRecordsEveryCall) {
    // No backend is set in this test, so the journal and the state must be kept without one.
    audio.preloadMusic("Sound/FirstScene.mp3");
    audio.playMusic("Sound/FirstScene.mp3", true);
    audio.preloadEffect("Sound/gift1.mp3");
    audio.playEffect("Sound/gift1.mp3");
    audio.setMusicVolume(0.5f);
    audio.setEffectVolume(0.25f);
    const std::vector<std::string> expected = {"preloadMusic Sound/FirstScene.mp3",
                                               "playMusic Sound/FirstScene.mp3 loop",
                                               "preloadEffect Sound/gift1.mp3",
                                               "playEffect Sound/gift1.mp3",
                                               "setMusicVolume 0.5",
                                               "setEffectVolume 0.25"};
    // Compares the whole journal, so order, wording and number formatting all count.
    EXPECT_EQ(audio.calls(), expected);
    EXPECT_EQ(audio.currentMusic(), "Sound/FirstScene.mp3");
    EXPECT_TRUE(audio.isMusicLooping());
    audio.playMusic("Sound/PlayScene.mp3", false);
    EXPECT_EQ(audio.calls().back(), "playMusic Sound/PlayScene.mp3 once");
}

TEST_F(AudioTest, VolumesAreClamped) {
    // NaN has its own case because every ordered comparison with it is false, so a plain clamp to
    // 0..1 would let it through. It must end up as silence.
    const struct {
        float given, kept;
    } cases[] = {
        {-0.5f, 0.0f}, {1.5f, 1.0f}, {0.3f, 0.3f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        audio.setMusicVolume(c.given);
        audio.setEffectVolume(c.given);
        EXPECT_EQ(audio.musicVolume(), c.kept);
        EXPECT_EQ(audio.effectVolume(), c.kept);
    }
}

TEST_F(AudioTest, BackendHearsTheSameCalls) {
    std::vector<std::string> heard;
    // Ownership moves to Audio; the test keeps the list of what was heard.
    audio.setBackend(std::make_unique<FakeDevice>(heard));
    audio.playMusic("Sound/PlayScene.mp3", true);
    audio.playEffect("Sound/gift2.mp3");
    audio.setMusicVolume(2.0f);
    // The device hears 1.0 although 2.0 was asked for, so clamping happens before the call is
    // passed on. Both sides format with std::to_string, which makes the texts comparable.
    EXPECT_EQ(heard, (std::vector<std::string>{"play Sound/PlayScene.mp3+", "fx Sound/gift2.mp3",
                                               std::to_string(1.0f)}));
    EXPECT_EQ(audio.calls().size(), 3u);
}

TEST_F(AudioTest, JournalKeepsTheNewestCalls) {
    // Three calls more than the journal holds. They are numbered from 0, so 0, 1 and 2 fall out
    // and 3 becomes the oldest.
    for (std::size_t i = 0; i < Audio::kMaxJournalCalls + 3; ++i) {
        audio.playEffect(std::to_string(i));
    }
    const std::vector<std::string> calls = audio.calls();
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_EQ(calls.size(), Audio::kMaxJournalCalls);
    EXPECT_EQ(calls.front(), "playEffect 3");
}

}  // namespace
}  // namespace engine
