/*
 * Turns a list of counters into repeating timers on one node, all feeding a single running sum.
 */
#include "scenes/venues/CountUp.h"

#include <memory>

#include "engine/core/Node.h"

namespace venue {

void startCounters(engine::Node& host, float& sum, std::vector<Counter> counters) {
    for (Counter& counter : counters) {
        // The callback runs after this function has returned, so it shares ownership of its
        // counter. The host and the sum are held by reference and must outlive the timers.
        auto shared = std::make_shared<Counter>(std::move(counter));
        host.every(shared->tick, shared->name, [&host, &sum, shared](float step) {
            sum += step;
            if (sum < shared->from) return;
            if (shared->step()) host.stopTimer(shared->name);
        });
    }
}

}  // namespace venue
