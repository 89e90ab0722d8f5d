#pragma once

#include <filesystem>
#include <string>

#include "tools/standins/Manifest.h"
#include "tools/standins/Painter.h"

namespace standins {

// Writes the stand-in files of one manifest entry into the asset root.
class StandInWriter {
  public:
    StandInWriter(std::filesystem::path assetRoot, std::filesystem::path fontFolder,
                  Painter& painter)
        : assetRoot_(std::move(assetRoot)), fontFolder_(std::move(fontFolder)), painter_(painter) {}

    // Returns an empty text on success, else what went wrong.
    std::string write(const ManifestEntry& entry);

  private:
    std::string writePicture(const ManifestEntry& entry);
    std::string writeSkeleton(const ManifestEntry& entry);
    std::string writeSheet(const ManifestEntry& entry);
    std::string writeSound(const ManifestEntry& entry);
    std::string writeFont(const ManifestEntry& entry);

    std::string saveCard(const std::string& path, int width, int height, const std::string& name,
                         PictureLook look = PictureLook::Labelled);
    std::string saveText(const std::string& path, const std::string& text);
    std::filesystem::path prepare(const std::string& path, std::string& error);

    std::filesystem::path assetRoot_;
    std::filesystem::path fontFolder_;
    Painter& painter_;
};

}  // namespace standins
