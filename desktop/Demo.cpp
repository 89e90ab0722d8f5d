/*
 * Turns a folder into an ordered list of script legs, pairing each script with a save that differs
 * only in extension. Errors go into a code instead of being thrown, so an unreadable folder yields
 * an empty list.
 */
#include "desktop/Demo.h"

#include <algorithm>

namespace {

constexpr const char* kScriptExtension = ".qvs";
constexpr const char* kSaveExtension = ".plist";

}  // namespace

std::vector<DemoLeg> demoLegs(const std::filesystem::path& folder) {
    std::vector<DemoLeg> legs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& script = entry.path();
        if (!entry.is_regular_file(error) || script.extension() != kScriptExtension) continue;
        DemoLeg leg{script.stem().string(), script, std::nullopt};
        std::filesystem::path save = script;
        save.replace_extension(kSaveExtension);
        if (std::filesystem::is_regular_file(save, error)) leg.save = save;
        legs.push_back(std::move(leg));
    }
    // Directory order is unspecified. Names compare as text, so "10-x" comes before "2-x".
    std::sort(legs.begin(), legs.end(),
              [](const DemoLeg& a, const DemoLeg& b) { return a.name < b.name; });
    return legs;
}
