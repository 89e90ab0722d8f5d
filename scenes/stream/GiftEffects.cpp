/*
 * Steps one effect through its ticks with a phase the caller keeps: 0 is idle, showing sets 1, and
 * reaching 3 clears it.
 */
#include "scenes/stream/GiftEffects.h"

namespace stream {

namespace {

constexpr int kPhaseCleared = 3;

}  // namespace

GiftEffects::Step GiftEffects::step(int& phase) {
    Step step;
    if (phase == 0) {
        if (queue_.empty()) return step;
        step.show = queue_.front();
        queue_.pop_front();
        phase = 1;
        return step;
    }
    ++phase;
    if (phase >= kPhaseCleared) {
        step.park = true;
        phase = 0;
    }
    return step;
}

}  // namespace stream
