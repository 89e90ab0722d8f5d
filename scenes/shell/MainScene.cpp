#include "scenes/shell/MainScene.h"

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/graphics/SkeletonNode.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "ui/SceneChange.h"

namespace {

constexpr const char* kBackground = "Main_Scene/main_bg.png";
constexpr const char* kStartButton = "Main_Scene/main_btn_open_0.png";
constexpr const char* kTitleSkeleton = "effect_main/effect_main.json";
constexpr const char* kTitleAtlas = "effect_main/effect_main.atlas";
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
    const engine::Size visible = engine::Director::instance().visibleSize();
    saveData.bootstrap();

    auto background = engine::Sprite::create(kBackground);
    background->setPosition(visible.width / 2, visible.height / 2);
    add(std::move(background), kBackgroundZ);
    buildStartButton(visible.width / 2);
    buildTitleAnimation();
    startAudio();
    return true;
}

void MainScene::buildStartButton(float middle) {
    auto button =
        engine::ImageMenuItem::create(kStartButton, kStartButton, {},
                                      [this](engine::MenuItem* sender) { EnterLoadScene(sender); });
    button->setPosition(middle, kStartButtonHeight);
    button->run(engine::repeatForever(engine::sequence(engine::scaleTo(kPulseHalf, kPulseLarge),
                                                       engine::scaleTo(kPulseHalf, kPulseSmall))));
    auto menu = engine::Menu::create();
    startButton_ = menu->addItem(std::move(button));
    menu->setPosition(0, 0);
    add(std::move(menu), kMenuZ);
}

void MainScene::buildTitleAnimation() {
    auto animation = engine::SkeletonNode::create(kTitleSkeleton, kTitleAtlas);
    if (!animation) return;
    animation->setPosition(kTitleAnimationPlace);
    animation->setAnimation(0, kTitleAnimation, true);
    add(std::move(animation), kTitleAnimationZ);
}

void MainScene::startAudio() {
    auto& audio = engine::Audio::instance();
    audio.preloadMusic(kTitleMusic);
    audio.preloadMusic(kStreamMusic);
    audio.setMusicVolume(saveData[keys::kMusic].asFloat());
    audio.playMusic(kTitleMusic, true);
    audio.preloadEffect(kRocketEffect);
    audio.setEffectVolume(saveData[keys::kSound].asFloat());
}

void MainScene::EnterLoadScene(engine::MenuItem*) {
    exit_.withFade(SceneId::Load);
}
