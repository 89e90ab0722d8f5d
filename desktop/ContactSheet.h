#pragma once

#include <filesystem>
#include <vector>

namespace desktop {

// One picture of many: each PNG shrunk to a sixth of its size, in rows of eight in the given order,
// on a dark ground, written as a PNG. False, with a log line, when there are none, a picture cannot
// be read or the sheet cannot be written.
bool writeContactSheet(const std::vector<std::filesystem::path>& pictures,
                       const std::filesystem::path& sheet);

}  // namespace desktop
