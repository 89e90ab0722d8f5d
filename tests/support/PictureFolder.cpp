/*
 * Gives a test its own asset root for as long as the object lives, and fills it with pictures and
 * text files on request. The constructor remembers the earlier roots and the destructor puts them
 * back, so overlapping folders must end in the reverse order of their making. Both ends wait for
 * running loads before emptying the shared texture cache.
 */
#include "tests/support/PictureFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/graphics/ImageFile.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureCache.h"

namespace engine {

namespace {
std::filesystem::path uniqueFolder() {
    // The process id keeps parallel test processes apart, and the serial number keeps several
    // folders of one test apart.
    static int serial = 0;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name()
                                       : std::string("pictures");
    for (char& c : name) {
        // Parameterised tests have slashes in their names, which would turn one folder into nested
        // ones: "A/B.C/0" becomes "A_B.C_0".
        if (c == '/') c = '_';
    }
    return std::filesystem::temp_directory_path() / ("qv-pictures-" + std::to_string(::getpid()) +
                                                     "-" + std::to_string(serial++) + "-" + name);
}
}  // namespace

PictureFolder::PictureFolder()
    : root_(uniqueFolder()), previousRoots_(FileUtils::instance().assetRoots()) {
    std::filesystem::create_directories(root_);
    FileUtils::instance().setAssetRoots({root_});
    TextureCache::instance().waitForPendingLoads();
    TextureCache::instance().releaseAll();
}

PictureFolder::~PictureFolder() {
    TextureCache::instance().waitForPendingLoads();
    TextureCache::instance().releaseAll();
    FileUtils::instance().setAssetRoots(previousRoots_);
    // The overload with an error code does not throw when removal fails, as an exception leaving a
    // destructor would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void PictureFolder::writePicture(const std::string& path, int width, int height, Colour colour) {
    // Premultiplied in memory; the file gets the straight colour back.
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int i = 0; i < width * height; ++i) {
        // Whole-number division drops the remainder: a channel of 200 at alpha 128 is stored as
        // 100. At alpha 255 each channel keeps its exact value.
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(colour.r * colour.a / 255),
                                 static_cast<std::uint8_t>(colour.g * colour.a / 255),
                                 static_cast<std::uint8_t>(colour.b * colour.a / 255), colour.a});
    }
    Texture texture(width, height, std::move(rgba));
    const auto file = root_ / path;
    // Lets `path` name subfolders that do not exist yet.
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    ASSERT_TRUE(savePictureFile(texture, file, &error)) << error;
}

void PictureFolder::writeText(const std::string& path, const std::string& text) {
    const auto file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read straight away.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace engine
