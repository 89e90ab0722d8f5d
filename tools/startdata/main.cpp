// Assembles the starting data from the readable sources of assets/data.
//
//   qv_startdata <data-folder> <output.plist>               the property list of the asset root
//   qv_startdata --manifest <data-folder> <manifest.txt>    the list of assets the data names
//
// A fault in a source stops the build with the file and the key that hold it.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/data/PropertyList.h"
#include "tools/startdata/AssetPaths.h"
#include "tools/startdata/SourceFile.h"
#include "tools/startdata/StartingData.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kManifestOption = "--manifest";

int fail(const std::string& message) {
    std::fprintf(stderr, "qv_startdata: %s\n", message.c_str());
    return 1;
}

int writeStartingData(const fs::path& dataDir, const fs::path& output) {
    auto root = startdata::assembleStartingData(dataDir);
    startdata::namedAssets(root);  // every path the data names must stay inside the assets
    std::error_code error;
    fs::create_directories(output.parent_path(), error);
    if (!engine::plist::writeFile(root, output)) return fail("cannot write " + output.string());
    return 0;
}

int writeManifest(const fs::path& dataDir, const fs::path& output) {
    auto text =
        startdata::manifestText(startdata::namedAssets(startdata::assembleStartingData(dataDir)));
    std::ofstream out(output, std::ios::trunc);
    out << text;
    if (!out) return fail("cannot write " + output.string());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 4 && argv[1] == kManifestOption) return writeManifest(argv[2], argv[3]);
        if (argc == 3) return writeStartingData(argv[1], argv[2]);
        return fail("usage: qv_startdata [--manifest] <data-folder> <output>");
    } catch (const startdata::SourceError& error) {
        return fail(error.what());
    }
}
