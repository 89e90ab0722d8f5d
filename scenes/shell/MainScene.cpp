/*
 * Sets up the title screen in one pass: init() prepares the save data, builds the picture, button
 * and animation from a table, starts the button's pulse and then the sound. startAudio() reads its
 * volumes from the same save store, so it has to run after bootstrap(). From then on nothing
 * happens until a tap on the button reaches EnterLoadScene(), which starts the fade.
 */
#include "scenes/shell/MainScene.h"

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/graphics/TextureCache.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "ui/DesignCanvas.h"
#include "ui/FramedScene.h"
#include "ui/Layout.h"
#include "ui/Pictures.h"
#include "ui/SceneChange.h"

namespace {

constexpr const char* kBackground = pictures::kTitleBackground;
constexpr const char* kStartButton = pictures::kTitleStartButton;
constexpr const char* kTitleSkeleton = "effect_main/effect_main.json";
constexpr const char* kTitleAnimation = "newAnimation";
constexpr const char* kTitleMusic = "Sound/FirstScene.mp3";
constexpr const char* kStreamMusic = "Sound/PlayScene.mp3";
constexpr const char* kRocketEffect = "Sound/huojianSound.mp3";

constexpr float kStartButtonHeight = 457;
constexpr engine::Point kTitleAnimationPlace{609, 2277};
constexpr int kBackgroundZ = 0;
constexpr int kTitleAnimationZ = 1;
constexpr int kMenuZ = 10;
// The start button holds, shrinks and grows back once a second.
constexpr float kPulseHalf = 0.5f;
constexpr float kPulseLarge = 1.0f;
constexpr float kPulseSmall = 0.9f;

}  // namespace

std::shared_ptr<MainScene> MainScene::createScene() {
    return create();
}

std::shared_ptr<MainScene> MainScene::create() {
    return engine::makeNode<MainScene>();
}

MainScene::~MainScene() = default;

bool MainScene::init() {
    if (!Scene::init()) return false;
    // Comes before anything that reads saveData; startAudio() below takes both volumes from it.
    saveData.bootstrap();
    using Row = layout::Row<MainScene>;
    const Row screen[] = {
        {.source = kBackground, .place = canvas::kCentre, .z = kBackgroundZ},
        {.kind = layout::Kind::Button,
         .source = kStartButton,
         .place = {canvas::kMiddleX, kStartButtonHeight},
         .z = kMenuZ,
         .onTap = &MainScene::EnterLoadScene},
        {.kind = layout::Kind::Skeleton,
         .source = kTitleSkeleton,
         .place = kTitleAnimationPlace,
         .z = kTitleAnimationZ,
         .animation = kTitleAnimation},
    };
    // 1 is the start button's position in the table above, counted from 0, so a row inserted
    // before it means changing this number too.
    startButton_ = layout::build(*this, screen).button(1);
    // Each round is two half-second steps, to 1.0 and then to 0.9. From the second round on, the
    // first step grows the button back from 0.9.
    startButton_->run(engine::repeatForever(engine::sequence(
        engine::scaleTo(kPulseHalf, kPulseLarge), engine::scaleTo(kPulseHalf, kPulseSmall))));
    startAudio();
    // The start button leads to the save slots, whose loading screen comes up at once.
    engine::TextureCache::instance().readAhead(FramedScene::loadingScreenPictures());
    return true;
}

void MainScene::startAudio() {
    auto& audio = engine::Audio::instance();
    audio.preloadMusic(kTitleMusic);
    audio.preloadMusic(kStreamMusic);
    // Set before playMusic(), so the title music already starts at the stored volume.
    audio.setMusicVolume(saveData[keys::kMusic].asFloat());
    audio.playMusic(kTitleMusic, true);
    audio.preloadEffect(kRocketEffect);
    audio.setEffectVolume(saveData[keys::kSound].asFloat());
}

void MainScene::EnterLoadScene(engine::MenuItem*) {
    exit_.withFade(SceneId::Load);
}
