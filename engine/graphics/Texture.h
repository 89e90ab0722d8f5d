#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// A decoded picture in memory: RGBA, 8 bits per channel, premultiplied alpha, rows from the top.
// One pixel is one design point. Immutable once made, so it may be shared by many sprites and
// hosts; `id` is unique per texture, for hosts that keep their own copies (e.g. on the graphics
// card).
class Texture {
  public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string path = {});

    static std::shared_ptr<Texture> fromPixels(int width, int height,
                                               std::vector<std::uint8_t> rgba,
                                               std::string path = {});

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }
    Colour pixelAt(int x, int y) const;
    const std::string& path() const { return path_; }
    std::uint64_t id() const { return id_; }

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
    std::string path_;
    std::uint64_t id_;
};

}  // namespace engine
