#pragma once

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace engine {

// A fresh director running an empty scene; helpers to advance the frame clock and touch the canvas.
class StageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::instance().reset();
        Director::instance().run(Scene::create());
    }
    void TearDown() override { Director::instance().reset(); }

    Scene& scene() { return *Director::instance().runningScene(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) Director::instance().stepFrame();
    }
    // Runs frames until at least `seconds` of frame time have passed.
    void advance(float seconds) {
        const float dt = Director::instance().frameInterval();
        const int count = static_cast<int>(seconds / dt + 0.5f);
        frames(count > 0 ? count : 1);
    }
    void press(Point p) { touch(TouchPhase::Began, p); }
    void move(Point p) { touch(TouchPhase::Moved, p); }
    void release(Point p) { touch(TouchPhase::Ended, p); }
    void tap(Point p) {
        press(p);
        release(p);
    }

  private:
    void touch(TouchPhase phase, Point p) {
        Director::instance().queueTouch(phase, p);
        frames(1);
    }
};

}  // namespace engine
