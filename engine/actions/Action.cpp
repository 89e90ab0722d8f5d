/*
 * Steps timed and instant actions, each handing back the seconds it did not use so that a
 * composite can pass them on.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0;
}

double IntervalAction::step(double dt) {
    elapsed_ += dt;
    const bool over = hasReached(elapsed_, duration_);
    const double t = over || duration_ <= 0.0f ? 1.0 : std::min(1.0, elapsed_ / duration_);
    update(static_cast<float>(t));
    if (!over) return 0.0;
    finish();
    // From 0.4 into a duration of 0.5, a step of 0.3 returns 0.2.
    return std::max(0.0, elapsed_ - duration_);
}

double InstantAction::step(double dt) {
    perform();
    finish();
    return dt;
}

}  // namespace engine
