#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

// The command line of the game program.
struct Options {
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    long long clock = 1700000000;
    engine::Size frameSize{1242, 2688};
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshotDir;
};

struct ParsedOptions {
    std::optional<Options> options;
    std::string error;
};

ParsedOptions parseOptions(const std::vector<std::string>& arguments);
std::string usage();
