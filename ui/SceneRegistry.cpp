/*
 * Keeps one process-wide table of scenes and answers lookups by id or name from it. install()
 * fills the table, make() finds a row and calls its factory, and resetAllStatics() walks the same
 * rows. Before install() the table is empty, so lookups return null.
 */
#include "ui/SceneRegistry.h"

#include "engine/base/Log.h"
#include "engine/core/Scene.h"

namespace scene_registry {

namespace {

struct Table {
    std::vector<SceneEntry> entries;
    std::vector<std::function<void()>> otherResets;
};

Table& table() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static Table installed;
    return installed;
}

}  // namespace

void install(std::vector<SceneEntry> entries, std::vector<std::function<void()>> otherResets) {
    // Overwrites both lists, so pointers from find() and references to rows must not be kept
    // across an install.
    table() = {std::move(entries), std::move(otherResets)};
}

const std::vector<SceneEntry>& entries() {
    return table().entries;
}

const SceneEntry* find(SceneId id) {
    // Linear search: with duplicate ids the first row wins.
    for (const SceneEntry& entry : entries()) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

const SceneEntry* find(std::string_view name) {
    for (const SceneEntry& entry : entries()) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

std::shared_ptr<engine::Scene> make(SceneId id) {
    const SceneEntry* entry = find(id);
    if (entry == nullptr || !entry->create) {
        engine::log("scene %d is not registered", static_cast<int>(id));
        return nullptr;
    }
    return entry->create();
}

void resetAllStatics() {
    for (const SceneEntry& entry : entries()) {
        // A row may leave its reset empty, but entries of `otherResets` are called unchecked and
        // must be callable.
        if (entry.resetStatics) entry.resetStatics();
    }
    for (const auto& reset : table().otherResets) reset();
}

// A scene that only wraps a layer (the splash) goes by its layer's name.
std::string nameOf(const engine::Scene& scene) {
    if (scene.typeName() == "Scene" && !scene.children().empty()) {
        return scene.children().front()->typeName();
    }
    return scene.typeName();
}

}  // namespace scene_registry
