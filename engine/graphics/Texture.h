#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// A decoded picture in memory: RGBA, 8 bits per channel, premultiplied alpha, rows from the top.
// One pixel is one design point. Immutable once made, so it may be shared by many sprites and
// hosts; `id` is unique per texture, for hosts that keep their own copies (e.g. on the graphics
// card).
//
// A texture may also be made from a picture file whose size alone is known: its pixels are decoded
// when first asked for, and may be let go again (`releaseDecodedPixels`) since the file can give
// them once more. The headless player makes its textures so. Big pixel buffers are freed on a
// thread of their own, so letting a scene's pictures go costs its frame nothing.
class Texture {
  public:
    // Told the id of each texture as it ends, on the thread that lets it go, so a host's copy of
    // it (the window's, on the graphics card) can end with it.
    class EndListener {
      public:
        virtual ~EndListener() = default;
        virtual void textureEnded(std::uint64_t id) = 0;
    };
    static void addEndListener(EndListener* listener);
    static void removeEndListener(EndListener* listener);

    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string path = {});
    Texture(int width, int height, std::filesystem::path file, std::string path);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&&) = default;
    Texture& operator=(Texture&&) = default;

    static std::shared_ptr<Texture> fromPixels(int width, int height,
                                               std::vector<std::uint8_t> rgba,
                                               std::string path = {});
    static std::shared_ptr<Texture> decodedWhenDrawn(int width, int height,
                                                     std::filesystem::path file, std::string path);

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Main thread only for a texture decoded when drawn.
    const std::vector<std::uint8_t>& pixels() const;
    Colour pixelAt(int x, int y) const;
    const std::string& path() const { return path_; }
    std::uint64_t id() const { return id_.value; }

    bool isDecodedWhenDrawn() const { return !file_.empty(); }
    // For a texture decoded when drawn: frees its pixels until they are asked for again.
    void releaseDecodedPixels() const;
    // For a texture decoded when drawn: its pixels, handed over; it decodes them again when next
    // asked. Any other texture gives a copy.
    std::vector<std::uint8_t> takeDecodedPixels() const;
    // The pixels of a texture no one else holds any more, handed over instead of freed, leaving it
    // empty (a render target draws its next picture into them).
    std::vector<std::uint8_t> takePixels() &&;

  private:
    // A moved-from texture keeps no id, so its end tells no one; one moved over has ended.
    struct Id {
        std::uint64_t value;
        explicit Id(std::uint64_t id) : value(id) {}
        Id(Id&& other) noexcept : value(std::exchange(other.value, 0)) {}
        Id& operator=(Id&& other) noexcept;
        ~Id();
    };

    void decodeFile() const;

    int width_;
    int height_;
    mutable std::vector<std::uint8_t> rgba_;
    mutable bool decoded_ = true;
    std::filesystem::path file_;
    std::string path_;
    Id id_;
};

}  // namespace engine
