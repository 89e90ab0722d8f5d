/*
 * Turns the program's arguments into either a filled Options or an error text. The loop in
 * parseOptions handles the plain switches first and takes whatever remains as a flag followed by
 * its value. Small parsers convert the numeric values and answer false on malformed text, which
 * becomes the error. Rules that tie several options together wait until the loop is done, so the
 * order of the flags does not matter to them.
 */
#include "desktop/Options.h"

#include <charconv>

namespace {

// The whole text has to be the number. from_chars stops at the first foreign character, so "12x"
// stores 12 and still fails because ptr is not at the end. Empty text, a leading space or plus
// sign, and a value too large for long long fail too.
bool parseInteger(const std::string& text, long long& value) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// "1242x2688" is cut at the first x into 1242 and 2688. In "10x20x30" the second part is "20x30",
// which is no whole number, so it fails. `size` is written only on success.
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

// Unlike a frame size, the coordinates may be zero or negative: "-5,10" is accepted. A space after
// the comma is not.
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
    // The upper bound keeps the value within an int for the cast below.
    if (!parseInteger(text, count) || count <= 0 || count > kMostFrames) return false;
    frames = static_cast<int>(count);
    return true;
}

}  // namespace

std::string usage() {
    return "usage: quorvendale [--headless] [--demo] [--frame-stats] [--data-dir DIR]\n"
           "                  [--assets DIR]\n"
           "                  [--clock EPOCH] [--frame-size WxH] [--script FILE]\n"
           "                  [--screenshot-dir DIR]\n"
           "                  [--frames N] [--tap X,Y] [--save FILE]\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--headless") {
            options.headless = true;
            continue;
        }
        if (flag == "--demo") {
            options.demo = true;
            continue;
        }
        if (flag == "--frame-stats") {
            options.frameStats = true;
            continue;
        }
        // The switches have been dealt with, so this flag must be followed by a value; the check
        // also keeps the next line inside the vector.
        if (i + 1 >= arguments.size()) return {std::nullopt, flag + " needs a value"};
        // Advancing `i` here keeps the loop from reading the value as a flag. It is taken as it
        // stands, even if it starts with dashes.
        const std::string& value = arguments[++i];
        if (flag == "--data-dir") {
            options.dataDir = value;
        } else if (flag == "--assets") {
            options.assetsDir = value;
        } else if (flag == "--clock") {
            if (!parseInteger(value, options.clock)) return {std::nullopt, "bad --clock " + value};
        } else if (flag == "--frame-size") {
            if (!parseFrameSize(value, options.frameSize)) {
                return {std::nullopt, "bad --frame-size " + value};
            }
        } else if (flag == "--script") {
            options.script = value;
        } else if (flag == "--save") {
            options.save = value;
        } else if (flag == "--screenshot-dir") {
            options.screenshotDir = value;
        } else if (flag == "--frames") {
            if (!parseFrameCount(value, options.frames))
                return {std::nullopt, "bad --frames " + value};
        } else if (flag == "--tap") {
            engine::Point point;
            if (!parsePoint(value, point)) return {std::nullopt, "bad --tap " + value};
            options.tap = point;
        } else {
            return {std::nullopt, "unknown option " + flag};
        }
    }
    // A crafted save replaces the save file; the player's own is never the one replaced.
    if (options.save && !options.dataDir) return {std::nullopt, "--save needs --data-dir"};
    // Headless without a script of its own plays the demo.
    if (options.headless && !options.script) options.demo = true;
    // This must follow the line that may switch the demo on: "--headless --data-dir d" without a
    // script becomes a demo and is refused here.
    if (options.demo && (options.dataDir || options.save || options.script)) {
        return {std::nullopt, "--demo plays its own scripts in data folders of its own"};
    }
    return {options, {}};
}
