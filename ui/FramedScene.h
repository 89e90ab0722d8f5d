#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "save/SaveStore.h"
#include "ui/SceneChange.h"

namespace engine {
class Label;
class SkeletonNode;
class Sprite;
class Texture;
}  // namespace engine

// How one scene's loading screen differs from the usual one.
struct LoadingLook {
    static constexpr int kBehindScreenZ = -1;
    static constexpr float kAnimationScale = 0.9f;

    int animationZ = kBehindScreenZ;
    float animationScale = kAnimationScale;
    // Ask for every picture at once instead of one after another.
    bool requestAllAtOnce = false;
    // Percent per picture; 0 takes the integer part of 100 / (N - 1).
    int step = 0;
    // The label reads "100%" when the last picture has arrived.
    bool showsFullWhenDone = true;
    // The screen is built under an opaque cover that then fades out; otherwise the cover stays
    // transparent.
    bool revealsThroughCover = true;
    // The label and the animation move off the canvas once the pictures are in.
    bool parksLoadingWhenDone = false;
    // Put before the "ImgList.size()" log line.
    std::string logName{};
};

// The frame every loading scene is built on: it shows the loading screen, loads the scene's
// pictures, reads the save file and calls `setup` under the black cover, then reveals the screen.
// A scene gives its picture list, its `setup` and its handlers, and leaves by one of the forms of
// `scene_change`.
class FramedScene : public engine::Scene {
  public:
    static constexpr float kRevealSeconds = 0.5f;
    static constexpr int kCoverZ = 1000;
    static constexpr float kLabelFontSize = 55;
    static constexpr float kLabelHeight = 1178;
    static constexpr float kAnimationHeight = 1584;

    // What every loading screen shows before its scene's pictures: a screen reached with no
    // loading screen before it reads them ahead.
    static std::vector<std::string> loadingScreenPictures();

    bool init() override;
    // One picture has arrived; the argument is not used.
    void loadingCallBack(engine::Texture* texture);

    // Whether `setup` has run.
    bool isBuilt() const { return built_; }
    // Built, and the cover has finished opening.
    bool isRevealed() const;
    bool isLeaving() const { return exit_.isLeaving(); }
    const std::vector<std::string>& pictures() const { return ImgList; }
    const SaveStore& save() const { return saveData; }

  protected:
    // The pictures of the screen, in load order.
    virtual std::vector<std::string> pictureList() const = 0;
    // Builds the screen; the save copy has just been read and the pictures are cached.
    virtual void setup() = 0;
    virtual LoadingLook loadingLook() const { return {}; }
    // Pictures the build shows beyond the picture list. The loading screen decodes them ahead, on
    // the loader's thread, together with what earlier builds of the scene loaded themselves.
    virtual std::vector<std::string> buildPictures() const { return {}; }
    // The scene class's own count of loaded pictures (`loadInt`).
    virtual int& loadCounter() = 0;

    // The three ways out, each scene leaving once: a change asked for while one has begun is
    // refused, the first destination wins. The cover fades in, then the next scene replaces this
    // one; or the engine's fade transition; or at once, after releasing the cached textures.
    void leaveThroughCover(float seconds, SceneId next, scene_change::Textures textures);
    void leaveWithFade(SceneId next,
                       scene_change::Textures textures = scene_change::Textures::Keep);
    void leaveAtOnce(SceneId next);
    // To a scene outside the table (tests).
    void leaveThroughCover(float seconds, scene_change::SceneMaker next,
                           scene_change::Textures textures);
    // From the moment the scene begins to leave, its buttons and listeners take no touches.
    void stopTouchesWhileLeaving() { exit_.stopTouchesWhileLeaving(*this); }

    SaveStore saveData;
    std::vector<std::string> ImgList;
    engine::Size visibleSize;
    engine::Label* loadingLabel = nullptr;
    engine::SkeletonNode* loadingAnimation = nullptr;
    engine::Sprite* blackCover = nullptr;

  private:
    void buildLoadingScreen(const LoadingLook& look);
    void requestPicture(std::size_t index);
    void requestAll();
    void pictureArrived();
    void pictureArrivedOfMany();
    void showPercent(int percent);
    void finishLoading();
    void build();
    int stepPercent() const;

    LoadingLook look_;
    bool loadingDone_ = false;
    bool built_ = false;
    SceneExit exit_;
};

// Gives a frame scene its class-wide `loadInt` and its factories:
//   class LoadScene : public Framed<LoadScene> { ... };
// A family of screens built on one frame of their own names it as the base:
//   class SchoolScene : public Framed<SchoolScene, VenueScene> { ... };
template <class Derived, class Base = FramedScene>
class Framed : public Base {
  public:
    static inline int loadInt = 0;

    static std::shared_ptr<Derived> create() { return engine::makeNode<Derived>(); }
    static std::shared_ptr<Derived> createScene() { return create(); }
    // A class that keeps more statics hides this with its own, which calls this one.
    static void resetStatics() { loadInt = 0; }

  protected:
    int& loadCounter() override { return loadInt; }
};
