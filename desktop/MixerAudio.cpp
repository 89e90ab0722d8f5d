/*
 * Plays the game's music and effects through SDL2_mixer, loading each sound on first use and
 * keeping it until the backend is destroyed. Preloading and playing share one lookup: the cache,
 * then the refused paths, then the asset roots and the decoder. A path that fails to load is not
 * tried again, whether as music or as an effect. Instances come from open, which starts the device
 * that the destructor shuts down.
 */
#include "desktop/MixerAudio.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <cmath>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace desktop {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkBytes = 1024;
constexpr int kLoopForever = -1;
constexpr int kPlayOnce = 0;
constexpr int kAnyChannel = -1;
constexpr int kAllChannels = -1;

void dropAlsaLine(const char*, int, const char*, int, const char*, ...) {}

// libasound prints a line of its own for each step of a failed look for a sound card (eight where
// there is none), before the game's one line that says so: none are printed while the sound opens.
class QuietAlsa {
  public:
    QuietAlsa() { snd_lib_error_set_handler(dropAlsaLine); }
    // A null handler puts back libasound's own default, not whatever was set before.
    ~QuietAlsa() { snd_lib_error_set_handler(nullptr); }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;
};

// Maps 0 to 1 onto SDL_mixer's 0 to 128, so 0.5 gives 64; rounding keeps a value just under a step
// from dropping to the one below.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open() {
    // Lives until whichever return ends the function, so a failed open restores the messages too.
    const QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log("no sound: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0) {
        engine::log("no sound: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
    // Playback stops and the sounds are freed while the mixer is still open, since SDL_mixer's
    // free calls must not come after Mix_CloseAudio. Left to the members' own destructors, they
    // would run after this body.
    Mix_HaltMusic();
    Mix_HaltChannel(kAllChannels);
    music_.clear();
    effects_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::preloadMusic(const std::string& path) {
    music(path);
}

void MixerAudio::playMusic(const std::string& path, bool loop) {
    Mix_Music* track = music(path);
    if (track == nullptr) {
        // Without this the previous track would play on in place of the one asked for.
        Mix_HaltMusic();
        return;
    }
    if (Mix_PlayMusic(track, loop ? kLoopForever : kPlayOnce) != 0) {
        engine::log("cannot play the music %s: %s", path.c_str(), Mix_GetError());
    }
}

void MixerAudio::preloadEffect(const std::string& path) {
    effect(path);
}

void MixerAudio::playEffect(const std::string& path) {
    Mix_Chunk* chunk = effect(path);
    // No free channel only drops this one effect.
    if (chunk != nullptr) Mix_PlayChannel(kAnyChannel, chunk, kPlayOnce);
}

void MixerAudio::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

void MixerAudio::setEffectVolume(float volume) {
    Mix_Volume(kAllChannels, mixerVolume(volume));
}

Mix_Music* MixerAudio::music(const std::string& path) {
    if (auto found = music_.find(path); found != music_.end()) return found->second.get();
    const auto file = fileOf(path);
    if (!file) return nullptr;
    // By content, not by name: a sound's name need not tell its format.
    std::unique_ptr<Mix_Music, MusicDeleter> loaded(
        Mix_LoadMUS_RW(SDL_RWFromFile(file->c_str(), "rb"), 1));
    if (!loaded) {
        reportUnplayable(path, Mix_GetError());
        return nullptr;
    }
    return music_.emplace(path, std::move(loaded)).first->second.get();
}

Mix_Chunk* MixerAudio::effect(const std::string& path) {
    if (auto found = effects_.find(path); found != effects_.end()) return found->second.get();
    const auto file = fileOf(path);
    if (!file) return nullptr;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> loaded(Mix_LoadWAV(file->c_str()));
    if (!loaded) {
        reportUnplayable(path, Mix_GetError());
        return nullptr;
    }
    return effects_.emplace(path, std::move(loaded)).first->second.get();
}

std::optional<std::string> MixerAudio::fileOf(const std::string& path) {
    if (unplayable_.contains(path)) return std::nullopt;
    const auto file = engine::FileUtils::instance().resolveAsset(path);
    if (!file) {
        reportUnplayable(path, "no such sound among the assets");
        return std::nullopt;
    }
    return file->string();
}

void MixerAudio::reportUnplayable(const std::string& path, const char* reason) {
    // The insert reports true only for a path not yet in the set, which keeps the log to one line
    // per path.
    if (unplayable_.insert(path).second)
        engine::log("sound %s stays silent: %s", path.c_str(), reason);
}

}  // namespace desktop
