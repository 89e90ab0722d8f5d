/*
 * Walks the starting data as a tree and turns texts under known keys into manifest lines. The walk
 * carries the key of the nearest enclosing list, because the same key can mean different sizes in
 * different lists, and a readable location for error messages. Key and list select a rule from a
 * fixed table; the rule supplies the kind, size and path affixes. Lines gather in a map by path,
 * which removes repeats, exposes conflicting uses and gives the output its order.
 */
#include "tools/startdata/AssetPaths.h"

#include <array>
#include <map>
#include <string_view>

#include "tools/standins/Manifest.h"
#include "tools/startdata/SourceFile.h"

namespace startdata {
namespace {

// The key and list select the rule; the other fields shape the line. The views point at string
// literals, so they stay valid for the whole run.
struct AssetRule {
    std::string_view key;
    std::string_view list;  // the list the record sits in; empty for any
    std::string_view kind;  // "picture" or "skeleton"
    std::string_view prefix;
    std::string_view suffix;
    int width;
    int height;
    std::string_view animations;  // skeletons only
};

// The data keys that name assets, with the size the screens show them at: portraits in their
// 200-point frames, icons in the 8- and 9-cell grids (cells about 270 x 250), agents in the
// agency's 240-point frames, desk equipment side by side on the room's 450-point table, fan avatars
// in the 80-point comment rows, event pictures above the event text.
constexpr std::array kAssetRules = {
    AssetRule{"person_icon", "", "picture", "", "", 168, 168, ""},
    AssetRule{"clothes_icon", "", "picture", "", "", 200, 200, ""},
    AssetRule{"clothes_action", "", "skeleton", "", "", 400, 800, "stand,walk"},
    AssetRule{"equip_icon", "", "picture", "", "", 200, 200, ""},
    AssetRule{"equip_img", "keyboardList", "picture", "", "", 200, 60, ""},
    AssetRule{"equip_img", "cameraList", "picture", "", "", 100, 240, ""},
    AssetRule{"equip_img", "mikeList", "picture", "", "", 70, 140, ""},
    AssetRule{"equip_img", "computerList", "picture", "", "", 220, 180, ""},
    AssetRule{"icon", "agentList", "picture", "", "", 240, 240, ""},
    AssetRule{"img", "agentList", "skeleton", "agent/", "", 200, 400, "newAnimation"},
    AssetRule{"casterImg", "", "picture", "", "", 240, 240, ""},
    AssetRule{"fansPic", "", "picture", "", ".png", 70, 70, ""},
    AssetRule{"pic", "randEvent", "picture", "", "", 574, 400, ""},
};

// Returns the first match, so a rule with an empty list would hide later rules for the same key.
// Null means the text names no asset: an "icon" outside agentList is ignored.
const AssetRule* ruleFor(std::string_view key, std::string_view list) {
    for (const auto& rule : kAssetRules) {
        if (rule.key == key && (rule.list.empty() || rule.list == list)) return &rule;
    }
    return nullptr;
}

// An "img" text "a" in agentList becomes "skeleton agent/a 200 400 newAnimation". Several
// animations stay one field because the table joins them with commas.
std::string lineFor(const AssetRule& rule, const std::string& path) {
    std::string line = std::string(rule.kind) + " " + path + " " + std::to_string(rule.width) +
                       " " + std::to_string(rule.height);
    if (!rule.animations.empty()) line += " " + std::string(rule.animations);
    return line;
}

class Collector {
  public:
    // Only dictionary entries reach visit, so a bare text inside a list has no key and is skipped,
    // as are numbers.
    void walk(const engine::Value& value, std::string_view list, const std::string& where) {
        if (const auto* dict = value.dict()) {
            for (const auto& [key, inner] : *dict) visit(key, inner, list, where + "." + key);
        } else if (const auto* items = value.list()) {
            for (std::size_t i = 0; i < items->size(); ++i) {
                walk((*items)[i], list, where + "[" + std::to_string(i) + "]");
            }
        }
    }

    std::vector<NamedAsset> assets() const {
        std::vector<NamedAsset> all;
        for (const auto& [path, line] : lines_) all.push_back({path, line});
        return all;
    }

  private:
    void visit(const std::string& key, const engine::Value& value, std::string_view list,
               const std::string& where) {
        if (value.kind() == engine::Value::Kind::Text) {
            if (const AssetRule* rule = ruleFor(key, list)) add(*rule, value.asString(), where);
            return;
        }
        // A list value makes its own key the new context; a dictionary keeps the outer one. For a
        // camera's image, the list is "cameraList" and the location reads like
        // CasterPlist.cameraList[0].equip_img.
        walk(value, value.list() != nullptr ? std::string_view(key) : list, where);
    }

    void add(const AssetRule& rule, const std::string& text, const std::string& where) {
        std::string path = std::string(rule.prefix) + text + std::string(rule.suffix);
        // Checked after the affixes are joined, since the whole path is what ends up in the
        // manifest.
        if (!standins::isSafeAssetPath(path)) {
            throw SourceError(Where(where), "names '" + path + "', not a path inside the assets");
        }
        auto line = lineFor(rule, path);
        auto [seen, added] = lines_.emplace(path, line);
        // The same path may recur if its line is identical: an agent "icon" and a "casterImg" are
        // both 240 x 240. A "person_icon" and a "clothes_icon" sharing a path differ, 168 against
        // 200, and are refused.
        if (!added && seen->second != line) {
            throw SourceError(Where(where), "names '" + path + "' for two uses of other sizes");
        }
    }

    std::map<std::string, std::string> lines_;
};

}  // namespace

std::vector<NamedAsset> namedAssets(const engine::ValueDict& root) {
    // The list context starts empty, so rules tied to a list cannot match until the walk enters
    // one.
    Collector collector;
    collector.walk(engine::Value(root), "", "CasterPlist");
    return collector.assets();
}

// Keeps the order it is given; from namedAssets that is path order, so unchanged data gives
// identical text.
std::string manifestText(const std::vector<NamedAsset>& assets) {
    std::string text =
        "# Assets named by the starting data (assets/data). Made by the qv_startdata_manifest\n"
        "# target from the data: change the data and rebuild that target, not this file.\n";
    for (const auto& asset : assets) text += asset.line + "\n";
    return text;
}

}  // namespace startdata
