#include "engine/graphics/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() {
    connectToDirector();
}

TextureCache::~TextureCache() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    workAvailable_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// Also called on every request: whoever set up the director last (a reset, a test) must not leave
// the completions without their pump.
void TextureCache::connectToDirector() {
    Director::instance().setLoadCompletionPump([this] { deliverFinishedLoads(); });
}

std::shared_ptr<Texture> TextureCache::find(std::string_view path) const {
    auto it = cache_.find(path);
    return it == cache_.end() ? nullptr : it->second;
}

std::shared_ptr<Texture> TextureCache::load(const std::string& path) {
    if (auto cached = find(path)) return cached;
    auto file = locate(path);
    if (!file) return nullptr;
    std::string error;
    auto picture = decodePictureFile(*file, &error);
    if (!picture) {
        reportUnloadable(path, error);
        return nullptr;
    }
    return store(path, std::move(*picture));
}

void TextureCache::loadAsync(const std::string& path, Completion completion) {
    connectToDirector();
    requests_.push_back({path, std::move(completion), roundOfNewRequests(), false, nullptr});
    Request& request = requests_.back();
    if (auto cached = find(path)) {
        request.ready = true;
        request.texture = std::move(cached);
        return;
    }
    if (decoding_.contains(path)) return;
    auto file = locate(path);
    if (!file) {
        request.ready = true;
        return;
    }
    decoding_.insert(path);
    startWorker();
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace_back(path, std::move(*file));
    }
    workAvailable_.notify_one();
}

void TextureCache::startWorker() {
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        workAvailable_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        auto [path, file] = std::move(jobs_.front());
        jobs_.pop_front();
        workerBusy_ = true;
        lock.unlock();
        Decoded result{path, std::nullopt, {}};
        result.picture = decodePictureFile(file, &result.error);
        lock.lock();
        decoded_.push_back(std::move(result));
        workerBusy_ = false;
        if (jobs_.empty()) workDone_.notify_all();
    }
    lock.unlock();
    releaseDecoderThreadState();
}

void TextureCache::waitForPendingLoads() {
    std::unique_lock lock(mutex_);
    workDone_.wait(lock, [this] { return jobs_.empty() && !workerBusy_; });
}

void TextureCache::collectDecoded() {
    std::deque<Decoded> finished;
    {
        std::lock_guard lock(mutex_);
        finished.swap(decoded_);
    }
    for (auto& result : finished) {
        decoding_.erase(result.path);
        std::shared_ptr<Texture> texture = find(result.path);
        if (!texture && result.picture) texture = store(result.path, std::move(*result.picture));
        if (!texture) reportUnloadable(result.path, result.error);
        settleRequests(result.path, texture);
    }
}

void TextureCache::settleRequests(const std::string& path,
                                  const std::shared_ptr<Texture>& texture) {
    for (auto& request : requests_) {
        if (request.ready || request.path != path) continue;
        request.ready = true;
        request.texture = texture;
    }
}

// A request made in a frame whose completion phase has not come yet (from a touch, say) belongs to
// that coming round, so it is delivered one frame later and never in the frame that made it.
unsigned long long TextureCache::roundOfNewRequests() const {
    return Director::instance().awaitsLoadCompletions() ? deliveryRound_ + 1 : deliveryRound_;
}

void TextureCache::deliverFinishedLoads() {
    ++deliveryRound_;
    collectDecoded();
    // Completions may ask for more pictures; those are made in this round and wait for the next.
    while (!requests_.empty()) {
        Request& front = requests_.front();
        if (!front.ready || front.madeInRound >= deliveryRound_) break;
        Request request = std::move(front);
        requests_.pop_front();
        if (request.completion) request.completion(request.texture.get());
    }
}

void TextureCache::releaseAll() {
    cache_.clear();
    reported_.clear();
}

std::shared_ptr<Texture> TextureCache::store(const std::string& path, DecodedPicture picture) {
    auto texture =
        Texture::fromPixels(picture.width, picture.height, std::move(picture.rgba), path);
    cache_[path] = texture;
    return texture;
}

std::optional<std::filesystem::path> TextureCache::locate(const std::string& path) {
    if (reported_.contains(path)) return std::nullopt;
    auto file = FileUtils::instance().resolveAsset(path);  // logs why it has none
    if (!file) reported_.insert(path);
    return file;
}

void TextureCache::reportUnloadable(const std::string& path, const std::string& reason) {
    if (!reported_.insert(path).second) return;
    log("texture cache: cannot load %s (%s)", path.c_str(), reason.c_str());
}

}  // namespace engine
