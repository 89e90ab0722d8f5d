#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "tests/support/SaveFolderFixture.h"

namespace engine {
class Scene;
}

// Runs the game's real scenes headless on top of a fresh save folder: the manual clock, and a
// clean director and texture cache. Each frame first lets the picture decoder finish, so a load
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
    void tap(engine::Vec2 point);
    // Taps the centre of the visible node showing `text` (its menu item when it is part of one);
    // fails when no such node is seen.
    void tapText(std::string_view text);

    // What the player sees.
    std::vector<std::string> texts() const;
    bool sees(std::string_view text) const;
};
