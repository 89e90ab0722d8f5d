#pragma once

namespace bench {

inline constexpr const char* kColdRoundTripFlag = "--cold-round-trip";

// In a fresh process: reads `documentFile`, then times one read and write of it by `library`
// ("ours", "pugixml" or "libplist") and prints the CPU seconds. Returns the exit code.
int runColdRoundTrip(const char* library, const char* documentFile);

}  // namespace bench
