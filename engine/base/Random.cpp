/*
 * Wraps srand48 and lrand48, whose single hidden state makes a sequence repeat when the seed and
 * the order of calls repeat.
 */
#include "engine/base/Random.h"

#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace engine {

void seedRandom(long seed) {
    srand48(seed);
}

void reseedFromClock() {
    srand48(static_cast<long>(Clock::now()));
}

long nextRandom() {
    return lrand48();
}

long rollRandom(long n) {
    if (n <= 0) {
        log("rollRandom: no values below %ld", n);
        return 0;
    }
    return lrand48() % n;
}

}  // namespace engine
