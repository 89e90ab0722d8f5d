#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Action;
class Canvas;
class TouchListener;

// The element of the scene graph. A node owns its children, its running actions, its timers and its
// touch listeners; all of them die with it.
//
// Drawing order: children sorted by z order, equal z in order of arrival (re-ordering counts as
// arriving last); children with negative z are drawn before their parent, the others after.
// Position is that of the pivot, a point of the node given in fractions of its content size.
// Actions and timers of a node run only while it is on stage (part of the running scene); those
// added before it enters start when it enters.
class Node : public std::enable_shared_from_this<Node> {
  public:
    static constexpr int kNoTag = -1;
    using TimerCallback = std::function<void(float)>;

    static std::shared_ptr<Node> create();

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual bool init() { return true; }

    // Tree.
    template <class T>
    T* add(std::shared_ptr<T> child, int z = 0, int tag = kNoTag) {
        T* raw = child.get();
        attach(std::move(child), z, tag);
        return raw;
    }
    void removeChild(Node* child);
    void removeFromParent();
    void removeAllChildren();
    // Takes a child out of this node without taking it off stage, to hand it to a new owner.
    std::shared_ptr<Node> detachChild(Node* child);
    Node* parent() const { return parent_; }
    // Children in drawing order.
    const std::vector<std::shared_ptr<Node>>& children() const;
    Node* childByTag(int tag) const;
    void setZ(int z);
    int z() const { return z_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // Geometry.
    void setPosition(Point p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Point position() const { return position_; }
    void setPivot(Point p) { pivot_ = p; }
    Point pivot() const { return pivot_; }
    void setSize(Size s) { contentSize_ = s; }
    Size size() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The uniform scale; meaningful when x and y scale are equal.
    float scale() const { return scaleX_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }

    // Look. Opacity does not cascade to children (menu items apply theirs to the pictures they
    // show).
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t opacity() const { return opacity_; }
    virtual void setTint(Tint tint) { tint_ = tint; }
    Tint tint() const { return tint_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible with all its ancestors.
    bool isShown() const;

    // Spaces. Node space has its origin at the node's lower-left corner.
    Transform localTransform() const;
    Transform worldTransform() const;
    Point toWorld(Point nodePoint) const;
    Point toLocal(Point worldPoint) const;
    // The content rectangle in the parent's space, and in world space.
    Rect bounds() const;
    Rect worldBounds() const;

    // Stage.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // Actions: each runs independently; several may run at once.
    Action* run(std::unique_ptr<Action> action);
    void stopActions();
    void stop(const Action* action);
    void stopTagged(int tag);
    std::size_t actionCount() const;

    // Timers, by name. `every` repeats every `seconds`, `after` fires once after `seconds`.
    // The callback receives exactly its interval, several times in a late frame. Scheduling a key
    // that is still scheduled restarts that timer with the new interval. The frame in which a timer
    // is scheduled does not count toward its first interval.
    void every(float seconds, std::string name, TimerCallback callback);
    void after(float seconds, std::string name, TimerCallback callback);
    void stopTimer(std::string_view name);
    void stopTimers();
    bool hasTimer(std::string_view name) const;

    // Touch listeners take part in dispatch in this node's drawing order while it is on stage.
    void addTouchListener(std::shared_ptr<TouchListener> listener);
    void removeTouchListeners();
    const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const { return listeners_; }

    // Drawing: `visit` walks the subtree in drawing order; `draw` paints this node alone.
    void visit(Canvas& canvas, const Transform& parentToWorld);
    virtual void draw(Canvas& canvas, const Transform& nodeToWorld) {}

    // The node's class name, for scripts and tree dumps.
    virtual std::string typeName() const;
    // What the node shows, for scripts and tree dumps: a label's text, a sprite's picture path.
    virtual std::string shownText() const { return {}; }
    virtual std::string shownPicture() const { return {}; }

    // Frame steps, driven by the director over the nodes on stage.
    void stepActions(float dt);
    void stepTimers(float dt);

  private:
    void attach(std::shared_ptr<Node> child, int z, int tag);
    struct RunningAction;
    struct Timer;

    void sortChildren() const;
    void startTimer(std::string key, TimerCallback callback, float interval, bool once);
    void runDueTimers(const std::vector<std::shared_ptr<Timer>>& counting, float dt);

    Node* parent_ = nullptr;
    mutable std::vector<std::shared_ptr<Node>> children_;
    mutable bool childrenSorted_ = true;
    int z_ = 0;
    unsigned long long arrival_ = 0;
    int tag_ = kNoTag;

    Point position_;
    Point pivot_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    bool flippedX_ = false;
    std::uint8_t opacity_ = 255;
    Tint tint_;
    bool visible_ = true;
    bool running_ = false;

    std::vector<std::shared_ptr<RunningAction>> actions_;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<TouchListener>> listeners_;
};

// Creates a node of type T and runs its `init`; nothing when `init` fails.
template <class T, class... Args>
std::shared_ptr<T> makeNode(Args&&... args) {
    auto node = std::make_shared<T>(std::forward<Args>(args)...);
    if (!node->init()) return nullptr;
    return node;
}

}  // namespace engine
