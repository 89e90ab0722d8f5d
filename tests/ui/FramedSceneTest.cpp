/*
 * Checks how a framed scene loads its pictures, builds its screen, opens its cover and leaves for
 * another scene, along with the toast and the dimmer shown on top. A probe scene takes its picture
 * list and loading look from static fields that probe() fills just before creating it. The tests
 * then step frames and read the label, the cover's opacity, the texture cache and the log. Tests
 * that go through several cases reset the director after each, so that the next starts without a
 * running scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/SkeletonNode.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "save/Keys.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SampleSave.h"
#include "ui/FramedScene.h"
#include "ui/Popup.h"
#include "ui/SceneRegistry.h"
#include "ui/TapAnywhere.h"
#include "ui/Toast.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::TextureCache;

namespace {

// `count` pictures of the asset manifest from `first` on: real stand-ins of the build.
std::vector<std::string> manifestPictures(std::size_t count, std::size_t first) {
    std::vector<fs::path> manifests;
    for (const auto& entry : fs::directory_iterator(fs::path(QV_SOURCE_DIR) / "assets/manifest")) {
        manifests.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes the same index mean the same picture
    // on every run.
    std::sort(manifests.begin(), manifests.end());
    std::vector<std::string> pictures;
    for (const auto& manifest : manifests) {
        std::ifstream in(manifest);
        // Reads just far enough: for three pictures from index 20 it stops at 23, and the erase
        // below drops the first 20. The manifests must list at least `first` pictures, or that
        // erase would run past the end.
        for (std::string line; std::getline(in, line) && pictures.size() < first + count;) {
            std::istringstream words(line);
            std::string kind, path;
            words >> kind >> path;
            if (kind == "picture") pictures.push_back(path);
        }
    }
    pictures.erase(pictures.begin(), pictures.begin() + static_cast<long>(first));
    return pictures;
}

// A frame scene with a chosen picture list and loading look that counts its builds.
class ProbeScene : public Framed<ProbeScene> {
  public:
    // createScene() is called without arguments, so the settings travel through these statics. The
    // constructor copies them, which lets a later probe() leave scenes already made unchanged.
    static inline std::vector<std::string> nextPictures;
    static inline LoadingLook nextLook;
    // What the build shows beyond its list, and the part of it the scene declares.
    static inline std::vector<std::string> nextShown;
    // Unlike the list and the look, this and nextShown are not set by probe(); a test that fills
    // them has to clear them again.
    static inline std::vector<std::string> nextDeclared;

    ProbeScene()
        : pictures_(nextPictures), look_(nextLook), shown_(nextShown), declared_(nextDeclared) {}

    int setupCount = 0;
    // The pictures the cache had to decode on the spot, as it reported them at the end of the
    // build; those made ready beforehand do not appear.
    std::vector<std::string> decodedInBuild;
    // These accessors and the using lines below open protected members of the base to the tests.
    engine::Label* label() const { return loadingLabel; }
    engine::SkeletonNode* animation() const { return loadingAnimation; }
    engine::Sprite* cover() const { return blackCover; }
    using FramedScene::leaveAtOnce;
    using FramedScene::leaveThroughCover;
    using FramedScene::leaveWithFade;
    using FramedScene::stopTouchesWhileLeaving;

  protected:
    std::vector<std::string> pictureList() const override { return pictures_; }
    LoadingLook loadingLook() const override { return look_; }
    std::vector<std::string> buildPictures() const override { return declared_; }
    void setup() override {
        ++setupCount;
        for (const auto& path : shown_) add(engine::Sprite::create(path));
        // Taken after the sprites are created, so that the pictures they asked for are included.
        decodedInBuild = TextureCache::instance().loadsDecodedAtOnce();
    }

  private:
    std::vector<std::string> pictures_;
    LoadingLook look_;
    std::vector<std::string> shown_;
    std::vector<std::string> declared_;
};

std::shared_ptr<ProbeScene> probe(std::size_t pictureCount, LoadingLook look = {},
                                  std::size_t firstPicture = 0) {
    // The statics are filled at the moment of the call. Inside a destination lambda that is when
    // the change builds its scene, not when leaving is requested.
    ProbeScene::nextPictures = manifestPictures(pictureCount, firstPicture);
    ProbeScene::nextLook = std::move(look);
    return ProbeScene::createScene();
}

}  // namespace

class FramedSceneTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Has to follow the base set-up, which empties the folder the save is written to.
        writeSave(sample::save());
    }

    // Every text the loading label shows until the screen is revealed, in order, and the frame
    // on which the build happened.
    std::vector<std::string> labelTexts(ProbeScene& scene) {
        // Starts with the text shown before any frame has run, as the first step may already
        // change it.
        std::vector<std::string> seen{scene.label()->text()};
        for (int i = 0; i < kMaxLoadFrames && !scene.isRevealed(); ++i) {
            // With the default look pictures are asked for one after another, so more than one
            // open request is an error.
            EXPECT_LE(TextureCache::instance().pendingRequestCount(), 1u);
            frames(1);
            // Compares with the last text alone, so a percentage that went backwards would be
            // recorded and fail the comparison.
            if (scene.label()->text() != seen.back()) seen.push_back(scene.label()->text());
        }
        return seen;
    }
};

TEST_F(FramedSceneTest, LabelCountsUpByTheSceneStepAndEndsAtFull) {
    struct Case {
        std::size_t pictures;
        std::vector<std::string> expected;
    };
    // The expected steps match 100 divided by one less than the picture count, cut to a whole
    // number: 14 pictures give 100 / 13 = 7, 37 give 100 / 36 = 2 and 4 give 100 / 3 = 33. With
    // two pictures the step is already 100, so the closing "100%" adds no new text.
    std::vector<std::string> fourteen, thirtySeven;
    for (int k = 0; k < 14; ++k) fourteen.push_back(std::to_string(7 * k) + "%");
    fourteen.push_back("100%");
    for (int k = 0; k < 37; ++k) thirtySeven.push_back(std::to_string(2 * k) + "%");
    thirtySeven.push_back("100%");
    const Case cases[] = {
        {14, fourteen},      {4, {"0%", "33%", "66%", "99%", "100%"}},
        {37, thirtySeven},   {2, {"0%", "100%"}},
        {1, {"0%", "100%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pictures);
        Log::clear();
        auto scene = probe(c.pictures);
        ProbeScene* raw = scene.get();
        run(scene);

        EXPECT_EQ(labelTexts(*raw), c.expected);
        EXPECT_EQ(raw->setupCount, 1);
        // Runs on well past the reveal to show that the screen is not built a second time.
        advance(2.0f);
        EXPECT_EQ(raw->setupCount, 1);
        EXPECT_TRUE(Log::contains("ImgList.size() = " + std::to_string(c.pictures)));
        // The highest number logged is one below the picture count, 13 for 14 pictures; the case
        // of a single picture is exempt.
        EXPECT_TRUE(Log::contains("loadint " + std::to_string(c.pictures - 1)) || c.pictures == 1);
        for (const auto& picture : raw->pictures()) {
            EXPECT_NE(TextureCache::instance().find(picture), nullptr) << picture;
        }
        engine::Director::instance().reset();
    }
}

TEST_F(FramedSceneTest, ScreenIsBuiltUnderTheCoverThatThenOpensInHalfASecond) {
    auto scene = probe(3);
    ProbeScene* raw = scene.get();
    run(scene);
    // The cover must stay transparent through the whole load, so that the loading screen can be
    // seen.
    while (!raw->isBuilt()) {
        EXPECT_EQ(raw->cover()->opacity(), 0);
        frames(1);
    }
    // On the frame of the build the cover is close to its full 255 and has barely begun to open.
    EXPECT_GT(raw->cover()->opacity(), 230);
    EXPECT_TRUE(raw->save().isWritable());
    EXPECT_EQ(raw->save()[keys::kAllSave].size(), 5u);

    // Halfway through the half second an even fade from 255 stands near 127; the bounds allow a
    // few frames either way. The next 0.3 s bring the total to 0.55 s, just past the end.
    advance(0.25f);
    EXPECT_GT(raw->cover()->opacity(), 80);
    EXPECT_LT(raw->cover()->opacity(), 180);
    advance(0.3f);
    EXPECT_EQ(raw->cover()->opacity(), 0);
    EXPECT_TRUE(raw->isRevealed());
    // The loading screen stays behind whatever the scene builds.
    EXPECT_EQ(raw->label()->parent(), raw);
    EXPECT_EQ(raw->label()->z(), -1);
    EXPECT_EQ(raw->label()->position(), (engine::Point{621, 1178}));
    ASSERT_NE(raw->animation(), nullptr);
    EXPECT_EQ(raw->animation()->currentAnimation(), "newAnimation");
    EXPECT_TRUE(raw->animation()->isLooping());
    EXPECT_FLOAT_EQ(raw->animation()->scale(), 0.9f);
    EXPECT_EQ(raw->animation()->position(), (engine::Point{621, 1584}));
    EXPECT_EQ(raw->animation()->z(), -1);
}

TEST_F(FramedSceneTest, LoadingLookVariants) {
    // Everything asked for at once, five percent a picture, never full.
    auto many = probe(12, {.requestAllAtOnce = true, .step = 5, .showsFullWhenDone = false});
    ProbeScene* manyRaw = many.get();
    run(many);
    // Checked before any frame has run, so all twelve requests must come from entering the scene.
    EXPECT_EQ(TextureCache::instance().pendingRequestCount(), 12u);
    waitForLoads();
    // Twelve pictures at five percent make 60, and with showsFullWhenDone off the label stays
    // there.
    EXPECT_EQ(manyRaw->label()->text(), "60%");
    EXPECT_EQ(manyRaw->setupCount, 1);

    // A cover that stays transparent, and a loading screen that moves away when done.
    auto plain = probe(3, {.revealsThroughCover = false, .parksLoadingWhenDone = true});
    ProbeScene* plainRaw = plain.get();
    engine::Director::instance().replace(plain);
    // Looks at the cover on every frame, since a brief flash would be missed by a single check at
    // the end.
    for (int i = 0; i < 20; ++i) {
        frames(1);
        EXPECT_EQ(plainRaw->cover()->opacity(), 0);
    }
    EXPECT_EQ(plainRaw->setupCount, 1);
    EXPECT_EQ(plainRaw->label()->position(), (engine::Point{10000, 10000}));
    EXPECT_EQ(plainRaw->animation()->position(), (engine::Point{10000, 10000}));
}

TEST_F(FramedSceneTest, SceneReplacedWhileLoadingIgnoresLateArrivals) {
    run(probe(5));
    // The pictures are asked for one at a time, so after two frames the first scene is still in
    // the middle of its five.
    frames(2);
    engine::Director::instance().replace(probe(2));
    frames(1);
    waitForLoads();
    // The two scenes differ in their picture counts, so a size of 2 shows that the replacement is
    // the one that finished.
    EXPECT_EQ(sceneAs<ProbeScene>()->pictures().size(), 2u);
}

TEST_F(FramedSceneTest, CoverFadeLeavesAfterItsTimeAndReleasesTexturesWhenAsked) {
    for (auto textures : {scene_change::Textures::Release, scene_change::Textures::Keep}) {
        auto first = probe(3);
        ProbeScene* leaving = first.get();
        run(first);
        waitForLoads();
        // Copied while the scene is current. It comes from the start of the manifest, whereas the
        // destination's pictures start at index 10, so the destination cannot load it again and
        // hide a release.
        const std::string firstPicture = leaving->pictures().front();

        leaving->leaveThroughCover(
            1.0f, [] { return probe(2, {}, 10); }, textures);
        // A second request while leaving does not change the destination.
        leaving->leaveThroughCover(
            0.1f, [] { return probe(6); }, textures);
        advance(0.5f);
        EXPECT_EQ(scene(), leaving);
        EXPECT_GT(leaving->cover()->opacity(), 100);
        EXPECT_LT(leaving->cover()->opacity(), 160);
        // The fade's first frame does not count: 1.0 s ends on the 61st frame, not before.
        frames(30);
        EXPECT_EQ(scene(), leaving);
        EXPECT_LT(leaving->cover()->opacity(), 255);
        frames(1);

        auto* arrived = sceneAs<ProbeScene>();
        // `first` still owns the old scene, so comparing with `leaving` is valid even after the
        // director has moved on.
        ASSERT_NE(arrived, leaving);
        EXPECT_EQ(arrived->pictures().size(), 2u);
        EXPECT_EQ(arrived->cover()->opacity(), 0);
        // The old picture must be found with Keep and gone with Release; one comparison covers
        // both rounds.
        EXPECT_EQ(TextureCache::instance().find(firstPicture) != nullptr,
                  textures == scene_change::Textures::Keep);
        engine::Director::instance().reset();
    }
}

TEST_F(FramedSceneTest, TheBuildFindsDeclaredPicturesAndThoseOfEarlierBuildsReady) {
    // Taken from index 20 on, clear of the two pictures in the probe's own list, which are loaded
    // anyway.
    const std::vector<std::string> shown = manifestPictures(3, 20);
    ProbeScene::nextShown = shown;
    ProbeScene::nextDeclared = {shown[0]};
    // In the first round just shown[0] is declared, so the build decodes the other two itself. In
    // the second round nothing is left to decode, because the pictures of the first build were
    // remembered.
    for (const auto& expected :
         {std::vector<std::string>{shown[1], shown[2]}, std::vector<std::string>{}}) {
        auto entered = probe(2);
        ProbeScene* built = entered.get();
        run(std::move(entered));
        waitForLoads();
        ASSERT_EQ(built->setupCount, 1);
        EXPECT_EQ(built->decodedInBuild, expected);
        engine::Director::instance().reset();
        // With the cache emptied, the second round cannot pass merely because the textures were
        // still in memory.
        TextureCache::instance().releaseAll();
    }
    ProbeScene::nextShown.clear();
    ProbeScene::nextDeclared.clear();
}

TEST_F(FramedSceneTest, FadeTransitionAndImmediateChange) {
    auto first = probe(2);
    run(first);
    waitForLoads();
    const std::string picture = first->pictures().front();

    scene_change::withFade([] { return probe(3); });
    // The transition is looked for after one frame; the 1.1 s that follow are enough for it to
    // end.
    frames(1);
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    advance(1.1f);
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    EXPECT_EQ(sceneAs<ProbeScene>()->pictures().size(), 3u);
    EXPECT_NE(TextureCache::instance().find(picture), nullptr);

    waitForLoads();
    scene_change::immediately([] { return probe(4, {}, 10); });
    // Checked before the next frame, so the textures must be released during the call itself. The
    // new list starts at index 10 and does not bring this picture back.
    EXPECT_EQ(TextureCache::instance().find(picture), nullptr);
    frames(1);
    EXPECT_EQ(sceneAs<ProbeScene>()->pictures().size(), 4u);
}

TEST_F(FramedSceneTest, ToastShowsHoldsAndParksAgain) {
    auto scene = probe(1);
    run(scene);
    waitForLoads();
    const engine::Point parked{-10000, -10000};
    const engine::Point place{621, Toast::kUsualHeight};
    Toast toast(*scene, {.panelPicture = "Load_Scene/load_pop_del.png",
                         .text = text::standard(text::kRoundedFont, 40),
                         .z = 112,
                         .parkedAt = parked});
    EXPECT_EQ(toast.panel()->position(), parked);

    toast.show("金币不足", place);
    // Early in the fade-in both parts must be partly transparent and already in place, which shows
    // that panel and label move and fade together.
    advance(0.1f);
    for (engine::Node* node :
         {static_cast<engine::Node*>(toast.panel()), static_cast<engine::Node*>(toast.label())}) {
        EXPECT_EQ(node->position(), place);
        EXPECT_GT(node->opacity(), 60);
        EXPECT_LT(node->opacity(), 200);
    }
    EXPECT_EQ(toast.label()->text(), "金币不足");
    advance(0.9f);
    EXPECT_EQ(toast.label()->opacity(), 255);
    EXPECT_TRUE(sees("金币不足"));

    // Shown again while it runs: starts over with the new text.
    toast.show("体力不足", place);
    // The first toast began a second earlier, so without a restart it would be 2.3 s old by now
    // and parked. The new one is still seen at 1.3 s and parked by 1.5 s.
    advance(1.3f);
    EXPECT_TRUE(sees("体力不足"));
    advance(0.2f);
    EXPECT_EQ(toast.panel()->position(), parked);
    EXPECT_EQ(toast.label()->position(), parked);
    EXPECT_FALSE(sees("体力不足"));
}

TEST_F(FramedSceneTest, DimmerIsTheBlackPictureAtPopupOpacity) {
    auto scene = probe(1);
    run(scene);
    waitForLoads();
    engine::Sprite* dimmer = addDimmer(*scene, 100);
    EXPECT_EQ(dimmer->texturePath(), "Load_Scene/black.png");
    // 153 is 60 percent of 255.
    EXPECT_EQ(dimmer->opacity(), 153);
    EXPECT_EQ(dimmer->position(), (engine::Point{0, 0}));
    EXPECT_EQ(dimmer->pivot(), (engine::Point{0, 0}));
    // The dimmer darkens the screen but has no touch listener of its own.
    EXPECT_TRUE(dimmer->touchListeners().empty());
}

TEST_F(FramedSceneTest, EveryFormOfLeavingRefusesASecondChange) {
    using Leave = std::function<void(ProbeScene&, SceneId)>;
    const Leave forms[] = {
        [](ProbeScene& s, SceneId id) { s.leaveAtOnce(id); },
        [](ProbeScene& s, SceneId id) { s.leaveWithFade(id); },
        [](ProbeScene& s, SceneId id) {
            s.leaveThroughCover(0.5f, id, scene_change::Textures::Keep);
        },
    };
    // Tries all nine pairs of a first and a second way of leaving, as each has to respect a change
    // begun by either of the others or by itself.
    for (const Leave& first : forms) {
        for (const Leave& second : forms) {
            auto scene = probe(1);
            run(scene);
            waitForLoads();
            first(*scene, SceneId::School);
            second(*scene, SceneId::Warehouse);
            EXPECT_TRUE(Log::contains("already leaving this scene; change ignored"));
            // Long enough for the slowest of the three forms, so the new scene is in place when it
            // is checked.
            advance(1.2f);
            // The local variable `scene` hides the fixture's method of that name, hence this->.
            ASSERT_NE(this->scene(), scene.get());
            EXPECT_EQ(scene_registry::nameOf(*this->scene()), "SchoolScene");
            engine::Director::instance().reset();
            // Otherwise the message logged for one pair would satisfy the check for the next.
            Log::clear();
        }
    }
}

TEST_F(FramedSceneTest, ASceneCanStopItsTouchesOnceItBeginsToLeave) {
    for (bool stops : {false, true}) {
        SCOPED_TRACE(stops);
        auto scene = probe(1);
        run(scene);
        waitForLoads();
        int taps = 0;
        onTapAnywhere(*scene, [&taps] { ++taps; });
        if (stops) scene->stopTouchesWhileLeaving();
        // This tap comes before the scene leaves and counts in both rounds, even when stopping was
        // asked for.
        tap({100, 100});
        scene->leaveThroughCover(1.0f, SceneId::School, scene_change::Textures::Keep);
        // A tap takes two frames, so this one falls well inside the one-second cover fade: it
        // raises the count to 2, or leaves it at 1 when touches are stopped.
        tap({100, 100});
        EXPECT_EQ(taps, stops ? 1 : 2);
        engine::Director::instance().reset();
    }
}
