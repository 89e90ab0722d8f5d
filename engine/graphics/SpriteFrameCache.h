#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/SpriteFrame.h"

namespace engine {

// The frames of the sprite sheets read so far, by frame name.
//
// A sheet is a property list: `frames` is a dictionary of frame name -> dictionary whose `frame`
// (or `textureRect`) is the text "{{x,y},{w,h}}" in pixels from the picture's top-left corner;
// `metadata`.`textureFileName` names the sheet's picture relative to the list's folder (without
// it, the list's own name with ".png"). The picture is loaded through the texture cache.
class SpriteFrameCache {
  public:
    static SpriteFrameCache& instance();

    // Adds (or replaces) the sheet's frames; false, with a log line, when the list or its picture
    // cannot be read. Bad frame entries are logged and skipped.
    bool loadSheet(const std::string& plistPath);
    std::optional<SpriteFrame> frame(std::string_view name) const;
    bool hasFrame(std::string_view name) const { return frames_.contains(name); }
    std::size_t frameCount() const { return frames_.size(); }
    void removeAll() { frames_.clear(); }

  private:
    SpriteFrameCache() = default;

    std::map<std::string, SpriteFrame, std::less<>> frames_;
};

// "{{x,y},{w,h}}" as a rectangle; nothing when the text has another shape or a negative size.
std::optional<Rect> parseFrameRect(std::string_view text);

// The names prefix + first .. prefix + last + suffix: numberedNames("effect_fire", 0, 10, ".png").
std::vector<std::string> numberedNames(std::string_view prefix, int first, int last,
                                       std::string_view suffix);

}  // namespace engine
