/*
 * Turns sprite-sheet property lists into a map from frame name to texture and rectangle. A sheet
 * is read and parsed, its picture is found through the list's metadata and loaded, and then the
 * frame entries are stored one by one. The frames of a sheet share one texture by shared pointer,
 * so stored frames keep their picture alive even after the texture cache lets it go. Lookups
 * depend on the sheet having been loaded before.
 */
#include "engine/graphics/SpriteFrameCache.h"

#include <charconv>
#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/graphics/TextureCache.h"

namespace engine {

namespace {

constexpr int kRectNumbers = 4;

// Reads the next number of a "{{x,y},{w,h}}" text, skipping the braces and commas before it.
bool readNumber(std::string_view& text, float& number) {
    // For "{{2,4},{30,40}}" the first call skips "{{" and reads 2, the next skips "," and reads 4,
    // and the third skips "},{" before 30. The text shrinks past what was read, so calls must
    // follow one another on the same view.
    const auto start = text.find_first_not_of("{}, ");
    if (start == std::string_view::npos) return false;
    text.remove_prefix(start);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{}) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// A list "ui/menu.plist" naming "../art/menu.png" gives "art/menu.png": the folder is joined and
// the ".." folded away, so the texture cache sees one spelling of the path. With no name the
// result is "ui/menu.png".
std::string pictureOfSheet(const std::string& plistPath, const Value& metadata) {
    const std::filesystem::path list(plistPath);
    const std::string& named = metadata["textureFileName"].text();
    if (named.empty()) return std::filesystem::path(list).replace_extension(".png").string();
    return (list.parent_path() / named).lexically_normal().string();
}

const Value& rectTextOf(const Value& entry) {
    const Value& frame = entry["frame"];
    return frame.isText() ? frame : entry["textureRect"];
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

std::optional<Rect> parseFrameRect(std::string_view text) {
    float numbers[kRectNumbers] = {};
    for (float& number : numbers) {
        if (!readNumber(text, number)) return std::nullopt;
    }
    // After four numbers only closing braces and spaces may remain; a fifth number rejects the
    // text.
    if (text.find_first_not_of("} ") != std::string_view::npos) return std::nullopt;
    if (numbers[2] < 0 || numbers[3] < 0) return std::nullopt;
    return Rect{{numbers[0], numbers[1]}, {numbers[2], numbers[3]}};
}

bool SpriteFrameCache::loadSheet(const std::string& plistPath) {
    const auto bytes = FileUtils::instance().readAsset(plistPath);
    if (!bytes) return false;
    std::string error;
    const auto root = plist::parse(*bytes, &error);
    if (!root) {
        log("sprite sheet %s: %s", plistPath.c_str(), error.c_str());
        return false;
    }
    const Value sheet(*root);
    const std::string picture = pictureOfSheet(plistPath, sheet["metadata"]);
    auto texture = TextureCache::instance().load(picture);
    if (!texture) {
        log("sprite sheet %s: no picture %s", plistPath.c_str(), picture.c_str());
        return false;
    }
    // The failures above and here return before the map is touched, so frames from earlier sheets
    // stay as they were.
    const ValueDict* frames = sheet["frames"].dict();
    if (frames == nullptr) {
        log("sprite sheet %s: no frames", plistPath.c_str());
        return false;
    }
    for (const auto& [name, entry] : *frames) {
        const auto rect = parseFrameRect(rectTextOf(entry).text());
        if (!rect) {
            log("sprite sheet %s: bad rectangle of frame %s", plistPath.c_str(), name.c_str());
            continue;
        }
        frames_[name] = {texture, *rect};
    }
    return true;
}

std::optional<SpriteFrame> SpriteFrameCache::frame(std::string_view name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) return std::nullopt;
    // Gives a copy that holds the texture itself, so it outlives a later removeAll.
    return it->second;
}

std::vector<std::string> numberedNames(std::string_view prefix, int first, int last,
                                       std::string_view suffix) {
    std::vector<std::string> names;
    for (int number = first; number <= last; ++number) {
        names.push_back(std::string(prefix) + std::to_string(number) + std::string(suffix));
    }
    return names;
}

}  // namespace engine
