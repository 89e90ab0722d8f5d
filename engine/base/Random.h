#pragma once

// The game's random rolls: the C library's 48-bit generator, reseeded from the clock before each
// batch, so two batches within one second draw the same values. Main thread only.
namespace engine {

void seedRandom(long seed);
// srand48 with Clock::now().
void reseedFromClock();
// The next lrand48() value, 0 .. 2^31 - 1.
long nextRandom();
// nextRandom() % n, in 0 .. n - 1; 0 (and a log line) when n is not positive.
long rollRandom(long n);

}  // namespace engine
