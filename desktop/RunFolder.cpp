/*
 * Makes a uniquely named folder under the system's temporary one with mkdtemp, and turns either
 * failure into a log line and an empty result.
 */
#include "desktop/RunFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"

namespace desktop {

std::optional<std::filesystem::path> makeRunFolder(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        engine::log("no temporary folder: %s", error.message().c_str());
        return std::nullopt;
    }
    const std::string pattern = (temporary / (prefix + "XXXXXX")).string();
    // mkdtemp writes its choice over the six X's in place, so it needs a writable copy that ends
    // in a null character.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        engine::log("cannot make a folder %s: %s", pattern.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    return std::filesystem::path(name.data());
}

}  // namespace desktop
