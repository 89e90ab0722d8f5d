#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQueries.h"
#include "tests/support/SaveFolderFixture.h"

// Runs the game's real scenes headless on top of a fresh save folder: the manual clock, a clean
// director and texture cache, and every class-wide static of the game reset through the scene
// table before and after each test. Each frame first lets the picture decoder finish, so a load
// asked for in one frame arrives in the next, as in the headless player.
class GameFixture : public SaveFolderFixture {
  protected:
    static constexpr long long kClockStart = 1700000000;
    // Enough frames for any scene's pictures to arrive and its cover to open.
    static constexpr int kMaxLoadFrames = 600;

    void SetUp() override;
    void TearDown() override;

    // Scenes.
    void run(std::shared_ptr<engine::Scene> scene);
    // The scene the player is in (during a transition, the one being entered).
    engine::Scene* scene() const;
    template <class T>
    T* sceneAs() const {
        return dynamic_cast<T*>(scene());
    }

    // Frames and time.
    void frames(int count);
    // Runs frames until at least `seconds` have passed.
    void advance(float seconds);
    // Steps frames until the scene the player is in has built its screen and its cover has
    // opened; fails the test when that does not happen in time.
    void waitForLoads();

    // Touch.
    void tap(engine::Point point);
    // Taps the centre of the visible node showing `text` (its menu item when it is part of one);
    // fails when no such node is seen.
    void tapText(std::string_view text);

    // What the player sees.
    std::vector<std::string> texts() const;
    bool sees(std::string_view text) const;

    // The first node of the scene, seen or not, whose text or picture is `shown`.
    engine::Node* nodeShowing(std::string_view shown) const;
    // Where a piece, found by its text or picture, stands and at what depth.
    struct Placing {
        std::string shown;
        engine::Point at;
        int z = 0;
    };
    void expectPlacings(std::span<const Placing> placings) const;

    // Builds scene S and waits until it has built its screen and opened its cover.
    template <class S>
    S* start() {
        run(S::createScene());
        waitForLoads();
        return sceneAs<S>();
    }

    // The loading label's texts while scene S loads, each once, in order, parked or not.
    template <class S>
    std::vector<std::string> loadingPercents() {
        run(S::createScene());
        std::vector<std::string> seen;
        const auto record = [&] {
            for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
                const std::string text = node->shownText();
                if (text.ends_with('%') && (seen.empty() || seen.back() != text)) {
                    seen.push_back(text);
                }
            }
        };
        record();
        for (int i = 0; i < kMaxLoadFrames && !sceneAs<S>()->isBuilt(); ++i) {
            frames(1);
            record();
        }
        return seen;
    }

    // What the loading label reads for `pictures` pictures at `step` percent each.
    static std::vector<std::string> percentSteps(int step, int pictures) {
        std::vector<std::string> expected;
        for (int k = 0; k < pictures; ++k) expected.push_back(std::to_string(k * step) + "%");
        expected.push_back("100%");
        return expected;
    }
};
