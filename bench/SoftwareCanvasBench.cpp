/*
 * Measures three full-canvas draws of the software canvas: a plain blend, a clear followed by a
 * masking blend, and a bilinear draw at half scale. They share one quad builder that stretches a
 * whole picture over the design canvas. Pictures and canvases are made before timing, so the loops
 * hold pixel work alone.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/graphics/SoftwareCanvas.h"

namespace {

constexpr int kDesignWidth = 1242;
constexpr int kDesignHeight = 2688;
constexpr float kHalfSize = 0.5f;

engine::Texture halfTransparentPicture(int width, int height) {
    // The cast comes first so the product is computed in size_t. Byte 128 in the alpha channel too
    // makes the picture about half transparent, so blending has to mix with what lies below.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 128);
    return engine::Texture(width, height, std::move(rgba));
}

engine::TextureQuad fullCanvas(const engine::Texture& picture, engine::BlendFunc blend) {
    engine::TextureQuad quad;
    quad.destination = {{0, 0}, {kDesignWidth, kDesignHeight}};
    // The source is the whole picture whatever its size, so an 8x8 one is stretched over
    // 1242x2688.
    quad.source = {{0, 0}, picture.size()};
    quad.blend = blend;
    return quad;
}

// One full-canvas background, as every screen draws first.
void fullCanvasPicture(benchmark::State& state) {
    const auto picture = halfTransparentPicture(kDesignWidth, kDesignHeight);
    engine::SoftwareCanvas canvas(kDesignWidth, kDesignHeight);
    const auto quad = fullCanvas(picture, engine::blend::kNormal);
    for (auto _ : state) {
        canvas.drawTexture(picture, quad);
        benchmark::DoNotOptimize(canvas.pixels().data());
    }
}
BENCHMARK(fullCanvasPicture)->Unit(benchmark::kMillisecond);

// The highlight overlay's redraw: clear, then a stretched black picture with the mask blend.
void highlightOverlayRedraw(benchmark::State& state) {
    const auto black = halfTransparentPicture(8, 8);
    engine::SoftwareCanvas canvas(kDesignWidth, kDesignHeight);
    // Nothing of the source colour is added; the canvas keeps 1 - 128/255, about 0.498, of itself.
    const auto quad = fullCanvas(black, {engine::blend::kZero, engine::blend::kOneMinusSrcAlpha});
    for (auto _ : state) {
        // The blend scales what is already there, so without the clear the alpha would sink
        // towards zero over the iterations. From 0.6 it comes to about 0.3 in each round.
        canvas.clear({0, 0, 0, 0.6f});
        canvas.drawTexture(black, quad);
        benchmark::DoNotOptimize(canvas.pixels().data());
    }
}
BENCHMARK(highlightOverlayRedraw)->Unit(benchmark::kMillisecond);

// A half-size screenshot with smooth sampling.
void halfSizeBilinearScreenshot(benchmark::State& state) {
    const auto picture = halfTransparentPicture(kDesignWidth, kDesignHeight);
    // A 621x1344 canvas at scale 0.5 lets the quad stay in design coordinates and still cover it
    // exactly.
    engine::SoftwareCanvas canvas(kDesignWidth / 2, kDesignHeight / 2, kHalfSize);
    canvas.setSampling(engine::SoftwareCanvas::Sampling::Bilinear);
    const auto quad = fullCanvas(picture, engine::blend::kNormal);
    for (auto _ : state) {
        canvas.drawTexture(picture, quad);
        benchmark::DoNotOptimize(canvas.pixels().data());
    }
}
BENCHMARK(halfSizeBilinearScreenshot)->Unit(benchmark::kMillisecond);

}  // namespace
