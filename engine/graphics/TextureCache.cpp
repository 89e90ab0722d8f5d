/*
 * Keeps textures by asset path and fills a miss by one of three routes: a decode on the calling
 * thread, a decode on one worker thread, or a texture that knows only its size until drawn. Worker
 * jobs go out through jobs_ and come back through decoded_, both under mutex_; collectDecoded then
 * stores the results and marks waiting requests ready. Completions run only from
 * deliverFinishedLoads, which the director calls through the pump set by connectToDirector. The
 * cache, the requests and the path sets have no lock, so they belong to the main thread.
 */
#include "engine/graphics/TextureCache.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/graphics/PngDecoder.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() {
    connectToDirector();
}

// Jobs not yet started are dropped, but a decode already running ends before the join returns. The
// flag is set under the mutex so the worker cannot miss it between testing its condition and going
// to sleep.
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

std::vector<std::shared_ptr<Texture>> TextureCache::cachedTextures() const {
    std::vector<std::shared_ptr<Texture>> textures;
    for (const auto& entry : cache_) textures.push_back(entry.second);
    return textures;
}

// A texture let go by `releaseAll` that a node still holds comes back into the cache.
std::shared_ptr<Texture> TextureCache::findHeld(std::string_view path) {
    if (auto cached = find(path)) return cached;
    auto it = released_.find(path);
    if (it == released_.end()) return nullptr;
    auto held = it->second.lock();
    if (held) cache_.emplace(it->first, held);
    // Erased either way: a live texture is back in the cache, and an expired entry can never be
    // found again.
    released_.erase(it);
    return held;
}

std::shared_ptr<Texture> TextureCache::load(const std::string& path) {
    if (auto cached = findHeld(path)) return cached;
    // If the awaited decode failed, the path is in reported_ by now, so locate gives nothing and
    // the file is not decoded a second time.
    if (auto readAhead = awaitDecode(path)) return readAhead;
    auto file = locate(path);
    if (!file) return nullptr;
    if (decodesWhenDrawn_) {
        if (auto texture = makeDecodedWhenDrawn(path, *file)) return texture;
    }
    decodedAtOnce_.push_back(path);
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
    // Queued even when the picture is cached, because delivery takes requests strictly from the
    // front.
    requests_.push_back({path, std::move(completion), roundOfNewRequests(), false, nullptr});
    Request& request = requests_.back();
    if (auto cached = findHeld(path)) {
        request.ready = true;
        request.texture = std::move(cached);
        return;
    }
    // The decode under way settles this request too, since settleRequests matches unready requests
    // by path.
    if (decoding_.contains(path)) return;
    auto file = locate(path);
    if (!file) {
        request.ready = true;
        return;
    }
    if (decodesWhenDrawn_) {
        if (auto texture = makeDecodedWhenDrawn(path, *file)) {
            request.ready = true;
            request.texture = std::move(texture);
            return;
        }
    }
    queueDecode(path, std::move(*file));
}

void TextureCache::readAhead(const std::vector<std::string>& paths) {
    for (const auto& path : paths) {
        if (findHeld(path) || decoding_.contains(path)) continue;
        auto file = locate(path);
        if (!file) continue;
        if (decodesWhenDrawn_) {
            makeDecodedWhenDrawn(path, *file);
            continue;
        }
        queueDecode(path, std::move(*file));
    }
}

void TextureCache::queueDecode(const std::string& path, std::filesystem::path file) {
    // The path stays here until collectDecoded takes the result, so a picture decoded but not yet
    // collected still counts as on its way.
    decoding_.insert(path);
    startWorker();
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace_back(path, std::move(file));
    }
    workAvailable_.notify_one();
}

std::shared_ptr<Texture> TextureCache::awaitDecode(const std::string& path) {
    if (!decoding_.contains(path)) return nullptr;
    {
        std::unique_lock lock(mutex_);
        workDone_.wait(lock, [&] {
            return std::any_of(decoded_.begin(), decoded_.end(),
                               [&](const Decoded& d) { return d.path == path; });
        });
    }
    // Called after the lock's scope has closed, because it locks the same non-recursive mutex. It
    // takes in all finished pictures but calls no completion; requests it makes ready wait for
    // deliverFinishedLoads.
    collectDecoded();
    return find(path);
}

std::shared_ptr<Texture> TextureCache::makeDecodedWhenDrawn(const std::string& path,
                                                            const std::filesystem::path& file) {
    std::array<std::uint8_t, kPngHeadBytes> head{};
    std::ifstream in(file, std::ios::binary);
    // A file shorter than the head gives nothing here, and load and loadAsync then fall back to a
    // full decode.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return nullptr;
    const auto size = readPngSize(head);
    if (!size) return nullptr;
    auto texture = Texture::decodedWhenDrawn(size->width, size->height, file, path);
    cache_[path] = texture;
    return texture;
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
        // Set under the same lock as the pop, so waitForPendingLoads cannot see an empty queue and
        // an idle worker while a picture is still being decoded.
        workerBusy_ = true;
        lock.unlock();
        Decoded result{path, std::nullopt, {}};
        result.picture = decodePictureFile(file, &result.error);
        lock.lock();
        decoded_.push_back(std::move(result));
        workerBusy_ = false;
        workDone_.notify_all();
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
        // A texture already cached or still held wins over the new pixels, so one path keeps one
        // texture.
        std::shared_ptr<Texture> texture = findHeld(result.path);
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
    // With deliveryRound_ at 7, a request made before this frame's phase gets 8. That phase raises
    // the round to 8 and holds the request back; the next one, at 9, delivers it.
    return Director::instance().awaitsLoadCompletions() ? deliveryRound_ + 1 : deliveryRound_;
}

void TextureCache::deliverFinishedLoads() {
    ++deliveryRound_;
    collectDecoded();
    // Completions may ask for more pictures; those are made in this round and wait for the next.
    while (!requests_.empty()) {
        Request& front = requests_.front();
        // An unready request at the front also holds back the ready ones behind it.
        if (!front.ready || front.madeInRound >= deliveryRound_) break;
        // Moved out and popped first, since a completion may add requests. The local shared
        // pointer keeps the texture alive during the call even if the completion empties the
        // cache.
        Request request = std::move(front);
        requests_.pop_front();
        if (request.completion) request.completion(request.texture.get());
    }
}

void TextureCache::releaseAll() {
    std::erase_if(released_, [](const auto& entry) { return entry.second.expired(); });
    // Weak pointers are taken before the clear. Those whose texture dies with it stay as expired
    // entries until looked up or pruned by the next call.
    for (auto& [path, texture] : cache_) released_.insert_or_assign(path, texture);
    cache_.clear();
    reported_.clear();
}

std::shared_ptr<Texture> TextureCache::store(const std::string& path, DecodedPicture picture) {
    auto texture =
        Texture::fromPixels(picture.width, picture.height, std::move(picture.rgba), path);
    cache_[path] = texture;
    if (storedListener_) storedListener_(texture);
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
