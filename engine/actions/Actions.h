#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

// Moves by a displacement. Moves stack: each step adds its share to wherever the node is now, so a
// position set while it runs is kept and the move still applies on top; the last step lands
// exactly.
class MoveBy : public IntervalAction {
  public:
    MoveBy(float duration, Point delta) : IntervalAction(duration), delta_(delta) {}
    void start(Node* target) override;
    std::unique_ptr<Action> clone() const override;

  protected:
    void update(float t) override;
    Point delta_;

  private:
    Point startPosition_;
    Point previousPosition_;
};

// Moves to a place: a move by the distance from where the node is when the action starts.
class MoveTo : public MoveBy {
  public:
    MoveTo(float duration, Point destination) : MoveBy(duration, {}), destination_(destination) {}
    void start(Node* target) override;
    std::unique_ptr<Action> clone() const override;

  private:
    Point destination_;
};

// Fades to an opacity from the one the node has when the action starts.
class FadeTo : public IntervalAction {
  public:
    FadeTo(float duration, std::uint8_t opacity) : IntervalAction(duration), to_(opacity) {}
    void start(Node* target) override;
    std::unique_ptr<Action> clone() const override;

  protected:
    void update(float t) override;

  private:
    std::uint8_t from_ = 0;
    std::uint8_t to_;
};

class ScaleTo : public IntervalAction {
  public:
    ScaleTo(float duration, float scale) : ScaleTo(duration, scale, scale) {}
    ScaleTo(float duration, float scaleX, float scaleY)
        : IntervalAction(duration), toX_(scaleX), toY_(scaleY) {}
    void start(Node* target) override;
    std::unique_ptr<Action> clone() const override;

  protected:
    void update(float t) override;

  private:
    float fromX_ = 1.0f;
    float fromY_ = 1.0f;
    float toX_;
    float toY_;
};

class Delay : public IntervalAction {
  public:
    explicit Delay(float duration) : IntervalAction(duration) {}
    std::unique_ptr<Action> clone() const override;

  protected:
    void update(float) override {}
};

class Place : public InstantAction {
  public:
    explicit Place(Point position) : position_(position) {}
    std::unique_ptr<Action> clone() const override;

  protected:
    void perform() override;

  private:
    Point position_;
};

class Show : public InstantAction {
  public:
    std::unique_ptr<Action> clone() const override;

  protected:
    void perform() override;
};

class Hide : public InstantAction {
  public:
    std::unique_ptr<Action> clone() const override;

  protected:
    void perform() override;
};

// Calls a function when reached.
class CallFunction : public InstantAction {
  public:
    explicit CallFunction(std::function<void()> function) : function_(std::move(function)) {}
    std::unique_ptr<Action> clone() const override;

  protected:
    void perform() override;

  private:
    std::function<void()> function_;
};

// Runs its actions one after another; time left over by one goes to the next in the same step.
class Sequence : public Action {
  public:
    explicit Sequence(std::vector<std::unique_ptr<Action>> actions)
        : actions_(std::move(actions)) {}
    void start(Node* target) override;
    double step(double dt) override;
    std::unique_ptr<Action> clone() const override;

  private:
    std::vector<std::unique_ptr<Action>> actions_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; done when all are done.
class Spawn : public Action {
  public:
    explicit Spawn(std::vector<std::unique_ptr<Action>> actions) : actions_(std::move(actions)) {}
    void start(Node* target) override;
    double step(double dt) override;
    std::unique_ptr<Action> clone() const override;

  private:
    std::vector<std::unique_ptr<Action>> actions_;
};

// Restarts its action each time it is done, for ever.
class RepeatForever : public Action {
  public:
    explicit RepeatForever(std::unique_ptr<Action> action) : action_(std::move(action)) {}
    void start(Node* target) override;
    double step(double dt) override;
    std::unique_ptr<Action> clone() const override;

  private:
    std::unique_ptr<Action> action_;
};

// Shorthands that read like the scripts of a screen:
//   node->run(sequence(fadeIn(0.2f), delay(1.0f), fadeOut(0.2f), place({-1000, -1000})));
std::unique_ptr<Action> moveTo(float duration, Point destination);
std::unique_ptr<Action> moveBy(float duration, Point delta);
std::unique_ptr<Action> place(Point position);
std::unique_ptr<Action> fadeIn(float duration);
std::unique_ptr<Action> fadeOut(float duration);
std::unique_ptr<Action> fadeTo(float duration, std::uint8_t opacity);
std::unique_ptr<Action> scaleTo(float duration, float scale);
std::unique_ptr<Action> delay(float duration);
std::unique_ptr<Action> show();
std::unique_ptr<Action> hide();
std::unique_ptr<Action> callFunction(std::function<void()> function);
std::unique_ptr<Action> repeatForever(std::unique_ptr<Action> action);

template <class... A>
std::unique_ptr<Action> sequence(A&&... actions) {
    std::vector<std::unique_ptr<Action>> list;
    (list.push_back(std::forward<A>(actions)), ...);
    return std::make_unique<Sequence>(std::move(list));
}

template <class... A>
std::unique_ptr<Action> spawn(A&&... actions) {
    std::vector<std::unique_ptr<Action>> list;
    (list.push_back(std::forward<A>(actions)), ...);
    return std::make_unique<Spawn>(std::move(list));
}

}  // namespace engine
