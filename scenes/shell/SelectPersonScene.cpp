#include "scenes/shell/SelectPersonScene.h"

#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "ui/TextStyle.h"

namespace {

constexpr int kLoadingAnimationZ = 1;
constexpr float kNoticeHeight = 1344;
constexpr float kNoticeSize = 60;

}  // namespace

std::vector<std::string> SelectPersonScene::pictureList() const {
    return {"Main_Scene/main_bg.png", "Load_Scene/black.png", "SelectPerson_Scene/select_bg1.png",
            "Load_Scene/common_btn2_0.png"};
}

LoadingLook SelectPersonScene::loadingLook() const {
    LoadingLook look;
    look.animationZ = kLoadingAnimationZ;
    return look;
}

void SelectPersonScene::setup() {
    auto background = engine::Sprite::create("SelectPerson_Scene/select_bg1.png");
    background->setPivot({0, 0});
    add(std::move(background), 0);
    auto notice = text::makeLabel("选择角色", text::standard(text::kRoundedFont, kNoticeSize));
    notice->setPivot({0.5f, 0.5f});
    notice->setPosition(visibleSize.width / 2, kNoticeHeight);
    add(std::move(notice), 1);
}
