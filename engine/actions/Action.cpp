#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0f;
}

float IntervalAction::step(float dt) {
    elapsed_ += dt;
    const float t = duration_ > 0.0f ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    update(t);
    if (elapsed_ < duration_) return 0.0f;
    finish();
    return elapsed_ - duration_;
}

float InstantAction::step(float dt) {
    perform();
    finish();
    return dt;
}

}  // namespace engine
