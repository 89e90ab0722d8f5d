#pragma once

#include <cmath>
#include <concepts>
#include <limits>

// The integer part of a decimal from outside (a save file may hold any number, and products of
// its numbers may pass every range): cut toward zero, NaN read as 0, and anything past the ends of
// the integer's range stopped there, where a plain cast is undefined.
namespace engine {

template <std::integral Integer = long long>
Integer saturatingCast(double number) {
    if (std::isnan(number)) return 0;
    constexpr Integer lowest = std::numeric_limits<Integer>::lowest();
    constexpr Integer highest = std::numeric_limits<Integer>::max();
    // Each end as a double is the end itself or the power of two just past it, so a number
    // strictly between them casts defined.
    if (number <= static_cast<double>(lowest)) return lowest;
    if (number >= static_cast<double>(highest)) return highest;
    return static_cast<Integer>(number);
}

}  // namespace engine
