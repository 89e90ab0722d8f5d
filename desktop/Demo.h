#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One part of the demo: a headless-player script, started from a fresh install or from a copy of
// the crafted save of the same name beside it (`2-career.qvs` and `2-career.plist`).
struct DemoLeg {
    std::string name;
    std::filesystem::path script;
    std::optional<std::filesystem::path> save;
};

// The demo's legs: the folder's scripts in the order of their names; none when it has none or
// cannot be read.
std::vector<DemoLeg> demoLegs(const std::filesystem::path& folder);
