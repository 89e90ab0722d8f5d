/*
 * Holds a tree of nodes in which a parent owns its children through shared pointers and a child
 * points back with a plain one. Entering and leaving the stage spread from a node to its children,
 * drawing composes transforms on the way down, and world positions compose them on the way up.
 * Callbacks may change the tree, the actions or the timers while these are being walked, so the
 * walks go over copies, stopped entries are flagged for the copies to see, and removed nodes go to
 * the retirement list.
 */
#include "engine/core/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/NodeRetirement.h"
#include "engine/core/Time.h"
#include "engine/input/Touch.h"

namespace engine {

namespace {
// One counter serves all nodes, so a larger arrival means created, attached or re-ordered later,
// whatever the parent.
unsigned long long nextArrival = 0;
constexpr unsigned long long kNotStartedByATimer = ~0ULL;
}  // namespace

// Held through a shared pointer so that the copied list in stepActions keeps an action alive after
// stop() has erased it from the node.
struct Node::RunningAction {
    std::unique_ptr<Action> action;
    // The step in which an action begins does not count toward its time.
    bool firstStep = true;
};

struct Node::Timer {
    std::string key;
    // Shared, so that a call under way keeps its function alive when the callback schedules its
    // own key again and replaces this one.
    std::shared_ptr<const TimerCallback> callback;
    double interval = 0.0;
    // Time left, from the start of the frame being stepped, until the next call.
    double untilDue = 0.0;
    bool once = false;
    // False until stepTimers has passed over the timer once; that pass is the frame that does not
    // count.
    bool armed = false;
    bool dead = false;
    // Set when scheduled while the timers of that frame run: the rest of that frame is its lost
    // frame, so the next one already counts.
    unsigned long long startedInTimersOfFrame = kNotStartedByATimer;
};

std::shared_ptr<Node> Node::create() {
    return makeNode<Node>();
}

Node::Node() : arrival_(nextArrival++) {}

// Children and listeners are shared and may outlive this node, so their plain pointers back to it
// are cleared.
Node::~Node() {
    for (auto& child : children_) child->parent_ = nullptr;
    for (auto& listener : listeners_) listener->target_ = nullptr;
    for (auto& running : actions_) running->action->cancel();
}

void Node::attach(std::shared_ptr<Node> child, int z, int tag) {
    if (!child || child.get() == this) return;
    // The parameter keeps the child alive across the removal. A child on stage exits here and
    // enters again below if this node is running; one taken out with detachChild has no parent and
    // skips both.
    if (child->parent_ != nullptr) child->removeFromParent();
    child->parent_ = this;
    child->z_ = z;
    child->arrival_ = nextArrival++;
    // Without a tag argument, a tag set earlier on the child stays.
    if (tag != kNoTag) child->tag_ = tag;
    Node* raw = child.get();
    children_.push_back(std::move(child));
    childrenSorted_ = false;
    // Entering comes last, so onEnter already finds the parent, z order and place in the list.
    if (running_ && !raw->running_) raw->onEnter();
}

void Node::removeChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    std::shared_ptr<Node> removed = std::move(*it);
    children_.erase(it);
    // The child has left the list by now, but its onExit can still reach its parent.
    if (removed->running_) removed->onExit();
    removed->parent_ = nullptr;
    // The node may be the one whose callback is running now: let it live until the frame ends.
    retireNode(std::move(removed));
}

// Leaves running_ as it is, so attach under a running parent does not call onEnter again. The node
// is not retired either: the caller holds what this node owned.
std::shared_ptr<Node> Node::detachChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::shared_ptr<Node> detached = std::move(*it);
    children_.erase(it);
    detached->parent_ = nullptr;
    return detached;
}

void Node::removeFromParent() {
    if (parent_ != nullptr) parent_->removeChild(this);
}

void Node::removeAllChildren() {
    while (!children_.empty()) removeChild(children_.back().get());
}

void Node::sortChildren() const {
    if (childrenSorted_) return;
    // Lower z first, then earlier arrival: (z 0, arrival 5), (z -1, arrival 9), (z 0, arrival 7)
    // become arrivals 9, 5, 7.
    std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

// The reference is to the live list, so a caller that may add or remove children while walking
// must copy it.
const std::vector<std::shared_ptr<Node>>& Node::children() const {
    sortChildren();
    return children_;
}

// Looks at direct children only and does not sort first: among equal tags, the first in the
// present storage order is returned.
Node* Node::childByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

void Node::setZ(int z) {
    z_ = z;
    // Renewed even when z is unchanged, so setting the same z again moves the node above its
    // equals.
    arrival_ = nextArrival++;
    if (parent_ != nullptr) parent_->childrenSorted_ = false;
}

bool Node::isShown() const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (!node->visible_) return false;
    }
    return true;
}

// The offset is where the lower-left corner lands. With x 100, pivot 0.5, width 40 and scale 2 it
// is 100 - 0.5 * 40 * 2 = 60, and the pivot, at 20 in node space, maps to 20 * 2 + 60 = 100.
Transform Node::localTransform() const {
    return {scaleX_, scaleY_, position_.x - pivot_.x * contentSize_.width * scaleX_,
            position_.y - pivot_.y * contentSize_.height * scaleY_};
}

Transform Node::worldTransform() const {
    Transform transform = localTransform();
    for (const Node* node = parent_; node != nullptr; node = node->parent_) {
        // Each ancestor wraps what is composed so far; the reverse order would scale offsets
        // wrongly. Nothing is cached, so the cost grows with depth.
        transform = node->localTransform().combine(transform);
    }
    return transform;
}

Point Node::toWorld(Point nodePoint) const {
    return worldTransform().apply(nodePoint);
}

Point Node::toLocal(Point worldPoint) const {
    return worldTransform().applyInverse(worldPoint);
}

Rect Node::bounds() const {
    return localTransform().applyToRect({{0, 0}, contentSize_});
}

Rect Node::worldBounds() const {
    return worldTransform().applyToRect({{0, 0}, contentSize_});
}

void Node::onEnter() {
    // Set before the children are visited, so a child attached by an entering sibling enters at
    // once through attach.
    running_ = true;
    // Copy: an entering child may add or remove siblings.
    auto children = this->children();
    for (auto& child : children) {
        // Skips children that a sibling removed meanwhile or that have already entered.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    // Cleared first, so a child attached during the exit does not enter.
    running_ = false;
    auto children = this->children();
    for (auto& child : children) {
        if (child->running_) child->onExit();
    }
}

Action* Node::run(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    // The action starts before it joins the list, so actions that its start runs on this node come
    // ahead of it. The returned pointer is borrowed and owns nothing.
    raw->start(this);
    actions_.push_back(std::make_shared<RunningAction>(RunningAction{std::move(action)}));
    return raw;
}

void Node::stopActions() {
    // Clearing the list is not enough: a stepActions pass may hold a copy, and only the cancelled
    // flag keeps it from stepping these.
    for (auto& running : actions_) running->action->cancel();
    actions_.clear();
}

void Node::stop(const Action* action) {
    auto it = std::find_if(actions_.begin(), actions_.end(),
                           [action](const auto& r) { return r->action.get() == action; });
    if (it == actions_.end()) return;
    (*it)->action->cancel();
    actions_.erase(it);
}

// Stops the first action with the tag, in the order they were run; others with the same tag go on.
void Node::stopTagged(int tag) {
    auto it = std::find_if(actions_.begin(), actions_.end(),
                           [tag](const auto& r) { return r->action->tag() == tag; });
    if (it == actions_.end()) return;
    (*it)->action->cancel();
    actions_.erase(it);
}

std::size_t Node::actionCount() const {
    return actions_.size();
}

void Node::stepActions(float dt) {
    // Copy: an action may start or stop actions, or remove its node.
    auto running = actions_;
    // Actions started during this loop are not in the copy and wait for the next pass.
    for (auto& entry : running) {
        Action& action = *entry->action;
        if (action.isCancelled()) continue;
        action.step(entry->firstStep ? 0.0f : dt);
        entry->firstStep = false;
    }
    std::erase_if(actions_,
                  [](const auto& r) { return r->action->isDone() || r->action->isCancelled(); });
}

void Node::every(float seconds, std::string name, TimerCallback callback) {
    startTimer(std::move(name), std::move(callback), seconds, false);
}

void Node::after(float seconds, std::string name, TimerCallback callback) {
    startTimer(std::move(name), std::move(callback), seconds, true);
}

void Node::startTimer(std::string key, TimerCallback callback, float interval, bool once) {
    // A timer stopped earlier in this frame is gone: the new one queues up behind the others.
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&key](const auto& t) { return t->key == key && !t->dead; });
    std::shared_ptr<Timer> timer;
    if (it != timers_.end()) {
        // Reusing the entry keeps its place in the list, which settles the order of calls due
        // together.
        timer = *it;
    } else {
        timer = std::make_shared<Timer>();
        timer->key = std::move(key);
        timers_.push_back(timer);
    }
    timer->callback = std::make_shared<const TimerCallback>(std::move(callback));
    timer->interval = interval;
    timer->untilDue = interval;
    timer->once = once;
    timer->dead = false;
    const Director& director = Director::instance();
    // When this frame's timers are already being run, the timer is armed now and the frame number
    // keeps it out of this pass. Otherwise it stays unarmed, and the next stepTimers spends its
    // uncounted frame.
    timer->armed = running_ && director.hasReachedTimers();
    timer->startedInTimersOfFrame = timer->armed ? director.frameCount() : kNotStartedByATimer;
}

// Marks rather than erases, because a pass under way has its own list and checks the flag before
// each call; stepTimers erases the dead ones when it ends.
void Node::stopTimer(std::string_view key) {
    for (auto& timer : timers_) {
        if (timer->key == key) timer->dead = true;
    }
}

void Node::stopTimers() {
    for (auto& timer : timers_) timer->dead = true;
}

bool Node::hasTimer(std::string_view key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [key](const auto& t) { return t->key == key && !t->dead; });
}

void Node::stepTimers(float dt) {
    const unsigned long long frame = Director::instance().frameCount();
    const auto startedThisFrame = [frame](const Timer& t) {
        return t.startedInTimersOfFrame == frame;
    };
    // The timers this frame counts for; those scheduled from now on wait for the next frame.
    std::vector<std::shared_ptr<Timer>> counting;
    for (const auto& timer : timers_) {
        if (timer->dead || startedThisFrame(*timer)) continue;
        if (!timer->armed) {
            timer->armed = true;
            continue;
        }
        counting.push_back(timer);
    }
    runDueTimers(counting, dt);
    for (const auto& timer : counting) {
        // Moves the due times to the start of the next frame, after the calls. With interval 0.5
        // and steps of 0.2, the time left goes 0.5, 0.3, 0.1; the third frame calls, adds 0.5 and
        // leaves 0.4. A timer restarted in this pass keeps its whole interval.
        if (!timer->dead && !startedThisFrame(*timer)) timer->untilDue -= dt;
    }
    std::erase_if(timers_, [](const auto& t) { return t->dead; });
}

void Node::runDueTimers(const std::vector<std::shared_ptr<Timer>>& counting, float dt) {
    const unsigned long long frame = Director::instance().frameCount();
    // Timers without an interval are called once a frame, with the frame's step.
    std::vector<const Timer*> calledEveryFrame;
    // Searches afresh for each call, since the last callback may have stopped or restarted timers.
    const auto nextDue = [&]() -> Timer* {
        Timer* next = nullptr;
        for (const auto& timer : counting) {
            if (timer->dead || timer->startedInTimersOfFrame == frame) continue;
            // A timer without an interval would be due forever, so the list of those called limits
            // it to one call a frame. It is returned at once, ahead of the timed ones.
            if (timer->interval <= 0.0) {
                if (std::find(calledEveryFrame.begin(), calledEveryFrame.end(), timer.get()) ==
                    calledEveryFrame.end())
                    return timer.get();
                continue;
            }
            if (!hasReached(dt, timer->untilDue)) continue;
            // The earliest due call goes first; calls due together keep the scheduling order.
            if (next == nullptr || timer->untilDue < next->untilDue - kDueTolerance)
                next = timer.get();
        }
        return next;
    };
    // A late frame runs every call that fell due in it, in the order they fell due.
    while (running_) {
        Timer* timer = nextDue();
        if (timer == nullptr) return;
        auto callback = timer->callback;
        float given = static_cast<float>(timer->interval);
        if (timer->interval <= 0.0) {
            calledEveryFrame.push_back(timer);
            given = dt;
        } else {
            // Several calls can fall in one frame: with interval 0.1, 0.1 left and a step of 0.25,
            // calls are made for 0.1 and 0.2, and 0.3 waits.
            timer->untilDue += timer->interval;
        }
        // Marked before the call, so that a callback scheduling the same key gets a new timer
        // instead of reviving this one.
        if (timer->once) timer->dead = true;
        (*callback)(given);
    }
}

void Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
    if (!listener) return;
    listener->target_ = this;
    listeners_.push_back(std::move(listener));
}

void Node::removeTouchListeners() {
    for (auto& listener : listeners_) listener->target_ = nullptr;
    listeners_.clear();
}

void Node::visit(Canvas& canvas, const Transform& parentToWorld) {
    if (!visible_) return;
    const Transform toWorld = parentToWorld.combine(localTransform());
    auto children = this->children();
    std::size_t i = 0;
    // Stops at the first child with z 0 or more; with z -1, 0 and 2 the order is -1, this node, 0,
    // 2.
    for (; i < children.size() && children[i]->z_ < 0; ++i) children[i]->visit(canvas, toWorld);
    draw(canvas, toWorld);
    for (; i < children.size(); ++i) children[i]->visit(canvas, toWorld);
}

std::string Node::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The returned buffer is allocated with malloc, hence the free below, which also accepts the
    // null of a failed call.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    // The class's own name, without its namespaces.
    const auto lastScope = name.rfind("::");
    if (lastScope != std::string::npos) name.erase(0, lastScope + 2);
    return name;
}

}  // namespace engine
