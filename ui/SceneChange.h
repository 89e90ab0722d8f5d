#pragma once

#include <functional>
#include <memory>

#include "ui/SceneId.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The three ways a scene hands over to the next one: its black cover fades in, the engine's fade
// transition, or at once. The next scene is made from the scene table at the moment of the
// change.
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
// Releases the cached textures (unless asked to keep them), then replaces the running scene by
// `next()` without a transition.
void immediately(SceneMaker next, Textures textures = Textures::Release);

// The same, to the scene registered under an id.
SceneMaker to(SceneId next);

}  // namespace scene_change

// A scene's way out. The first change asked for wins: once one has begun, the others are refused
// with a log line. A scene that asks for it stops taking touches from that moment, so no handler
// has to check whether its scene is leaving.
class SceneExit {
  public:
    // `scene` stops taking touches when it begins to leave.
    void stopTouchesWhileLeaving(engine::Node& scene) { touchesStopOn_ = &scene; }

    bool throughCover(engine::Node& cover, float seconds, SceneId next,
                      scene_change::Textures textures);
    bool withFade(SceneId next, scene_change::Textures textures = scene_change::Textures::Keep,
                  float seconds = scene_change::kFadeTransition);
    bool immediately(SceneId next,
                     scene_change::Textures textures = scene_change::Textures::Release);
    // Any other destination, made by `next` (tests use scenes of their own).
    bool throughCover(engine::Node& cover, float seconds, scene_change::SceneMaker next,
                      scene_change::Textures textures);

    bool isLeaving() const { return leaving_; }

  private:
    bool begin();

    engine::Node* touchesStopOn_ = nullptr;
    bool leaving_ = false;
};
