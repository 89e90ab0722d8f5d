// One scene entry of the size the hub will have, as every scene builds itself: read the whole
// save, build the nodes of 37 pictures from the texture cache, write the save. The counters split
// the figure into the three steps, so a later screen can see what its build will cost.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "GeneratedSave.h"
#include "engine/base/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/data/PropertyList.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "save/SaveStore.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHubPictures = 37;

// The first pictures of the build's assets, decoded into the cache; empty when there are too few.
std::vector<std::string> cachedPictures(std::size_t count) {
    std::vector<std::string> paths;
    const fs::path root(QV_BENCH_ASSET_DIR);
    std::error_code error;
    for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == ".png") {
            paths.push_back(entry->path().lexically_relative(root).string());
        }
    }
    std::sort(paths.begin(), paths.end());
    if (paths.size() < count) return {};
    paths.resize(count);
    for (const std::string& path : paths) {
        if (!engine::TextureCache::instance().load(path)) return {};
    }
    return paths;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_HubSizedSceneEntry(benchmark::State& state) {
    auto& files = engine::FileUtils::instance();
    const fs::path folder =
        fs::temp_directory_path() / ("qv-bench-entry-" + std::to_string(::getpid()));
    files.setWritablePath(folder);
    files.setAssetRoots({QV_BENCH_ASSET_DIR});
    const std::vector<std::string> pictures = cachedPictures(kHubPictures);
    if (pictures.empty() ||
        !engine::plist::writeFile(bench::saveDocument().root, SaveStore::path())) {
        state.SkipWithError("build the assets first (the qv_assets target)");
        return;
    }
    double reading = 0;
    double building = 0;
    double writing = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        SaveStore store;
        benchmark::DoNotOptimize(store.read());
        reading += secondsSince(start);

        start = std::chrono::steady_clock::now();
        auto scene = engine::Scene::create();
        for (const std::string& path : pictures) scene->add(engine::Sprite::create(path));
        building += secondsSince(start);

        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(store.write());
        writing += secondsSince(start);
    }
    const auto perEntry = [&](double seconds) {
        return benchmark::Counter(seconds * 1e3 / static_cast<double>(state.iterations()));
    };
    state.counters["read_ms"] = perEntry(reading);
    state.counters["build_ms"] = perEntry(building);
    state.counters["write_ms"] = perEntry(writing);
    state.SetLabel(std::string(bench::saveDocument().source) + ", " +
                   std::to_string(bench::saveDocument().text.size() / 1024) + " KiB, " +
                   std::to_string(pictures.size()) + " pictures");
    engine::TextureCache::instance().releaseAll();
    files.reset();
    fs::remove_all(folder);
}
BENCHMARK(BM_HubSizedSceneEntry)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
