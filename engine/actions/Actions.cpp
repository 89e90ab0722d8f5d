/*
 * Changes a node's position, opacity, scale or visibility over time or at once, and combines such
 * changes into larger ones. Timed changes read their starting values from the node when started,
 * not when built. Composites own their parts, work with the leftover time these return, and check
 * isCancelled after a part's step, because a part may call a function that cancels the composite.
 * Clones carry the settings but no progress, so a clone has to be started before it is stepped.
 */
#include "engine/actions/Actions.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

namespace {

std::vector<std::unique_ptr<Action>> cloneAll(const std::vector<std::unique_ptr<Action>>& actions) {
    std::vector<std::unique_ptr<Action>> copies;
    copies.reserve(actions.size());
    for (const auto& action : actions) copies.push_back(action->clone());
    return copies;
}

}  // namespace

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    startPosition_ = previousPosition_ = target->position();
}

void MoveBy::update(float t) {
    const Point current = target_->position();
    // Whatever moved the node since the last step is added to the start. With a delta of 10 from
    // 0, t = 0.5 gives 5; if something then puts the node at 25, the start becomes 20 and t = 1
    // ends at 30.
    startPosition_ += current - previousPosition_;
    const Point next = startPosition_ + delta_ * t;
    target_->setPosition(next);
    previousPosition_ = next;
}

std::unique_ptr<Action> MoveBy::clone() const {
    return std::make_unique<MoveBy>(duration(), delta_);
}

void MoveTo::start(Node* target) {
    MoveBy::start(target);
    // Worked out anew at each start, so a repeated MoveTo that begins at its destination has a
    // zero delta.
    delta_ = destination_ - target->position();
}

std::unique_ptr<Action> MoveTo::clone() const {
    return std::make_unique<MoveTo>(duration(), destination_);
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->opacity();
}

void FadeTo::update(float t) {
    const float value = static_cast<float>(from_) + (static_cast<float>(to_) - from_) * t;
    // The cast drops the fraction: from 0 to 255, t = 0.5 gives 127.5 and sets 127.
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

std::unique_ptr<Action> FadeTo::clone() const {
    return std::make_unique<FadeTo>(duration(), to_);
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    target_->setScaleX(fromX_ + (toX_ - fromX_) * t);
    target_->setScaleY(fromY_ + (toY_ - fromY_) * t);
}

std::unique_ptr<Action> ScaleTo::clone() const {
    return std::make_unique<ScaleTo>(duration(), toX_, toY_);
}

std::unique_ptr<Action> Delay::clone() const {
    return std::make_unique<Delay>(duration());
}

void Place::perform() {
    target_->setPosition(position_);
}
std::unique_ptr<Action> Place::clone() const {
    return std::make_unique<Place>(position_);
}

void Show::perform() {
    target_->setVisible(true);
}
std::unique_ptr<Action> Show::clone() const {
    return std::make_unique<Show>();
}

void Hide::perform() {
    target_->setVisible(false);
}
std::unique_ptr<Action> Hide::clone() const {
    return std::make_unique<Hide>();
}

void CallFunction::perform() {
    if (function_) function_();
}
std::unique_ptr<Action> CallFunction::clone() const {
    return std::make_unique<CallFunction>(function_);
}

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    currentStarted_ = false;
}

// A part is started only when its turn comes, so it sees the node as the earlier parts left it.
// With delays of 0.2 and 0.5, a step of 0.3 spends 0.2 on the first and 0.1 on the second. Instant
// parts hand back all of dt, so several in a row run in one step; an empty sequence finishes at
// once.
double Sequence::step(double dt) {
    while (current_ < actions_.size()) {
        Action& action = *actions_[current_];
        if (!currentStarted_) {
            action.start(target_);
            currentStarted_ = true;
        }
        dt = action.step(dt);
        if (isCancelled()) return 0.0;
        if (!action.isDone()) return 0.0;
        ++current_;
        currentStarted_ = false;
    }
    finish();
    return dt;
}

std::unique_ptr<Action> Sequence::clone() const {
    return std::make_unique<Sequence>(cloneAll(actions_));
}

void Spawn::start(Node* target) {
    Action::start(target);
    for (auto& action : actions_) action->start(target);
}

// The part that ends last decides the leftover, hence the minimum: parts of 0.2 and 0.5 stepped by
// 0.6 leave 0.4 and 0.1, so 0.1 is returned. Parts done in an earlier step are skipped and do not
// count.
double Spawn::step(double dt) {
    double leftover = dt;
    bool allDone = true;
    for (auto& action : actions_) {
        if (!action->isDone()) {
            leftover = std::min(leftover, action->step(dt));
            if (isCancelled()) return 0.0;
        }
        allDone = allDone && action->isDone();
    }
    if (!allDone) return 0.0;
    finish();
    return leftover;
}

std::unique_ptr<Action> Spawn::clone() const {
    return std::make_unique<Spawn>(cloneAll(actions_));
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    action_->start(target);
}

// Does not finish, so parts placed after it in a Sequence are not reached. A 0.2 action stepped by
// 0.5 leaves 0.3, then 0.1, and its third round is under way when 0 is returned.
double RepeatForever::step(double dt) {
    while (true) {
        const double leftover = action_->step(dt);
        if (isCancelled() || !action_->isDone()) return 0.0;
        action_->start(target_);
        // An action that takes no time is repeated once per frame, not in an endless loop.
        if (leftover <= 0.0 || leftover >= dt) return 0.0;
        dt = leftover;
    }
}

std::unique_ptr<Action> RepeatForever::clone() const {
    return std::make_unique<RepeatForever>(action_->clone());
}

std::unique_ptr<Action> moveTo(float duration, Point destination) {
    return std::make_unique<MoveTo>(duration, destination);
}
std::unique_ptr<Action> moveBy(float duration, Point delta) {
    return std::make_unique<MoveBy>(duration, delta);
}
std::unique_ptr<Action> place(Point position) {
    return std::make_unique<Place>(position);
}
// Fades from the opacity the node has, so a node already at 255 shows no change.
std::unique_ptr<Action> fadeIn(float duration) {
    return std::make_unique<FadeTo>(duration, 255);
}
std::unique_ptr<Action> fadeOut(float duration) {
    return std::make_unique<FadeTo>(duration, 0);
}
std::unique_ptr<Action> fadeTo(float duration, std::uint8_t opacity) {
    return std::make_unique<FadeTo>(duration, opacity);
}
std::unique_ptr<Action> scaleTo(float duration, float scale) {
    return std::make_unique<ScaleTo>(duration, scale);
}
std::unique_ptr<Action> delay(float duration) {
    return std::make_unique<Delay>(duration);
}
std::unique_ptr<Action> show() {
    return std::make_unique<Show>();
}
std::unique_ptr<Action> hide() {
    return std::make_unique<Hide>();
}
std::unique_ptr<Action> callFunction(std::function<void()> function) {
    return std::make_unique<CallFunction>(std::move(function));
}
std::unique_ptr<Action> repeatForever(std::unique_ptr<Action> action) {
    return std::make_unique<RepeatForever>(std::move(action));
}

}  // namespace engine
