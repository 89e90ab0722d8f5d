/*
 * Remembers the current music and volumes, writes each music, effect and volume call into a
 * bounded journal, and passes it on if a backend is set. Without one the state and journal are
 * kept just the same.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

float clampedVolume(float volume) {
    // NaN is caught first, since the comparisons in clamp would let it through.
    if (std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

// to_chars gives the fewest digits that read back as the same float, such as 0.1, whatever the
// locale.
std::string shortest(float number) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

}  // namespace

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

void Audio::setBackend(std::unique_ptr<Backend> backend) {
    // A new backend is not told the current music or volumes; it hears only later calls.
    backend_ = std::move(backend);
}

void Audio::preloadMusic(std::string_view path) {
    const std::string name(path);
    record("preloadMusic " + name);
    if (backend_) backend_->preloadMusic(name);
}

void Audio::playMusic(std::string_view path, bool loop) {
    currentMusic_ = path;
    musicLooping_ = loop;
    record("playMusic " + currentMusic_ + (loop ? " loop" : " once"));
    if (backend_) backend_->playMusic(currentMusic_, loop);
}

void Audio::preloadEffect(std::string_view path) {
    const std::string name(path);
    record("preloadEffect " + name);
    if (backend_) backend_->preloadEffect(name);
}

void Audio::playEffect(std::string_view path) {
    const std::string name(path);
    record("playEffect " + name);
    if (backend_) backend_->playEffect(name);
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = clampedVolume(volume);
    record("setMusicVolume " + shortest(musicVolume_));
    if (backend_) backend_->setMusicVolume(musicVolume_);
}

void Audio::setEffectVolume(float volume) {
    effectVolume_ = clampedVolume(volume);
    record("setEffectVolume " + shortest(effectVolume_));
    if (backend_) backend_->setEffectVolume(effectVolume_);
}

void Audio::reset() {
    // The backend goes too, so later calls reach only the journal until another is set.
    backend_.reset();
    journal_.clear();
    currentMusic_.clear();
    musicLooping_ = false;
    musicVolume_ = 1.0f;
    effectVolume_ = 1.0f;
}

void Audio::record(std::string call) {
    journal_.push_back(std::move(call));
    if (journal_.size() > kMaxJournalCalls) journal_.pop_front();
}

}  // namespace engine
