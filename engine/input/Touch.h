#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Node;

// One finger on the canvas, in design points.
struct Touch {
    int id = 0;
    Point location;
    Point previousLocation;
    Point startLocation;
    Point delta() const { return location - previousLocation; }
};

// What a listener's callback is told besides the touch: the node the listener is attached to.
class TouchEvent {
  public:
    explicit TouchEvent(Node* currentTarget) : currentTarget_(currentTarget) {}
    Node* currentTarget() const { return currentTarget_; }

  private:
    Node* currentTarget_;
};

// A one-by-one touch listener: `onBegan` returns whether it claims the touch; moves and the end
// then go to the claimers only, wherever the finger is. A swallowing claimer keeps the touch from
// the listeners below it. Listeners are asked in drawing order, top-most first.
class TouchListener {
  public:
    using Began = std::function<bool(const Touch&, TouchEvent&)>;
    using Followed = std::function<void(const Touch&, TouchEvent&)>;

    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

    Began onBegan;
    Followed onMoved;
    Followed onEnded;
    Followed onCancelled;

    void setSwallows(bool swallow) { swallow_ = swallow; }
    bool swallows() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The node this listener is attached to, none before it is attached or after the node is gone.
    Node* target() const { return target_; }

    // The same callbacks and settings, attached to no node: one listener made once, cloned onto
    // many.
    std::shared_ptr<TouchListener> clone() const;

  private:
    friend class Node;
    Node* target_ = nullptr;
    bool swallow_ = false;
    bool enabled_ = true;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Hands touches of the running scene to its listeners and remembers which listeners claimed each
// touch.
class TouchDispatcher {
  public:
    void dispatch(Node& root, TouchPhase phase, int id, Point location);
    // Tells every claimer that its touch is gone (the scene is being replaced).
    void cancelAll();
    bool hasClaims() const { return !touches_.empty(); }

  private:
    struct ActiveTouch {
        Touch touch;
        std::vector<std::weak_ptr<TouchListener>> claimers;
    };

    void begin(Node& root, const Touch& touch);
    void follow(ActiveTouch& active, TouchPhase phase);
    ActiveTouch* find(int id);

    std::vector<ActiveTouch> touches_;
};

// The listeners under `root` in the order they are asked: top-most in drawing order first.
std::vector<std::shared_ptr<TouchListener>> listenersTopMostFirst(Node& root);

}  // namespace engine
