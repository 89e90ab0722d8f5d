/*
 * Measures drawing a prepared scene through the SDL canvas into a memory surface, with no window.
 * The scene is built, run and stepped once before timing; the loop then only draws, so no game
 * time passes between measured frames. The canvas works on the renderer and the renderer on the
 * surface, so they are taken down in that order.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "desktop/CanvasPlacement.h"
#include "desktop/HeadlessSurface.h"
#include "desktop/SdlCanvas.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

namespace {

constexpr int kSprites = 200;
constexpr int kDistinctPictures = 20;
constexpr int kPictureSide = 128;
// A window of a 1080-pixel-high screen.
constexpr engine::Size kFrame{449, 972};

std::shared_ptr<engine::Texture> picture(std::uint8_t shade) {
    std::vector<std::uint8_t> rgba(kPictureSide * kPictureSide * 4, shade);
    return engine::Texture::fromPixels(kPictureSide, kPictureSide, std::move(rgba));
}

// One window frame of a busy screen drawn in software (the slowest renderer the window may get):
// a full-canvas background and 200 half-transparent sprites over 20 pictures, uploads cached.
void softwareWindowFrame(benchmark::State& state) {
    auto& director = engine::Director::instance();
    director.reset();
    auto scene = engine::Scene::create();
    scene->add(engine::ColourLayer::create({30, 40, 60, 255}));
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (int i = 0; i < kDistinctPictures; ++i) {
        // The largest shade is 19 * 12 = 228, which still fits a byte.
        pictures.push_back(picture(static_cast<std::uint8_t>(i * 12)));
    }
    for (int i = 0; i < kSprites; ++i) {
        auto sprite = engine::Sprite::fromTexture(pictures[i % kDistinctPictures]);
        // Steps of 37 and 53 wrapped at the canvas size scatter the sprites without random
        // numbers, so each run draws the same picture: sprite 100 lands at 3700 % 1242 = 1216 and
        // 5300 % 2688 = 2612.
        sprite->setPosition(static_cast<float>(i * 37 % 1242), static_cast<float>(i * 53 % 2688));
        sprite->setOpacity(180);
        scene->add(sprite);
    }
    director.setSurface(std::make_unique<HeadlessSurface>("bench", kFrame));
    director.run(scene);
    director.stepFrame();

    SDL_Surface* output =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kFrame.width),
                                       static_cast<int>(kFrame.height), 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(output);
    {
        // The inner block ends the canvas's life before the renderer it draws with is destroyed.
        desktop::SdlCanvas canvas(renderer);
        const auto placement = desktop::CanvasPlacement::of(director);
        for (auto _ : state) {
            canvas.beginFrame(placement, director.designSize());
            director.drawScene(canvas);
            canvas.finishFrame();
            // SDL may queue draw commands; flushing makes the software renderer carry them out
            // inside the measured iteration.
            SDL_RenderFlush(renderer);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(output);
    director.reset();
}
BENCHMARK(softwareWindowFrame)->Unit(benchmark::kMillisecond);

}  // namespace
