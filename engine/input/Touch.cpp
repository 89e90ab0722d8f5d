/*
 * Routes touches to the listeners of a node tree, topmost first. When a touch begins, live
 * listeners are asked in turn and those that accept it become its claimers; later phases go to
 * these claimers alone, without another walk of the tree. `touches_` holds the claimed touches
 * between calls, and since callbacks may change it, they are run on copies or after the touch has
 * been removed.
 */
#include "engine/input/Touch.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

std::shared_ptr<TouchListener> TouchListener::clone() const {
    auto copy = std::make_shared<TouchListener>(*this);
    // The copy belongs to no node until it is given one, and counts as not live until then.
    copy->target_ = nullptr;
    return copy;
}

namespace {

// Drawing order walk: negative z children, the node itself, then the others. Visibility does not
// matter: a hidden or parked node's listeners still take part, as the screens expect.
void collectInDrawingOrder(Node& node, std::vector<std::shared_ptr<TouchListener>>& out) {
    const auto& children = node.children();
    std::size_t i = 0;
    // Relies on the children being sorted by z, as it stops at the first that is not negative.
    // Children with z -1, 0 and 2 give -1, the node, 0, 2; reversed for touches, the child at 2 is
    // asked first.
    for (; i < children.size() && children[i]->z() < 0; ++i) {
        collectInDrawingOrder(*children[i], out);
    }
    for (const auto& listener : node.touchListeners()) out.push_back(listener);
    for (; i < children.size(); ++i) collectInDrawingOrder(*children[i], out);
}

bool isLive(const TouchListener& listener) {
    return listener.isEnabled() && listener.target() != nullptr && listener.target()->isRunning();
}

}  // namespace

std::vector<std::shared_ptr<TouchListener>> listenersTopMostFirst(Node& root) {
    std::vector<std::shared_ptr<TouchListener>> listeners;
    collectInDrawingOrder(root, listeners);
    std::reverse(listeners.begin(), listeners.end());
    return listeners;
}

TouchDispatcher::ActiveTouch* TouchDispatcher::find(int id) {
    for (auto& active : touches_) {
        if (active.touch.id == id) return &active;
    }
    return nullptr;
}

void TouchDispatcher::dispatch(Node& root, TouchPhase phase, int id, Point location) {
    if (phase == TouchPhase::Began) {
        // The id is still down from a touch whose end never came; its claimers get a cancel before
        // the new touch starts.
        if (find(id) != nullptr) dispatch(root, TouchPhase::Cancelled, id, location);
        begin(root, Touch{id, location, location, location});
        return;
    }
    ActiveTouch* active = find(id);
    if (active == nullptr) return;
    active->touch.previousLocation = active->touch.location;
    active->touch.location = location;
    // Copy out: a callback may start or end other touches.
    ActiveTouch current = *active;
    if (phase != TouchPhase::Moved) {
        // Removed before the callbacks run, so one that starts a touch with the same id does not
        // find the old one.
        touches_.erase(touches_.begin() + (active - touches_.data()));
    }
    follow(current, phase);
}

void TouchDispatcher::begin(Node& root, const Touch& touch) {
    ActiveTouch active{touch, {}};
    for (const auto& listener : listenersTopMostFirst(root)) {
        // Checked in the loop, not when the list is made, so a listener switched off by an earlier
        // callback is passed over.
        if (!isLive(*listener) || !listener->onBegan) continue;
        TouchEvent event(listener->target());
        if (!listener->onBegan(touch, event)) continue;
        active.claimers.push_back(listener);
        if (listener->swallows()) break;
    }
    // A touch nobody claimed is not remembered; its later phases find no entry and are ignored.
    if (!active.claimers.empty()) touches_.push_back(std::move(active));
}

void TouchDispatcher::follow(ActiveTouch& active, TouchPhase phase) {
    for (const auto& weak : active.claimers) {
        auto listener = weak.lock();
        // Asks only for a living listener with a target, not whether it is enabled, so one
        // disabled after claiming still learns how the touch ended.
        if (!listener || listener->target() == nullptr) continue;
        TouchEvent event(listener->target());
        const auto& callback = phase == TouchPhase::Moved   ? listener->onMoved
                               : phase == TouchPhase::Ended ? listener->onEnded
                                                            : listener->onCancelled;
        if (callback) callback(active.touch, event);
    }
}

void TouchDispatcher::cancelAll() {
    // Moved out first, so callbacks that begin or end touches work on an empty list and do not
    // disturb this loop.
    auto touches = std::move(touches_);
    touches_.clear();
    for (auto& active : touches) follow(active, TouchPhase::Cancelled);
}

}  // namespace engine
