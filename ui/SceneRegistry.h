#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/SceneId.h"

namespace engine {
class Scene;
}

// Every scene of the game under its id: its class name, how to make it and how to reset the
// class-wide statics it keeps for the whole process. The game's table (app/SceneTable.cpp) is
// installed once at start-up; scene changes, tests and the headless player look scenes up here.
struct SceneEntry {
    SceneId id;
    std::string name;
    std::function<std::shared_ptr<engine::Scene>()> create;
    std::function<void()> resetStatics;
};

namespace scene_registry {

// Replaces the table; rows are found by id and by name.
void install(std::vector<SceneEntry> entries, std::vector<std::function<void()>> otherResets = {});
const std::vector<SceneEntry>& entries();
const SceneEntry* find(SceneId id);
const SceneEntry* find(std::string_view name);

// A new scene of `id`; none (and a log line) when the id has no row.
std::shared_ptr<engine::Scene> make(SceneId id);
// Every class-wide static of the game back to its value at process start.
void resetAllStatics();
// The name a running scene is registered under.
std::string nameOf(const engine::Scene& scene);

}  // namespace scene_registry
