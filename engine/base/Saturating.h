#pragma once

#include <limits>

// Arithmetic on 64-bit numbers that come from outside (a save file may hold any value): each
// result stops at the ends of the range instead of wrapping.
namespace engine {

inline constexpr long long kLeastInteger = std::numeric_limits<long long>::min();
inline constexpr long long kMostInteger = std::numeric_limits<long long>::max();

constexpr long long saturatingAdd(long long a, long long b) {
    long long sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? kMostInteger : kLeastInteger;
}

constexpr long long saturatingSub(long long a, long long b) {
    long long difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b > 0 ? kLeastInteger : kMostInteger;
}

// The negated least number is one past the most; it stops there.
constexpr long long saturatingNegate(long long a) {
    return saturatingSub(0, a);
}

constexpr long long saturatingMul(long long a, long long b) {
    long long product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) == (b < 0) ? kMostInteger : kLeastInteger;
}

}  // namespace engine
