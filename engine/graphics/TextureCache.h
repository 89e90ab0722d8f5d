#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/graphics/ImageFile.h"
#include "engine/graphics/Texture.h"

namespace engine {

// The decoded pictures of the game by asset path, and their loading.
//
// `loadAsync` decodes on one worker thread and hands the completion to the main thread in the
// director's load-completion phase of a LATER frame: exactly one completion per request, in the
// order of the requests, also for a picture already cached (then with that texture) or one that
// cannot be loaded (then with nullptr). The texture given to a completion stays valid while it is
// cached; keep the shared pointer (`find`) to hold it longer. A picture that cannot be loaded is
// logged once per path until the next `releaseAll`.
//
// `readAhead` decodes pictures on the worker for a later `load`, which then finds them ready (or
// waits for the one it needs). With `setDecodesWhenDrawn` the cache reads only each PNG's size and
// makes textures that decode their pixels when first drawn (the headless player, which draws only
// its screenshots).
class TextureCache {
  public:
    using Completion = std::function<void(Texture*)>;

    static TextureCache& instance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cached picture of `path`, or nullptr.
    std::shared_ptr<Texture> find(std::string_view path) const;
    // The cached picture, decoded at once on a miss; nullptr when it cannot be loaded.
    std::shared_ptr<Texture> load(const std::string& path);
    void loadAsync(const std::string& path, Completion completion);
    // Starts decoding these pictures on the worker unless they are cached or on their way.
    void readAhead(const std::vector<std::string>& paths);
    void setDecodesWhenDrawn(bool decodesWhenDrawn) { decodesWhenDrawn_ = decodesWhenDrawn; }
    // Told of each decoded picture as the cache takes it in, on the main thread (the window
    // uploads them while the loading screen runs, before they are drawn); nullptr: no one.
    using StoredListener = std::function<void(const std::shared_ptr<Texture>&)>;
    void setStoredListener(StoredListener listener) { storedListener_ = std::move(listener); }

    // The paths that `load` had to decode at once since the last call, in order.
    std::vector<std::string> takeLoadsDecodedAtOnce() { return std::exchange(decodedAtOnce_, {}); }
    const std::vector<std::string>& loadsDecodedAtOnce() const { return decodedAtOnce_; }

    // Blocks until the worker has decoded every picture asked for so far, so the next frame's
    // completion phase delivers them: with it, a request made in frame k completes in frame k+1.
    void waitForPendingLoads();
    // Delivers the completions that are due (the director calls this once per frame).
    void deliverFinishedLoads();
    // Empties the cache; textures still held elsewhere (by sprites) stay valid, and are found
    // again by path while they are held. Requests still loading complete as usual.
    void releaseAll();

    std::size_t cachedCount() const { return cache_.size(); }
    std::vector<std::shared_ptr<Texture>> cachedTextures() const;
    std::size_t pendingRequestCount() const { return requests_.size(); }

  private:
    struct Request {
        std::string path;
        Completion completion;
        unsigned long long madeInRound;
        bool ready = false;
        std::shared_ptr<Texture> texture;
    };
    struct Decoded {
        std::string path;
        std::optional<DecodedPicture> picture;
        std::string error;
    };

    TextureCache();
    void connectToDirector();
    unsigned long long roundOfNewRequests() const;
    void startWorker();
    void workerLoop();
    void collectDecoded();
    void settleRequests(const std::string& path, const std::shared_ptr<Texture>& texture);
    std::shared_ptr<Texture> store(const std::string& path, DecodedPicture picture);
    std::shared_ptr<Texture> findHeld(std::string_view path);
    void queueDecode(const std::string& path, std::filesystem::path file);
    // Waits for the worker's decode of `path` and takes it in; nothing when none is on its way.
    std::shared_ptr<Texture> awaitDecode(const std::string& path);
    // Without decoding when the PNG's size is all that is needed; nothing when it is not a PNG.
    std::shared_ptr<Texture> makeDecodedWhenDrawn(const std::string& path,
                                                  const std::filesystem::path& file);
    // The file of an asset path; nothing for a path already found unloadable.
    std::optional<std::filesystem::path> locate(const std::string& path);
    void reportUnloadable(const std::string& path, const std::string& reason);

    // Main thread only.
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache_;
    std::deque<Request> requests_;
    std::set<std::string, std::less<>> decoding_;
    std::set<std::string, std::less<>> reported_;
    // What was let go by `releaseAll` but may still be held by nodes.
    std::map<std::string, std::weak_ptr<Texture>, std::less<>> released_;
    std::vector<std::string> decodedAtOnce_;
    bool decodesWhenDrawn_ = false;
    StoredListener storedListener_;
    unsigned long long deliveryRound_ = 0;

    // Shared with the worker, under `mutex_`.
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable workDone_;
    std::deque<std::pair<std::string, std::filesystem::path>> jobs_;
    std::deque<Decoded> decoded_;
    bool workerBusy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
