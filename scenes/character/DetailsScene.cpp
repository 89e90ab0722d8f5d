#include "scenes/character/DetailsScene.h"

#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "ui/TextStyle.h"

namespace {

constexpr const char* kBackground = "Details_Scene/attribute_bg.png";
constexpr const char* kBackButton = "Load_Scene/common_btn3_0.png";
constexpr engine::Point kBackPlace{621, 200};
constexpr float kNoticeHeight = 1500;
constexpr float kCaptionSize = 60;
constexpr int kScreenZ = 1;

}  // namespace

std::vector<std::string> DetailsScene::pictureList() const {
    return {"Main_Scene/main_bg.png",
            "Load_Scene/black.png",
            kBackground,
            "Details_Scene/attribute_bg_bar.png",
            "Details_Scene/attribute_bar_1.png",
            "Details_Scene/attribute_btn_add.png",
            "Details_Scene/attribute_bg2_flair.png",
            "Details_Scene/attribute_bg_flair.png",
            "Details_Scene/attribute_img_am1.png",
            "Details_Scene/attribute_img_am2.png",
            "Details_Scene/attribute_img_pm1.png",
            "Details_Scene/attribute_img_pm2.png",
            kBackButton,
            "SelectPerson_Scene/select_btn_sculpture_0.png",
            "SelectPerson_Scene/select_btn_sculpture_1.png"};
}

void DetailsScene::setup() {
    auto background = engine::Sprite::create(kBackground);
    background->setPivot({0, 0});
    add(std::move(background), kScreenZ);

    auto notice = text::makeLabel("角色属性", text::standard(text::kRoundedFont, kCaptionSize));
    notice->setPivot({0.5f, 0.5f});
    notice->setPosition(visibleSize.width / 2, kNoticeHeight);
    add(std::move(notice), kScreenZ);

    auto back = engine::ImageMenuItem::create(kBackButton, kBackButton, {},
                                              [this](engine::MenuItem* sender) { goBack(sender); });
    back->setPivot({0.5f, 0.5f});
    back->setPosition(kBackPlace);
    auto menu = engine::Menu::create({back});
    menu->setPosition(0, 0);
    add(std::move(menu), kScreenZ);

    auto caption = text::makeLabel("返  回", text::plain(text::kRoundedFont, kCaptionSize));
    caption->setPivot({0.5f, 0.5f});
    caption->setPosition(kBackPlace);
    add(std::move(caption), kScreenZ + 1);
}

void DetailsScene::goBack(engine::MenuItem*) {
    leaveThroughCover(scene_change::kCoverFade, SceneId::Room, scene_change::Textures::Release);
}
