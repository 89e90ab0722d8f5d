// The tutorials' per-page costs: redrawing the highlight overlay and starting to type a page.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/TextureCache.h"
#include "ui/DialogueWidgets.h"
#include "ui/HighlightOverlay.h"
#include "ui/Typewriter.h"

namespace {

// The stream tutorial's longest page: 136 glyphs.
const std::string kLongestPage =
    "直播中，观看的人越多，就会有越多的人转化成你的粉丝，粉丝们会于我们互动，还会给我们送礼物，直播"
    "间"
    "的热度越高，粉丝们送礼物的几率就越大，有时直播平台还会根据我们铁杆粉丝的数量来给我们发一些爱心"
    "福"
    "利，所以提升直播间的热度和提升铁粉的数量非常重要，直接影响到我们每次直播的收益。";

void useBuildAssets() {
    static const bool set = [] {
        engine::FileUtils::instance().setAssetRoots({QV_BENCH_ASSET_DIR});
        return true;
    }();
    benchmark::DoNotOptimize(set);
}

// One page change of the overlay over the whole canvas: clear, cut a hole of the arguments' size,
// show; the tutorials' usual hole and their largest.
void BM_HighlightRedraw(benchmark::State& state) {
    useBuildAssets();
    auto target = highlight::makeTarget();
    const engine::Size hole{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
    float x = 0;
    for (auto _ : state) {
        highlight::setHighlightRect(*target, {{x, 0}, hole});
        x = x > 50 ? 0 : x + 10;
        benchmark::DoNotOptimize(target->texture());
    }
    engine::TextureCache::instance().releaseAll();
}
BENCHMARK(BM_HighlightRedraw)->Args({370, 180})->Args({1242, 942})->Unit(benchmark::kMillisecond);

// Setting a page's text, hiding its glyphs and scheduling one reveal per glyph.
void BM_TypeLongestPage(benchmark::State& state) {
    useBuildAssets();
    auto host = engine::Scene::create();
    engine::Label* label = dialogue::addLabel(*host, 0, {200, 1690});
    std::string text;
    float counter = 0;
    Typewriter typewriter(*host, text, counter);
    typewriter.setLabel(label);
    bool odd = false;
    for (auto _ : state) {
        // Alternate texts so every round lays out and reveals a fresh page.
        text = odd ? kLongestPage : kLongestPage + "。";
        odd = !odd;
        typewriter.print([](float) {});
        benchmark::DoNotOptimize(label->letterCount());
    }
}
BENCHMARK(BM_TypeLongestPage)->Unit(benchmark::kMicrosecond);

}  // namespace
