#include "engine/graphics/Texture.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string path)
    : width_(width),
      height_(height),
      rgba_(std::move(rgba)),
      path_(std::move(path)),
      id_(nextTextureId++) {
    rgba_.resize(static_cast<std::size_t>(width_ > 0 ? width_ : 0) * (height_ > 0 ? height_ : 0) *
                 4);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                             std::string path) {
    return std::make_shared<Texture>(width, height, std::move(rgba), std::move(path));
}

Colour Texture::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

}  // namespace engine
