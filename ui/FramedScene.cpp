/*
 * Runs a scene from its loading screen to its reveal and exit. `init` puts up the label, animation
 * and transparent cover, starts the decoding and requests the listed pictures; their arrivals
 * advance the counter until `finishLoading` hands `build` to the cover as an action. The cover is
 * therefore needed before any picture can finish. `look_` selects the variant at each stage, while
 * `loadingDone_` and `built_` keep late arrivals and repeated calls from redoing work.
 */
#include "ui/FramedScene.h"

#include <algorithm>
#include <map>
#include <typeindex>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/SkeletonNode.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "ui/DesignCanvas.h"
#include "ui/Layout.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"
#include "ui/TextStyle.h"

namespace {

constexpr int kFullPercent = 100;
constexpr std::uint8_t kOpaque = 255;
constexpr engine::Point kLoadingParkedAt{10000, 10000};
constexpr const char* kLoadingSkeleton = "action_loading/action_loading.json";
constexpr const char* kLoadingSkeletonPage = "action_loading/action_loading.png";
constexpr const char* kLoadingAnimation = "newAnimation";

std::string percentText(int percent) {
    return std::to_string(percent) + "%";
}

// What each scene class's build loaded beyond its picture list, the last times it was built: its
// next loading screen decodes them ahead.
std::map<std::type_index, std::vector<std::string>>& learnedBuildPictures() {
    static std::map<std::type_index, std::vector<std::string>> pictures;
    return pictures;
}

// Adds only paths not yet known, so the list keeps first-seen order and never shrinks: known {a,
// b} with loaded {b, c} becomes {a, b, c}.
void noteBuildPictures(std::type_index scene, const std::vector<std::string>& loaded) {
    auto& known = learnedBuildPictures()[scene];
    for (const auto& path : loaded) {
        if (std::find(known.begin(), known.end(), path) == known.end()) known.push_back(path);
    }
}

}  // namespace

std::vector<std::string> FramedScene::loadingScreenPictures() {
    return {pictures::kBlack, kLoadingSkeletonPage};
}

bool FramedScene::init() {
    if (!Scene::init()) return false;
    visibleSize = engine::Director::instance().visibleSize();
    look_ = loadingLook();
    // The counter belongs to the scene class, not the object, so a value left by an earlier
    // instance must be cleared before the first request.
    loadCounter() = 0;
    buildLoadingScreen(look_);
    ImgList = pictureList();
    engine::log("%sImgList.size() = %lu", look_.logName.c_str(),
                static_cast<unsigned long>(ImgList.size()));
    auto& textures = engine::TextureCache::instance();
    textures.readAhead(buildPictures());
    // `typeid(*this)` names the concrete scene class, giving each its own entry; on a first visit
    // the lookup creates an empty one.
    textures.readAhead(learnedBuildPictures()[typeid(*this)]);
    if (ImgList.empty()) {
        // With nothing to request, no arrival would ever end the loading, so it ends here.
        finishLoading();
    } else if (look_.requestAllAtOnce) {
        requestAll();
    } else {
        requestPicture(0);
    }
    return true;
}

void FramedScene::buildLoadingScreen(const LoadingLook& look) {
    using Row = layout::Row<FramedScene>;
    const Row rows[] = {
        {.kind = layout::Kind::Label,
         .source = percentText(0),
         .place = {canvas::kMiddleX, kLabelHeight},
         .pivot = layout::kLowerLeft,
         .z = LoadingLook::kBehindScreenZ,
         .style = text::standard(text::kRoundedFont, kLabelFontSize)},
        {.kind = layout::Kind::Skeleton,
         .source = kLoadingSkeleton,
         .place = {canvas::kMiddleX, kAnimationHeight},
         .z = look.animationZ,
         .scale = look.animationScale,
         .animation = kLoadingAnimation},
        {.source = pictures::kBlack, .pivot = layout::kLowerLeft, .z = kCoverZ, .opacity = 0},
    };
    // The indices below follow the order of `rows`; reordering the table means changing them too.
    const layout::Placed loading = layout::build(*this, rows);
    loadingLabel = loading.label(0);
    loadingAnimation = dynamic_cast<engine::SkeletonNode*>(loading.node(1));
    blackCover = loading.picture(2);
}

// The completion may come after the scene is gone (replaced while loading): it then does nothing.
void FramedScene::requestPicture(std::size_t index) {
    std::weak_ptr<engine::Node> self = weak_from_this();
    engine::TextureCache::instance().loadAsync(ImgList[index], [self](engine::Texture* texture) {
        if (auto alive = self.lock())
            static_cast<FramedScene*>(alive.get())->loadingCallBack(texture);
    });
}

void FramedScene::requestAll() {
    for (std::size_t i = 0; i < ImgList.size(); ++i) requestPicture(i);
}

void FramedScene::loadingCallBack(engine::Texture*) {
    // Once loading has finished, a further arrival must neither move the counter nor start the
    // build again.
    if (loadingDone_) return;
    if (look_.requestAllAtOnce) {
        pictureArrivedOfMany();
    } else {
        pictureArrived();
    }
}

// One at a time, the counter is also the index of the next request. With three pictures, the first
// two arrivals raise it to 1 and 2 and request those indices; the third finds 2 >= 2 and finishes,
// so the counter stops at N - 1.
void FramedScene::pictureArrived() {
    int& loaded = loadCounter();
    if (loaded >= static_cast<int>(ImgList.size()) - 1) {
        finishLoading();
        return;
    }
    ++loaded;
    showPercent(loaded * stepPercent());
    engine::log("loadint %d", loaded);
    requestPicture(static_cast<std::size_t>(loaded));
}

// Here the requests are already out, so the counter only counts arrivals, in whatever order they
// come, and ends at N.
void FramedScene::pictureArrivedOfMany() {
    int& loaded = loadCounter();
    ++loaded;
    engine::log("loadint %d", loaded);
    showPercent(loaded * stepPercent());
    if (loaded == static_cast<int>(ImgList.size())) finishLoading();
}

void FramedScene::showPercent(int percent) {
    if (loadingLabel != nullptr) loadingLabel->setText(percentText(percent));
}

// A positive `step` wins. Otherwise four pictures give 100 / 3 = 33, and loading one by one shows
// 33, 66 and 99 before the finish; a single picture gives 0, which avoids dividing by zero.
int FramedScene::stepPercent() const {
    if (look_.step > 0) return look_.step;
    const auto count = static_cast<int>(ImgList.size());
    return count > 1 ? kFullPercent / (count - 1) : 0;
}

void FramedScene::finishLoading() {
    loadingDone_ = true;
    if (look_.showsFullWhenDone) showPercent(kFullPercent);
    if (look_.parksLoadingWhenDone) {
        if (loadingLabel != nullptr) loadingLabel->setPosition(kLoadingParkedAt);
        if (loadingAnimation != nullptr) loadingAnimation->setPosition(kLoadingParkedAt);
    }
    if (!look_.revealsThroughCover) {
        // The cover keeps the opacity 0 it was built with, so the new screen shows without a fade.
        blackCover->run(engine::callFunction([this] { build(); }));
        return;
    }
    // The order matters: the cover has been transparent so far, so it must be made opaque after
    // the build for the fade to have something to clear.
    blackCover->run(engine::sequence(engine::callFunction([this] {
                                         build();
                                         blackCover->setOpacity(kOpaque);
                                     }),
                                     engine::fadeOut(kRevealSeconds)));
}

// An idle cover alone proves nothing, since it also has no actions while pictures load; `built_`
// rules that case out.
bool FramedScene::isRevealed() const {
    return built_ && !isLeaving() && blackCover->actionCount() == 0;
}

void FramedScene::build() {
    if (built_) return;
    // Set before `setup`, so a second call returns even if it comes from inside the first.
    built_ = true;
    saveData.read();
    auto& textures = engine::TextureCache::instance();
    // The result is dropped on purpose: taking the list here leaves the second call with just the
    // loads made during `setup`, which are then remembered for this class.
    textures.takeLoadsDecodedAtOnce();
    setup();
    noteBuildPictures(typeid(*this), textures.takeLoadsDecodedAtOnce());
}

void FramedScene::leaveThroughCover(float seconds, SceneId next, scene_change::Textures textures) {
    exit_.throughCover(*blackCover, seconds, next, textures);
}

void FramedScene::leaveThroughCover(float seconds, scene_change::SceneMaker next,
                                    scene_change::Textures textures) {
    exit_.throughCover(*blackCover, seconds, std::move(next), textures);
}

void FramedScene::leaveWithFade(SceneId next, scene_change::Textures textures) {
    exit_.withFade(next, textures);
}

void FramedScene::leaveAtOnce(SceneId next) {
    exit_.immediately(next);
}
