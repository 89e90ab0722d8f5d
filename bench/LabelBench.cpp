// Labels at the scale of a stream screen: comment rows made, re-texted and drawn every frame.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Label.h"

namespace {

using engine::Label;

constexpr const char* kCommentFont = "fonts/NotoSansHans-Black.otf";
constexpr float kCommentSize = 40;
constexpr std::array kComments{
    "主播今天状态真好，加油！", "这首歌我也喜欢唱",       "666666",
    "什么时候开始抽奖呀？",     "路过的，关注一下 hello",
};

// Counts the quads instead of drawing them, so the figures are the labels' own cost.
class CountingCanvas : public engine::Canvas {
  public:
    void drawTexture(const engine::Texture&, const engine::TextureQuad& quad) override {
        benchmark::DoNotOptimize(quad);
        ++quads;
    }
    void fillRect(const engine::Rect&, engine::Colour) override {}
    long quads = 0;
};

void useBuildAssets() {
    static const bool set = [] {
        engine::FileUtils::instance().setAssetRoots({QV_BENCH_ASSET_DIR});
        return true;
    }();
    benchmark::DoNotOptimize(set);
}

std::shared_ptr<Label> commentLabel(const char* text) {
    auto label = Label::create(text, kCommentFont, kCommentSize);
    label->setColour({144, 141, 141, 255});
    label->setOutline({65, 82, 142, 255}, 3);
    return label;
}

void BM_LabelCreate(benchmark::State& state) {
    useBuildAssets();
    std::size_t i = 0;
    for (auto _ : state) {
        auto label = commentLabel(kComments[i++ % kComments.size()]);
        benchmark::DoNotOptimize(label->size());
    }
}
BENCHMARK(BM_LabelCreate);

void BM_LabelSetString(benchmark::State& state) {
    useBuildAssets();
    auto label = commentLabel(kComments[0]);
    std::size_t i = 0;
    for (auto _ : state) {
        label->setText(kComments[++i % kComments.size()]);
        benchmark::DoNotOptimize(label->size());
    }
}
BENCHMARK(BM_LabelSetString);

// One frame's drawing of N outlined comment labels whose glyph pictures are already made.
void BM_DrawLabels(benchmark::State& state) {
    useBuildAssets();
    std::vector<std::shared_ptr<Label>> labels;
    for (int i = 0; i < state.range(0); ++i) {
        labels.push_back(commentLabel(kComments[static_cast<std::size_t>(i) % kComments.size()]));
    }
    CountingCanvas canvas;
    for (auto& label : labels) label->visit(canvas, {});
    for (auto _ : state) {
        for (auto& label : labels) label->visit(canvas, {});
    }
    state.counters["quads/frame"] =
        static_cast<double>(canvas.quads) / static_cast<double>(state.iterations() + 1);
}
BENCHMARK(BM_DrawLabels)->Arg(10)->Arg(300)->Unit(benchmark::kMicrosecond);

// Drawing labels whose letters have nodes (a typed page), the slower path.
void BM_DrawTypedLabels(benchmark::State& state) {
    useBuildAssets();
    std::vector<std::shared_ptr<Label>> labels;
    for (int i = 0; i < state.range(0); ++i) {
        labels.push_back(commentLabel(kComments[static_cast<std::size_t>(i) % kComments.size()]));
        labels.back()->letter(0);
    }
    CountingCanvas canvas;
    for (auto _ : state) {
        for (auto& label : labels) label->visit(canvas, {});
    }
}
BENCHMARK(BM_DrawTypedLabels)->Arg(300)->Unit(benchmark::kMicrosecond);

// The first picture of a glyph: rendering, outlining and blurring a code point not seen before.
void BM_RenderNewGlyph(benchmark::State& state) {
    useBuildAssets();
    constexpr char32_t kFirstIdeograph = 0x4E00;
    const auto style = static_cast<engine::GlyphStyle>(state.range(0));
    auto font = engine::Font::open(kCommentFont, static_cast<int>(kCommentSize));
    char32_t next = kFirstIdeograph;
    for (auto _ : state) {
        benchmark::DoNotOptimize(font->image(next++, style, 3).texture);
    }
}
BENCHMARK(BM_RenderNewGlyph)
    ->Arg(static_cast<int>(engine::GlyphStyle::Fill))
    ->Arg(static_cast<int>(engine::GlyphStyle::Outline))
    ->Arg(static_cast<int>(engine::GlyphStyle::Glow))
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
