#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

// The command line of the game program.
struct Options {
    bool headless = false;
    // Play the demo in data folders of its own: in the window when there is a display, headless
    // without one or with `headless`.
    bool demo = false;
    // With a script or the demo: print the frame count and the times of the game's own work per
    // frame at the end (in the window, also what was uploaded).
    bool frameStats = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    long long clock = 1700000000;
    engine::Size frameSize{1242, 2688};
    std::optional<std::filesystem::path> script;
    // A crafted save file the run starts from a copy of (only with a data folder of its own).
    std::optional<std::filesystem::path> save;
    std::optional<std::filesystem::path> screenshotDir;
    // The window closes after this many frames (0: when the player closes it), with a tap at a
    // design point halfway through if asked: a smoke run.
    int frames = 0;
    std::optional<engine::Point> tap;
};

// The options, or why there are none: an error, or a request for the usage (--help, -h).
struct ParsedOptions {
    std::optional<Options> options;
    std::string error;
    bool help = false;
};

ParsedOptions parseOptions(const std::vector<std::string>& arguments);
// Every option, one a line: its value and what it does.
std::string usage();
