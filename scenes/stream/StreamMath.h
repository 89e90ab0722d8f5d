#pragma once

#include <cmath>
#include <limits>

#include "engine/base/Saturating.h"
#include "engine/base/SaturatingCast.h"

// The stream's counters are read from a save anyone can edit: those it writes back are kept in 64
// bits, the others in 32. Sums and products that may leave a range are formed wide and held at its
// ends, and decimals are cut toward zero the same way, so no value of the file makes the
// arithmetic overflow.
namespace stream {

inline long long addWide(long long a, long long b) {
    return engine::saturatingAdd(a, b);
}

inline long long multiplyWide(long long a, long long b) {
    return engine::saturatingMul(a, b);
}

inline int clampToInt(long long value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Toward zero; NaN reads as 0.
inline long long truncateWide(double value) {
    return engine::saturatingCast(value);
}

inline int truncate(double value) {
    return engine::saturatingCast<int>(value);
}

inline int add(int a, long long b) {
    return clampToInt(addWide(a, b));
}

}  // namespace stream
