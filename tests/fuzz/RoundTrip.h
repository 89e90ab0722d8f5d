#pragma once

#include <string>
#include <string_view>

namespace fuzz {

// Reads `input` as a property list and, when it reads, writes it, reads that again and writes it
// again. Empty when the second write equals the first (or the input does not read at all), else
// what went wrong.
std::string roundTripFault(std::string_view input);

}  // namespace fuzz
