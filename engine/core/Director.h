#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"

namespace engine {

class Canvas;
class FadeTransition;
class Scene;

enum class ResolutionPolicy {
    // The whole design canvas is visible, scaled uniformly, letter-boxed where the aspect differs.
    ShowAll,
};

// Runs the screens. Exactly one scene runs at a time; a replacement asked for during a frame takes
// effect when the frame ends, and the replaced scene is destroyed with its actions, timers and
// listeners. One frame does, in order: touch input, texture-load completions, actions, timers, the
// pending scene change.
class Director {
  public:
    using SurfaceFactory = std::function<std::unique_ptr<Surface>(const std::string& title)>;

    static Director& instance();

    // Scenes.
    void run(std::shared_ptr<Scene> scene);
    void replace(std::shared_ptr<Scene> scene);
    // Replaces through black over `duration` seconds; touches are ignored while it runs.
    void replaceWithFade(std::shared_ptr<Scene> scene, float duration);
    // The running scene (during a transition, the transition itself).
    Scene* runningScene() const { return running_.get(); }
    // The scene the player is in: during a transition the one being entered.
    Scene* currentScene() const;
    bool isInTransition() const;

    // Surface and display.
    void setSurfaceFactory(SurfaceFactory factory) { surfaceFactory_ = std::move(factory); }
    Surface* surface() const { return surface_.get(); }
    bool createSurface(const std::string& title);
    void setSurface(std::unique_ptr<Surface> surface) { surface_ = std::move(surface); }
    void showFrameStats(bool shown) { displayStats_ = shown; }
    bool showsFrameStats() const { return displayStats_; }
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }
    float frameInterval() const { return frameInterval_; }
    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size designSize() const { return designSize_; }
    Size visibleSize() const { return designSize_; }
    Point visibleOrigin() const { return {0, 0}; }
    Size frameSize() const;
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
    float contentScaleFactor() const { return contentScaleFactor_; }
    // The design canvas inside the frame: scale and lower-left offset in frame pixels.
    float frameScale() const;
    Point canvasOffsetInFrame() const;
    // A frame pixel (origin top-left, y down) to design points (origin lower-left, y up).
    Point frameToDesign(Point framePixel) const;

    // The frame loop.
    void pauseLoop() { animating_ = false; }
    void resumeLoop() { animating_ = true; }
    bool isLooping() const { return animating_; }
    // Runs one frame of `frameInterval()` seconds; nothing while the loop is stopped.
    void stepFrame();
    unsigned long long frameCount() const { return frameCount_; }
    // Whether this frame's timers have begun: a timer scheduled from then until the frame ends
    // has lost its scheduling frame already and counts from the next one.
    bool hasReachedTimers() const { return reachedTimers_; }
    // True from the start of a frame until its load completions are delivered.
    bool awaitsLoadCompletions() const { return awaitingLoads_; }
    // Draws the running scene.
    void drawScene(Canvas& canvas);

    // Input, in design points; handled at the start of the next frame.
    void queueTouch(TouchPhase phase, Point location, int id = 0);

    // Called in the frame's second phase to deliver finished texture loads (the texture cache).
    void setLoadCompletionPump(std::function<void()> pump) { completionPump_ = std::move(pump); }

    // Drops every scene and queued input and restores the defaults (between tests).
    void reset();

    // Called by a fade transition when it is over.
    void finishTransition(FadeTransition& transition);

  private:
    struct QueuedTouch {
        TouchPhase phase;
        Point location;
        int id;
    };

    Director() = default;
    void handleInput();
    void stepActions(float dt);
    void stepTimers(float dt);
    void applyPendingScene();
    void enter(std::shared_ptr<Scene> scene);

    std::shared_ptr<Scene> running_;
    std::shared_ptr<Scene> pending_;
    std::unique_ptr<Surface> surface_;
    SurfaceFactory surfaceFactory_;
    std::function<void()> completionPump_;
    TouchDispatcher touches_;
    std::deque<QueuedTouch> queuedTouches_;
    Size designSize_{1242, 2688};
    float frameInterval_ = 1.0f / 60.0f;
    float contentScaleFactor_ = 1.0f;
    bool displayStats_ = false;
    bool animating_ = true;
    bool transitionDone_ = false;
    unsigned long long frameCount_ = 0;
    bool reachedTimers_ = false;
    bool awaitingLoads_ = false;
};

}  // namespace engine
