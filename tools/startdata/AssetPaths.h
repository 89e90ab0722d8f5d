#pragma once

#include <string>
#include <vector>

#include "engine/data/Value.h"

namespace startdata {

// One asset that the starting data names, as its manifest line.
struct NamedAsset {
    std::string path;  // the file (pictures) or the stem (skeletons)
    std::string line;  // "picture <path> <width> <height>" or "skeleton <stem> <w> <h> <anims>"
};

// Every asset the data names, once each, in path order. Throws SourceError for a path that
// would leave the asset root.
std::vector<NamedAsset> namedAssets(const engine::ValueDict& root);

// The text of assets/manifest/startdata.txt.
std::string manifestText(const std::vector<NamedAsset>& assets);

}  // namespace startdata
