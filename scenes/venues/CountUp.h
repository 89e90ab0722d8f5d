#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// The lesson panel's timed callbacks. Every call of any of them first adds its own tick to one
// shared accumulator, then acts once the sum has reached its own mark; so the more callbacks are
// running, the sooner each mark comes. Marks are values of the sum, not seconds, and the sum is a
// 32-bit float like the one the panel's pace was tuned on.
namespace venue {

struct Counter {
    std::string name;  // the timer's name on the host ("longPress", "agent", "back")
    float tick = 0;
    float from = 0;
    // Called on each call once the sum has reached `from`; true when the counter is done, which
    // stops its timer.
    std::function<bool()> step;
};

// Schedules the counters on `host` in this order, each every `tick` seconds, all adding to `sum`.
// A counter whose timer is still running is restarted with its new tick.
void startCounters(engine::Node& host, float& sum, std::vector<Counter> counters);

// The usual marks and ticks of a venue: courses 0 and 1 use the first of a pair, 2 and 3 the
// second.
struct CountUpPlan {
    float tick = 0.12f;      // the counting callbacks
    float backTick = 0.12f;  // the one that brings the back button
    float gainsFrom = 1.5f;
    float agentFrom = 0;
    float backFrom = 0;
};

}  // namespace venue
