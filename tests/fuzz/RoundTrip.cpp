/*
 * Compares the two written texts, not the parsed trees, so a fault is reported as the first byte
 * where they part.
 */
#include "tests/fuzz/RoundTrip.h"

#include <algorithm>

#include "engine/data/PropertyList.h"

namespace fuzz {

std::string roundTripFault(std::string_view input) {
    const auto first = engine::plist::parse(input);
    if (!first) return {};
    const std::string written = engine::plist::serialize(*first);
    std::string error;
    const auto second = engine::plist::parse(written, &error);
    if (!second) return "the written document does not read back: " + error;
    const std::string rewritten = engine::plist::serialize(*second);
    if (rewritten == written) return {};
    // Giving both ends stops the search at the shorter text. If one text merely continues the
    // other, `at` is the shorter length, which `substr` still accepts.
    const auto differ =
        std::mismatch(written.begin(), written.end(), rewritten.begin(), rewritten.end());
    const auto at = static_cast<std::size_t>(differ.first - written.begin());
    return "the second write differs from the first at byte " + std::to_string(at) + ": '" +
           written.substr(at, 40) + "' became '" + rewritten.substr(at, 40) + "'";
}

}  // namespace fuzz
