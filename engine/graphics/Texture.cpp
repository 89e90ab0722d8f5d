/*
 * Keeps a picture's pixels either from the start or decoded from its file on first use, and
 * reports the end of each texture by its id. The `decoded_` flag steers this: `pixels()` decodes
 * when it is unset, and releasing or taking the pixels of a file-backed texture unsets it again.
 * Large buffers pass through a queue to a freeing thread, while the end listeners share one locked
 * list. Const methods change the pixels and the flag without a lock, so calls on a file-backed
 * texture must not overlap.
 */
#include "engine/graphics/Texture.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/graphics/ImageFile.h"

namespace engine {

namespace {

// Starts at 1 because an id of 0 marks a moved-from texture.
std::atomic<std::uint64_t> nextTextureId{1};

constexpr int kChannels = 4;
// Smaller buffers are freed at once; returning their pages is cheap.
constexpr std::size_t kFreedAsideBytes = 256 * 1024;

// Frees big pixel buffers on its own thread. Made once and never destroyed, since textures may
// die during the program's exit; a buffer still queued then is reachable, not lost.
class PixelFreeing {
  public:
    static PixelFreeing& instance() {
        static auto* freeing = new PixelFreeing;
        return *freeing;
    }

    void free(std::vector<std::uint8_t> pixels) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(pixels));
        }
        available_.notify_one();
    }

  private:
    PixelFreeing() : thread_([this] { run(); }) {}

    void run() {
        std::unique_lock lock(mutex_);
        while (true) {
            available_.wait(lock, [this] { return !queue_.empty(); });
            std::deque<std::vector<std::uint8_t>> freed;
            // Takes the whole queue at once so the buffers are freed outside the lock, and `free`
            // never waits for that work.
            freed.swap(queue_);
            lock.unlock();
            freed.clear();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable available_;
    std::deque<std::vector<std::uint8_t>> queue_;
    // Declared last: the thread uses the mutex, condition and queue as soon as it starts, so they
    // must be constructed before it.
    std::thread thread_;
};

void freePixels(std::vector<std::uint8_t>& pixels) {
    // A 256 x 256 picture is 262144 bytes and goes to the thread; 255 x 256 is 261120 and stays
    // with the caller, untouched.
    if (pixels.capacity() < kFreedAsideBytes) return;
    PixelFreeing::instance().free(std::move(pixels));
    pixels = {};
}

struct EndListeners {
    std::mutex mutex;
    std::vector<Texture::EndListener*> listeners;
};

// Never destroyed, since textures may end during the program's exit.
EndListeners& endListeners() {
    static auto* listeners = new EndListeners;
    return *listeners;
}

void tellEnded(std::uint64_t id) {
    auto& ends = endListeners();
    std::lock_guard lock(ends.mutex);
    // Runs under the lock, so a listener must not add or remove listeners or end another texture
    // from here: the mutex is not recursive.
    for (auto* listener : ends.listeners) listener->textureEnded(id);
}

std::size_t byteCount(int width, int height) {
    return static_cast<std::size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0) * kChannels;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string path)
    : width_(width),
      height_(height),
      rgba_(std::move(rgba)),
      path_(std::move(path)),
      id_(nextTextureId++) {
    rgba_.resize(byteCount(width_, height_));
}

Texture::Texture(int width, int height, std::filesystem::path file, std::string path)
    : width_(width),
      height_(height),
      decoded_(false),
      file_(std::move(file)),
      path_(std::move(path)),
      id_(nextTextureId++) {}

// Listeners are told after this body, when the member `id_` is destroyed.
Texture::~Texture() {
    freePixels(rgba_);
}

Texture::Id& Texture::Id::operator=(Id&& other) noexcept {
    // Without this check a self-move would report the texture as ended and leave its id at 0.
    if (this != &other) {
        if (value != 0) tellEnded(value);
        value = std::exchange(other.value, 0);
    }
    return *this;
}

Texture::Id::~Id() {
    if (value != 0) tellEnded(value);
}

void Texture::addEndListener(EndListener* listener) {
    auto& ends = endListeners();
    std::lock_guard lock(ends.mutex);
    ends.listeners.push_back(listener);
}

void Texture::removeEndListener(EndListener* listener) {
    auto& ends = endListeners();
    std::lock_guard lock(ends.mutex);
    std::erase(ends.listeners, listener);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                             std::string path) {
    return std::make_shared<Texture>(width, height, std::move(rgba), std::move(path));
}

std::shared_ptr<Texture> Texture::decodedWhenDrawn(int width, int height,
                                                   std::filesystem::path file, std::string path) {
    return std::make_shared<Texture>(width, height, std::move(file), std::move(path));
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (!decoded_) decodeFile();
    return rgba_;
}

// A file that changed or broke since its size was read still gives a picture of that size, clear.
void Texture::decodeFile() const {
    // Set before decoding, so a broken file is tried and logged once, not at every `pixels()`
    // call.
    decoded_ = true;
    std::string error;
    auto picture = decodePictureFile(file_, &error);
    if (picture && picture->width == width_ && picture->height == height_) {
        rgba_ = std::move(picture->rgba);
        return;
    }
    if (picture) error = "its size changed";
    log("texture: cannot decode %s (%s); drawn clear", path_.c_str(), error.c_str());
    rgba_.assign(byteCount(width_, height_), 0);
}

void Texture::releaseDecodedPixels() const {
    // Pixels without a file behind them could not be made again, so they stay.
    if (!isDecodedWhenDrawn() || !decoded_) return;
    freePixels(rgba_);
    rgba_ = {};
    decoded_ = false;
}

std::vector<std::uint8_t> Texture::takeDecodedPixels() const {
    if (!isDecodedWhenDrawn()) return rgba_;
    if (!decoded_) decodeFile();
    decoded_ = false;
    return std::exchange(rgba_, {});
}

std::vector<std::uint8_t> Texture::takePixels() && {
    if (!decoded_) return {};
    return std::exchange(rgba_, {});
}

Colour Texture::pixelAt(int x, int y) const {
    // Checked before `pixels()`, so a point outside never triggers a decode.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // In a picture 10 wide, x 3 and y 2 give (2 * 10 + 3) * 4 = 92.
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * kChannels;
    const auto& rgba = pixels();
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

}  // namespace engine
