#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's sound: one looping music track, short effects and two volumes. Every call is kept in
// a journal ("playMusic Sound/FirstScene.mp3 loop") that tests and scripts read; a window host
// plugs in a Backend to make the sound heard. Main thread only.
class Audio {
  public:
    // What a real sound device does; paths are asset paths as the game names them.
    class Backend {
      public:
        virtual ~Backend() = default;
        virtual void preloadMusic(const std::string& path) = 0;
        virtual void playMusic(const std::string& path, bool loop) = 0;
        virtual void preloadEffect(const std::string& path) = 0;
        virtual void playEffect(const std::string& path) = 0;
        virtual void setMusicVolume(float volume) = 0;
        virtual void setEffectVolume(float volume) = 0;
    };

    // Older calls are dropped beyond this many; a long stream plays many gift sounds.
    static constexpr std::size_t kMaxJournalCalls = 2000;

    static Audio& instance();

    // nullptr: headless, the journal only.
    void setBackend(std::unique_ptr<Backend> backend);

    void preloadMusic(std::string_view path);
    void playMusic(std::string_view path, bool loop);
    void preloadEffect(std::string_view path);
    void playEffect(std::string_view path);
    // Volumes are clamped to 0 .. 1.
    void setMusicVolume(float volume);
    void setEffectVolume(float volume);

    float musicVolume() const { return musicVolume_; }
    float effectVolume() const { return effectVolume_; }
    // The track last started; empty before any.
    const std::string& currentMusic() const { return currentMusic_; }
    bool isMusicLooping() const { return musicLooping_; }

    std::vector<std::string> calls() const { return {journal_.begin(), journal_.end()}; }
    void clearCalls() { journal_.clear(); }
    // Full volumes, no music, an empty journal and no backend (tests).
    void reset();

  private:
    Audio() = default;
    void record(std::string call);

    std::unique_ptr<Backend> backend_;
    std::deque<std::string> journal_;
    std::string currentMusic_;
    bool musicLooping_ = false;
    float musicVolume_ = 1.0f;
    float effectVolume_ = 1.0f;
};

}  // namespace engine
