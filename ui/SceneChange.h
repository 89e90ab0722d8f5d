#pragma once

#include <functional>
#include <memory>

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The three ways a scene hands over to the next one: its black cover fades in, the engine's fade
// transition, or at once. The next scene is made at the moment of the change.
namespace scene_change {

using SceneMaker = std::function<std::shared_ptr<engine::Scene>()>;
enum class Textures { Keep, Release };

inline constexpr float kCoverFade = 1.0f;
// Between the city map and its places.
inline constexpr float kShortCoverFade = 0.5f;
inline constexpr float kFadeTransition = 1.0f;

// Fades `cover` in over `seconds`, then replaces the running scene by `next()`, releasing the
// cached textures first when asked.
void throughCover(engine::Node& cover, float seconds, SceneMaker next, Textures textures);
// The engine's fade transition around `next()`.
void withFade(SceneMaker next, Textures textures = Textures::Keep, float seconds = kFadeTransition);
// Releases the cached textures, then replaces the running scene by `next()` without a transition.
void immediately(SceneMaker next);

}  // namespace scene_change
