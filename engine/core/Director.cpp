/*
 * Drives the frame loop and decides which scene is on stage. Except for the first scene, which
 * run() enters at once, requests are only noted: touches join a queue, a new scene waits in
 * pending_ and a finished fade sets transitionDone_. stepFrame works these off in a fixed order,
 * changing scenes after actions and timers. A fade is itself a scene that holds the old and new
 * ones, so it stays in running_ until the entered scene is taken out of it. Window pixels are
 * mapped to design points here too.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/core/FadeTransition.h"
#include "engine/core/NodeRetirement.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Collects depth-first into a separate list, so callbacks may add or remove nodes while the caller
// walks it; a node added meanwhile waits for the next list.
void collectNodes(Node& node, std::vector<std::shared_ptr<Node>>& out) {
    for (const auto& child : node.children()) {
        out.push_back(child);
        collectNodes(*child, out);
    }
}

// Every node on stage, parents before children, held alive for the length of a frame phase.
std::vector<std::shared_ptr<Node>> nodesOnStage(const std::shared_ptr<Scene>& root) {
    std::vector<std::shared_ptr<Node>> nodes;
    if (!root) return nodes;
    nodes.push_back(root);
    collectNodes(*root, nodes);
    return nodes;
}

}  // namespace

Director& Director::instance() {
    static Director director;
    return director;
}

void Director::run(std::shared_ptr<Scene> scene) {
    if (running_) {
        replace(std::move(scene));
        return;
    }
    enter(std::move(scene));
}

void Director::replace(std::shared_ptr<Scene> scene) {
    if (!scene) return;
    pending_ = std::move(scene);
    transitionDone_ = false;
}

void Director::replaceWithFade(std::shared_ptr<Scene> scene, float duration) {
    if (!scene) return;
    replace(FadeTransition::create(running_, std::move(scene), duration));
}

Scene* Director::currentScene() const {
    if (auto* transition = dynamic_cast<FadeTransition*>(running_.get())) {
        return transition->entering();
    }
    return running_.get();
}

bool Director::isInTransition() const {
    return dynamic_cast<FadeTransition*>(running_.get()) != nullptr;
}

bool Director::createSurface(const std::string& title) {
    if (!surfaceFactory_) return false;
    surface_ = surfaceFactory_(title);
    return surface_ != nullptr;
}

void Director::setDesignResolution(Size design, ResolutionPolicy) {
    designSize_ = design;
}

Size Director::frameSize() const {
    return surface_ ? surface_->frameSize() : designSize_;
}

// A 621 x 1500 frame with the default 1242 x 2688 design gives min(0.5, 0.558) = 0.5. The canvas
// is then 1344 pixels high, and canvasOffsetInFrame leaves (1500 - 1344) / 2 = 78 below and above
// it.
float Director::frameScale() const {
    const Size frame = frameSize();
    if (designSize_.width <= 0 || designSize_.height <= 0) return 1.0f;
    return std::min(frame.width / designSize_.width, frame.height / designSize_.height);
}

Point Director::canvasOffsetInFrame() const {
    const Size frame = frameSize();
    const float scale = frameScale();
    return {(frame.width - designSize_.width * scale) / 2,
            (frame.height - designSize_.height * scale) / 2};
}

Point Director::frameToDesign(Point framePixel) const {
    const Size frame = frameSize();
    const float scale = frameScale();
    const Point offset = canvasOffsetInFrame();
    if (scale <= 0) return {};
    // In a 621 x 1500 frame at scale 0.5, pixel row 78 lies 1422 from the bottom and maps to (1422
    // - 78) / 0.5 = 2688, the top of the design. Points in the bars fall outside the design and
    // are not clamped.
    const float fromBottom = frame.height - framePixel.y;
    return {(framePixel.x - offset.x) / scale, (fromBottom - offset.y) / scale};
}

void Director::queueTouch(TouchPhase phase, Point location, int id) {
    queuedTouches_.push_back({phase, location, id});
}

void Director::stepFrame() {
    if (!animating_) return;
    const float dt = frameInterval_;
    ++frameCount_;
    awaitingLoads_ = true;
    handleInput();
    awaitingLoads_ = false;
    if (completionPump_) completionPump_();
    stepActions(dt);
    stepTimers(dt);
    applyPendingScene();
    reachedTimers_ = false;
    releaseRetiredNodes();
}

void Director::handleInput() {
    // The queue is emptied first, so touches queued by a handler wait for the next frame, and
    // those found during a fade are dropped rather than kept.
    auto queued = std::move(queuedTouches_);
    queuedTouches_.clear();
    if (!running_ || isInTransition()) return;
    for (const auto& touch : queued) {
        touches_.dispatch(*running_, touch.phase, touch.id, touch.location);
    }
}

void Director::stepActions(float dt) {
    for (auto& node : nodesOnStage(running_)) {
        // A node earlier in the list may have taken this one off stage, so it is asked again here.
        if (node->isRunning()) node->stepActions(dt);
    }
}

void Director::stepTimers(float dt) {
    reachedTimers_ = true;
    for (auto& node : nodesOnStage(running_)) {
        if (node->isRunning()) node->stepTimers(dt);
    }
}

void Director::finishTransition(FadeTransition& transition) {
    if (running_.get() == &transition) transitionDone_ = true;
}

void Director::applyPendingScene() {
    if (pending_) {
        auto next = std::move(pending_);
        pending_.reset();
        transitionDone_ = false;
        auto* transition = dynamic_cast<FadeTransition*>(next.get());
        // A fade holds the old scene as a child and still shows it, so only a plain replacement
        // calls onExit on it.
        const bool leavingStaysOnStage = transition != nullptr && running_ != nullptr;
        touches_.cancelAll();
        if (running_ && !leavingStaysOnStage) running_->onExit();
        retireNode(std::move(running_));
        enter(std::move(next));
        return;
    }
    if (transitionDone_) {
        transitionDone_ = false;
        auto transition = std::dynamic_pointer_cast<FadeTransition>(running_);
        if (!transition) return;
        // The entered scene comes out before the fade exits and goes on as running_ without a
        // second onEnter.
        auto entering = transition->releaseEntering();
        transition->onExit();
        retireNode(std::move(running_));
        running_ = std::move(entering);
    }
}

void Director::enter(std::shared_ptr<Scene> scene) {
    running_ = std::move(scene);
    if (running_ && !running_->isRunning()) running_->onEnter();
}

void Director::drawScene(Canvas& canvas) {
    if (running_) running_->visit(canvas, Transform{});
}

void Director::reset() {
    touches_.cancelAll();
    queuedTouches_.clear();
    pending_.reset();
    transitionDone_ = false;
    reachedTimers_ = false;
    if (running_) running_->onExit();
    running_.reset();
    releaseRetiredNodes();
    surface_.reset();
    designSize_ = {1242, 2688};
    frameInterval_ = 1.0f / 60.0f;
    contentScaleFactor_ = 1.0f;
    displayStats_ = false;
    animating_ = true;
    frameCount_ = 0;
}

}  // namespace engine
