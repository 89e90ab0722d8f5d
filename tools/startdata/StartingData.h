#pragma once

#include <filesystem>

#include "engine/data/Value.h"

namespace startdata {

// Reads every source of `dataDir` (assets/data) and assembles the root dictionary of the
// starting data. Throws SourceError naming the file and the key of the first fault.
engine::ValueDict assembleStartingData(const std::filesystem::path& dataDir);

}  // namespace startdata
