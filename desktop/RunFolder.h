#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace desktop {

// A new, empty folder of this run's own in the system's temporary folder, named `prefix` and six
// random characters; none (and a log line) when it cannot be made.
std::optional<std::filesystem::path> makeRunFolder(const std::string& prefix);

}  // namespace desktop
