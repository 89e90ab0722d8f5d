#include <gtest/gtest.h>

#include "desktop/HeadlessPlayer.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/ui/Menu.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr const char* kFont = "fonts/GenSenRounded-B.ttc";

// A screen with one caption and one button whose caption is a label inside its menu item.
class PlayerTestScene : public engine::Scene {
  public:
    bool init() override {
        if (!Scene::init()) return false;
        auto caption = engine::Label::create("等待", kFont, 50);
        caption->setPosition({621, 2000});
        caption_ = add(caption);

        auto item =
            engine::SpriteMenuItem::create(plate(), plate(), nullptr, [this](engine::MenuItem*) {
                caption_->setText("完成");
                engine::log("button pressed");
            });
        item->setPosition({300, 500});
        auto label = engine::Label::create("按钮", kFont, 40);
        label->setPosition({20, 20});  // off the item's centre: the tap must hit the item anyway
        item->add(label);
        auto menu = engine::Menu::create();
        menu->addItem(item);
        add(menu);
        return true;
    }

  private:
    static std::shared_ptr<engine::Node> plate() {
        auto node = engine::Node::create();
        node->setSize({200, 100});
        return node;
    }
    engine::Label* caption_ = nullptr;
};

class NoHost : public engine::Application {
  public:
    bool onLaunch() override { return true; }
    void onBackground() override { engine::Director::instance().pauseLoop(); }
    void onForeground() override { engine::Director::instance().resumeLoop(); }
};

class HeadlessPlayerTest : public GameFixture {
  protected:
    int play(const std::string& script) {
        run(engine::makeNode<PlayerTestScene>());
        return player.run(parseScript(script));
    }
    NoHost app;
    HeadlessPlayer player{app, savePath()};
};

TEST_F(HeadlessPlayerTest, TapTextPressesTheMenuItemHoldingTheLabel) {
    EXPECT_EQ(play("expect-scene PlayerTestScene\n"
                   "expect-text \"等待\"\n"
                   "tap-text \"按钮\"\n"
                   "expect-log \"button pressed\"\n"
                   "expect-text \"完成\"\n"
                   "expect-no-text \"等待\"\n"),
              HeadlessPlayer::kPassed)
        << player.failure();
}

TEST_F(HeadlessPlayerTest, FailedExpectationNamesTheLineAndWhatWasSeen) {
    EXPECT_EQ(play("wait 0.1\n\nexpect-text \"完成\"\n"), HeadlessPlayer::kFailed);
    EXPECT_NE(player.failure().find("line 3"), std::string::npos) << player.failure();
    EXPECT_NE(player.failure().find("\"等待\""), std::string::npos) << player.failure();
}

TEST_F(HeadlessPlayerTest, UnreadableScriptsAreRefusedBeforeAnythingRuns) {
    for (const char* script : {"tap 1\n", "jump 3\n", "expect-text \"open\n", "wait soon\n"}) {
        const int result = play(script);
        // A bad number is only found when its line runs; everything else before the first frame.
        EXPECT_TRUE(result == HeadlessPlayer::kUnreadable || result == HeadlessPlayer::kFailed)
            << script;
    }
    EXPECT_EQ(play("frames 1\njump 3\n"), HeadlessPlayer::kUnreadable);
    EXPECT_EQ(engine::Director::instance().frameCount(), 0u);
}

TEST_F(HeadlessPlayerTest, BackgroundStopsTheFrameLoopUntilForeground) {
    ASSERT_EQ(play("background\nwait 1\n"), HeadlessPlayer::kPassed);
    const auto stopped = engine::Director::instance().frameCount();
    ASSERT_EQ(player.run(parseScript("foreground\nframes 3\n")), HeadlessPlayer::kPassed);
    EXPECT_EQ(engine::Director::instance().frameCount(), stopped + 3);
}

}  // namespace
