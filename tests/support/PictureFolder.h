#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// A temporary asset root for one test: small PNGs written on request, removed afterwards. The
// texture cache is emptied on both ends so no picture leaks between tests.
class PictureFolder {
  public:
    PictureFolder();
    ~PictureFolder();
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // A picture of one colour (straight alpha, as in a file).
    void writePicture(const std::string& path, int width, int height, Colour colour);
    void writeText(const std::string& path, const std::string& text);

  private:
    std::filesystem::path root_;
    std::vector<std::filesystem::path> previousRoots_;
};

}  // namespace engine
