/*
 * Reads a skeleton's JSON for its size and its animations' durations, and its atlas for the page
 * picture, then keeps time for the animation being played. The picture drawn is the whole page,
 * whatever the animation time, so playing only moves the clock and reports ends to the listener.
 * create() stores both paths and the scale before init() reads the files with them. setAnimation()
 * resets the playing state and sees that a frame timer runs, which calls advance().
 */
#include "engine/graphics/SkeletonNode.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/graphics/PictureDraw.h"
#include "engine/graphics/TextureCache.h"

namespace engine {

namespace {

constexpr Point kCentre{0.5f, 0.5f};
constexpr const char* kClockKey = "skeleton-clock";
constexpr int kPlayedTrack = 0;
constexpr std::string_view kSizePrefix = "size:";

// Null, which the callers pass for a missing key, counts as 0, as do text and negative numbers, so
// no size or duration is below 0.
float nonNegativeNumber(const nlohmann::ordered_json& value) {
    if (!value.is_number()) return 0.0f;
    return std::max(0.0f, value.get<float>());
}

// The carriage return is in the set because std::getline leaves it at the end of a line that ends
// in CR LF.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// "size: W,H"; nothing for another shape.
std::optional<Size> parseAtlasSize(std::string_view line) {
    line = trimmed(line);
    if (!line.starts_with(kSizePrefix)) return std::nullopt;
    line = trimmed(line.substr(kSizePrefix.size()));
    const auto comma = line.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto width = trimmed(line.substr(0, comma));
    const auto height = trimmed(line.substr(comma + 1));
    int w = 0, h = 0;
    // from_chars skips no leading blanks, which is why both parts are trimmed first, but it does
    // accept a minus sign, hence the checks below. "size: 512, 256" gives 512 x 256.
    if (std::from_chars(width.data(), width.data() + width.size(), w).ec != std::errc{} ||
        std::from_chars(height.data(), height.data() + height.size(), h).ec != std::errc{} ||
        w < 0 || h < 0) {
        return std::nullopt;
    }
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

std::shared_ptr<SkeletonNode> SkeletonNode::create(const std::string& jsonPath,
                                                   const std::string& atlasPath, float scale) {
    auto node = std::make_shared<SkeletonNode>();
    node->jsonPath_ = jsonPath;
    node->atlasPath_ = atlasPath;
    // Zero, a negative number and NaN all fail the comparison and load at scale 1.
    node->loadScale_ = scale > 0 ? scale : 1.0f;
    if (!node->init()) return nullptr;
    return node;
}

bool SkeletonNode::init() {
    setPivot(kCentre);
    // The order matters: readAtlas() may fill in a size the skeleton lacks, so the node's size is
    // set after both. A 200 x 100 skeleton at scale 0.5 makes a 100 x 50 node. A failed read still
    // returns true, so create() gives an empty node and not null.
    if (readSkeleton()) readAtlas();
    setSize({skeletonSize_.width * loadScale_, skeletonSize_.height * loadScale_});
    return true;
}

bool SkeletonNode::readSkeleton() {
    const auto text = FileUtils::instance().readAsset(jsonPath_);
    if (!text) return false;
    // With exceptions turned off a syntax error gives a discarded value, tested below. The ordered
    // type keeps the keys as the file has them, which animationNames() promises.
    const auto root = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log("skeleton %s: not a skeleton file", jsonPath_.c_str());
        return false;
    }
    const auto skeleton = root.value("skeleton", nlohmann::ordered_json::object());
    if (skeleton.is_object()) {
        skeletonSize_ = {nonNegativeNumber(skeleton.value("width", nlohmann::ordered_json())),
                         nonNegativeNumber(skeleton.value("height", nlohmann::ordered_json()))};
    }
    const auto animations = root.value("animations", nlohmann::ordered_json::object());
    // Still a success, so that the atlas is read and the picture shown without animations.
    if (!animations.is_object()) return true;
    for (const auto& [name, animation] : animations.items()) {
        const float duration =
            animation.is_object()
                ? nonNegativeNumber(animation.value("duration", nlohmann::ordered_json()))
                : 0.0f;
        // An entry without a usable duration is kept with 0 seconds, so it can still be found and
        // played.
        animations_.push_back({name, duration});
    }
    return true;
}

void SkeletonNode::readAtlas() {
    const auto text = FileUtils::instance().readAsset(atlasPath_);
    if (!text) return;
    std::istringstream lines(*text);
    std::string pageName;
    std::optional<Size> atlasSize;
    for (std::string line; std::getline(lines, line);) {
        // Blank lines leave the name empty, so the first line with text names the page. The lines
        // after it are tried until one parses as a size.
        if (pageName.empty()) {
            pageName = std::string(trimmed(line));
        } else if (!atlasSize) {
            atlasSize = parseAtlasSize(line);
        }
    }
    if (pageName.empty()) {
        log("skeleton atlas %s: no page picture", atlasPath_.c_str());
        return;
    }
    // The path is normalised as text, without looking at the disk: "../hero.png" in
    // "spine/hero.atlas" becomes "hero.png".
    const auto pagePath =
        (std::filesystem::path(atlasPath_).parent_path() / pageName).lexically_normal().string();
    page_ = TextureCache::instance().load(pagePath);
    // The skeleton's size counts only when both sides are above 0; otherwise the atlas's size
    // replaces it whole, and the picture's size serves when the atlas states none.
    const bool sizeKnown = skeletonSize_.width > 0 && skeletonSize_.height > 0;
    if (!sizeKnown && atlasSize) skeletonSize_ = *atlasSize;
    if (!sizeKnown && !atlasSize && page_) skeletonSize_ = page_->size();
}

const SkeletonNode::Animation* SkeletonNode::findAnimation(std::string_view name) const {
    auto it = std::find_if(animations_.begin(), animations_.end(),
                           [name](const Animation& a) { return a.name == name; });
    // Points into animations_, which grows only in readSkeleton().
    return it == animations_.end() ? nullptr : &*it;
}

bool SkeletonNode::hasAnimation(std::string_view name) const {
    return findAnimation(name) != nullptr;
}

std::vector<std::string> SkeletonNode::animationNames() const {
    std::vector<std::string> names;
    for (const auto& animation : animations_) names.push_back(animation.name);
    return names;
}

bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    if (track != kPlayedTrack) {
        log("skeleton %s: only track 0 plays, not %d", jsonPath_.c_str(), track);
        return false;
    }
    const Animation* animation = findAnimation(name);
    if (animation == nullptr) {
        log("skeleton %s: no animation %s", jsonPath_.c_str(), name.c_str());
        return false;
    }
    // Both refusals return before this point, so they leave the running animation untouched.
    current_ = animation->name;
    duration_ = animation->duration;
    time_ = 0.0f;
    loop_ = loop;
    complete_ = false;
    // Counts restarts of the same name too, so advance() can tell that a listener began something
    // new.
    ++changes_;
    keepClockRunning();
    return true;
}

// A timer of exactly one frame interval: the callback gets the frame's seconds, once per frame.
void SkeletonNode::keepClockRunning() {
    // One timer serves every animation; a second would move the time twice per frame.
    if (hasTimer(kClockKey)) return;
    every(Director::instance().frameInterval(), kClockKey,
          [this](float seconds) { advance(seconds); });
}

void SkeletonNode::advance(float seconds) {
    if (current_.empty() || complete_) return;
    time_ += seconds;
    const unsigned playing = changes_;
    if (!loop_) {
        if (time_ < duration_) return;
        // The state is final before the listener runs, so a listener that calls setAnimation() is
        // not overwritten afterwards. A single run of 0 seconds completes on the first advance.
        time_ = duration_;
        complete_ = true;
        if (onComplete_) onComplete_(current_);
        return;
    }
    // A loop of no length never ends a loop.
    if (duration_ <= 0.0f) return;
    // A long frame can end several loops: at 1.2 seconds with a duration of 0.5 the listener is
    // called twice and 0.2 remains. When the listener starts another animation the count differs
    // and the loop stops, so the old remainder is not taken for the new one.
    while (time_ >= duration_ && changes_ == playing) {
        time_ -= duration_;
        if (onComplete_) onComplete_(current_);
    }
}

void SkeletonNode::draw(Canvas& canvas, const Transform& nodeToWorld) {
    if (!page_) return;
    drawPictureOfNode(canvas, *this, nodeToWorld, *page_, {{0, 0}, size()}, {{0, 0}, page_->size()},
                      blend::kNormal);
}

}  // namespace engine
