#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/audio/Audio.h"

namespace desktop {

// The game's sound made heard through SDL2_mixer: one music track (looping or once), effects on
// free channels, and the two volumes. Sounds are found under the asset roots; one that is missing
// or unreadable is logged once and stays silent.
class MixerAudio : public engine::Audio::Backend {
  public:
    // Opens the sound device; nullptr (and a log line) when there is none.
    static std::unique_ptr<MixerAudio> open();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path) override;
    void setMusicVolume(float volume) override;
    void setEffectVolume(float volume) override;

  private:
    struct MusicDeleter {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };

    MixerAudio() = default;
    Mix_Music* music(const std::string& path);
    Mix_Chunk* effect(const std::string& path);
    std::optional<std::string> fileOf(const std::string& path);
    void reportUnplayable(const std::string& path, const char* reason);

    std::map<std::string, std::unique_ptr<Mix_Music, MusicDeleter>> music_;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> effects_;
    std::set<std::string> unplayable_;
};

}  // namespace desktop
