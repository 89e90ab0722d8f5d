/*
 * Turns the command line into an Options value, an error text or a request for help. One function
 * declares the options on a CLI11 parser, bound by reference to an Options object that must
 * outlive the parse; the usage text comes from the same declarations. After parsing, leftover
 * words are refused first, then combinations that do not go together, and the first fault found is
 * the one returned.
 */
#include "desktop/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <functional>

namespace {

// The whole text must be one number: "12" passes, while "12a", "+5", an empty text and a value too
// big for long long are refused. A refusal can still have changed `value`: "12a" leaves 12 in it.
bool parseInteger(const std::string& text, long long& value) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Splits at the first lowercase x, so "10x20x30" fails on its second half, "20x30". The size is
// written only when both sides are positive.
bool parseFrameSize(const std::string& text, engine::Size& size) {
    const auto x = text.find('x');
    long long width = 0;
    long long height = 0;
    if (x == std::string::npos || !parseInteger(text.substr(0, x), width) ||
        !parseInteger(text.substr(x + 1), height) || width <= 0 || height <= 0) {
        return false;
    }
    size = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

// Whole numbers only, but negative ones pass: "100,-5" is a point, "1.5,2" is not.
bool parsePoint(const std::string& text, engine::Point& point) {
    const auto comma = text.find(',');
    long long x = 0;
    long long y = 0;
    if (comma == std::string::npos || !parseInteger(text.substr(0, comma), x) ||
        !parseInteger(text.substr(comma + 1), y)) {
        return false;
    }
    point = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool parseFrameCount(const std::string& text, int& frames) {
    long long count = 0;
    constexpr long long kMostFrames = 1'000'000'000;
    // Checked while still a long long, so the cast below cannot overflow an int. Zero is refused
    // because in Options it means no limit.
    if (!parseInteger(text, count) || count <= 0 || count > kMostFrames) return false;
    frames = static_cast<int>(count);
    return true;
}

// An option whose value is read by `parse`; a value it refuses is named in the error.
void addParsedOption(CLI::App& app, const std::string& name, const std::string& value,
                     const std::string& help, std::function<bool(const std::string&)> parse) {
    // The callback runs during the parse, after this function has returned, so it holds its own
    // copies of the name and the reader.
    app.add_option_function<std::string>(
           name,
           [name, parse = std::move(parse)](const std::string& text) {
               // ValidationError is a ParseError, so parseOptions catches it and returns its text,
               // such as "bad --frames 0".
               if (!parse(text)) throw CLI::ValidationError("bad " + name + " " + text);
           },
           help)
        ->type_name(value);
}

// Wide enough for the longest option and its value, so each option keeps to one line.
constexpr std::size_t kNameColumn = 24;

// Every option, its value and what it does: the parser and the usage both come from here.
void describe(CLI::App& app, Options& options) {
    app.description("Quorvendale, a live streamer's career, day by day.");
    app.set_help_flag("-h,--help", "Print this list of options and exit");
    app.get_formatter()->column_width(kNameColumn);
    // Defaults reach only options added afterwards, so this stands before them. A repeated option
    // then takes its last value: "--frames 5 --frames 9" gives 9 instead of an error.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_flag("--headless", options.headless,
                 "Play without a window: the --script, or else the demo");
    app.add_flag(
        "--demo", options.demo,
        "Play the demo in data folders of its own: in the window with a display, else headless");
    app.add_flag(
        "--frame-stats", options.frameStats,
        "Print at the end the frame count and each frame's own work (in the window, its uploads)");
    app.add_option("--data-dir", options.dataDir,
                   "Keep the save and the game's other files here, not in the player's own folder")
        ->type_name("DIR");
    app.add_option("--assets", options.assetsDir,
                   "Look for the game's pictures, sounds and data here first")
        ->type_name("DIR");
    addParsedOption(
        app, "--clock", "EPOCH",
        "With a script: the game's clock starts at these seconds since 1970 (1700000000)",
        [&options](const std::string& text) { return parseInteger(text, options.clock); });
    addParsedOption(
        app, "--frame-size", "WxH",
        "With a script: its screenshots' frame, and headless the game's, in pixels (1242x2688)",
        [&options](const std::string& text) { return parseFrameSize(text, options.frameSize); });
    app.add_option(
           "--script", options.script,
           "Play this script of taps, waits and checks, then end (in the window with a display)")
        ->type_name("FILE");
    app.add_option("--save", options.save,
                   "Start from a copy of this crafted save file (only with --data-dir)")
        ->type_name("FILE");
    app.add_option("--screenshot-dir", options.screenshotDir,
                   "Write the screenshots here, not into a new folder under /tmp")
        ->type_name("DIR");
    addParsedOption(
        app, "--frames", "N", "Window: close after this many frames (a smoke run)",
        [&options](const std::string& text) { return parseFrameCount(text, options.frames); });
    addParsedOption(app, "--tap", "X,Y",
                    "Window, with --frames: tap this design point halfway through",
                    [&options](const std::string& text) {
                        // Read into a local first, so the optional stays empty unless the whole
                        // point was good.
                        engine::Point point;
                        if (!parsePoint(text, point)) return false;
                        options.tap = point;
                        return true;
                    });
    // Anything else is left over, to be refused by name.
    app.allow_extras();
}

// How the options go together: each rule is one line here.
std::string combinationFault(Options& options) {
    // A crafted save replaces the save file; the player's own is never the one replaced.
    if (options.save && !options.dataDir) return "--save needs --data-dir";
    // Headless without a script of its own plays the demo.
    if (options.headless && !options.script) options.demo = true;
    // Runs after the headless rule has set `demo`, so "--headless --data-dir d" without a script
    // is refused here as well.
    if (options.demo && (options.dataDir || options.save || options.script)) {
        return "--demo plays its own scripts in data folders of its own";
    }
    return {};
}

// Needs at least one leftover word, and names only the first.
std::string leftOverFault(const std::vector<std::string>& leftOver) {
    const std::string& first = leftOver.front();
    if (!first.starts_with("-")) return "unexpected argument " + first;
    // Cuts off an attached value: "--speed=3" is reported as "--speed". Without an equals sign,
    // find gives npos and the whole word stays.
    return "unknown option " + first.substr(0, first.find('='));
}

}  // namespace

std::string usage() {
    // Only gives the declarations something to bind to; nothing is parsed into it.
    Options ignored;
    CLI::App app("", "quorvendale");
    describe(app, ignored);
    return app.help();
}

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    CLI::App app("", "quorvendale");
    describe(app, options);
    try {
        // CLI11 takes the arguments last first.
        app.parse(std::vector<std::string>(arguments.rbegin(), arguments.rend()));
    } catch (const CLI::CallForHelp&) {
        // CallForHelp also derives from ParseError, so its handler has to come first, or asking
        // for help would be returned as an error.
        return {std::nullopt, {}, true};
    } catch (const CLI::ParseError& error) {
        return {std::nullopt, error.what()};
    }
    if (!app.remaining().empty()) return {std::nullopt, leftOverFault(app.remaining())};
    // This call may also switch `demo` on, so it has to come before the options are returned.
    if (std::string fault = combinationFault(options); !fault.empty()) {
        return {std::nullopt, fault};
    }
    return {options, {}};
}
