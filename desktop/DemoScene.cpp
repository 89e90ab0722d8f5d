/*
 * Builds a single screen and keeps it alive through two callbacks: the button's, which changes the
 * status text and slides the picture, and a one-second schedule, which advances the clock text.
 * init creates the nodes and stores pointers to the three that the callbacks change later, so it
 * has to succeed before either callback can run.
 */
#include "desktop/DemoScene.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"

namespace {
constexpr const char* kFont = "fonts/GenSenRounded-B.ttc";
constexpr const char* kBackground = "Main_Scene/main_bg.png";
constexpr const char* kButton = "Load_Scene/common_btn2_0.png";
constexpr const char* kButtonPressed = "Load_Scene/common_btn2_1.png";
constexpr engine::Color4B kCaptionColour{167, 243, 255, 255};
constexpr engine::Color4B kOutlineColour{65, 82, 142, 255};
}  // namespace

std::shared_ptr<engine::Scene> DemoScene::createScene() {
    return engine::makeNode<DemoScene>();
}

bool DemoScene::init() {
    // The base scene is set up first; if that fails, no nodes are added and the failure is passed
    // on.
    if (!Scene::init()) return false;
    const engine::Size visible = engine::Director::instance().visibleSize();

    auto background = engine::Sprite::create(kBackground);
    // With the pivot in its lower-left corner, the picture grows from the scene's origin without
    // needing a position.
    background->setPivot({0, 0});
    addChild(background, 0);

    auto title = engine::Label::create("Quorvendale 演示", kFont, 80);
    title->setTextColor(kCaptionColour);
    title->enableOutline(kOutlineColour, 3);
    title->setPivot({0.5f, 0.5f});
    title->setPosition({visible.width / 2, 2200});
    addChild(title, 1);

    auto status = engine::Label::create("等待开始", kFont, 55);
    status->setPivot({0.5f, 0.5f});
    status->setPosition({visible.width / 2, 1700});
    // The scene tree holds the node; the field is a plain pointer, usable as long as the label
    // stays in the tree.
    status_ = add(status, 1);

    auto clock = engine::Label::create("0", kFont, 55);
    clock->setPivot({0.5f, 0.5f});
    clock->setPosition({visible.width / 2, 1600});
    clock_ = add(clock, 1);

    auto picture = engine::Sprite::create(kButton);
    picture->setPosition({200, 1000});
    picture_ = add(picture, 1);

    auto start = engine::ImageMenuItem::create(kButton, kButtonPressed, {},
                                               [this](engine::MenuItem*) { startDemo(); });
    start->setPosition({visible.width / 2, 800});
    auto caption = engine::Label::create("开  始", kFont, 55);
    caption->setPivot({0.5f, 0.5f});
    // A child's position is relative to its parent, so half of the button's size puts the caption
    // in its middle.
    caption->setPosition({start->contentSize().width / 2, start->contentSize().height / 2});
    start->addChild(caption, 1);
    auto menu = engine::Menu::create();
    menu->addItem(start);
    addChild(menu, 2);

    schedule(
        "countSecond", [this](float elapsed) { countSecond(elapsed); }, 1.0f);
    return true;
}

void DemoScene::startDemo() {
    engine::log("demo started");
    status_->setString("已开始");
    // The move is relative: the first press takes the picture from x 200 to 1000 within a second,
    // and nothing brings it back for the next press.
    picture_->runAction(engine::moveBy(1.0f, {800, 0}));
}

void DemoScene::countSecond(float) {
    // Counts calls and ignores the elapsed time. Incrementing first makes the first tick show 1
    // after the initial 0.
    clock_->setString(std::to_string(++seconds_));
}
