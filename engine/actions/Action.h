#pragma once

#include <memory>

namespace engine {

class Node;

// Something that changes a node over time (or at once). An action is started on its node, then
// stepped by the frames' elapsed seconds until it is done.
class Action {
  public:
    virtual ~Action() = default;

    // Binds the action to its node and takes the starting state from it.
    virtual void start(Node* target);
    // Advances by `dt` seconds; returns the part of `dt` not used once the action is done, else 0.
    virtual double step(double dt) = 0;
    virtual std::unique_ptr<Action> clone() const = 0;

    bool isDone() const { return done_; }
    // A stopped action does nothing more; composites stop between their parts.
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }
    Node* target() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

  protected:
    void finish() { done_ = true; }

    Node* target_ = nullptr;

  private:
    bool done_ = false;
    bool cancelled_ = false;
    int tag_ = -1;
};

// An action that lasts `duration` seconds and applies itself as a fraction t of 0 to 1.
class IntervalAction : public Action {
  public:
    explicit IntervalAction(float duration) : duration_(duration) {}
    void start(Node* target) override;
    double step(double dt) override;
    float duration() const { return duration_; }

  protected:
    virtual void update(float t) = 0;

  private:
    float duration_;
    double elapsed_ = 0.0;
};

// An action that happens at once when reached.
class InstantAction : public Action {
  public:
    double step(double dt) override;

  protected:
    virtual void perform() = 0;
};

}  // namespace engine
