/*
 * Runs text scripts through the headless player against small scenes defined here and checks the
 * result code, the failure text and the effects on log, files and frame counts. play() puts up a
 * fresh PlayerTestScene before its script, while calling player->run() directly goes on with the
 * scene and state already there. The last test times two deliberately slow scenes to see whether
 * the frame statistics blame the right one. The director, log and host bridge are shared by the
 * whole process, so tests that repeat cases or set a callback clear them in between.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "desktop/DesktopActivity.h"
#include "desktop/HeadlessPlayer.h"
#include "desktop/Options.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/host/HostBridge.h"
#include "engine/ui/Menu.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SampleSave.h"

namespace {

constexpr const char* kFont = "fonts/GenSenRounded-B.ttc";

// A screen with one caption and one button whose caption is a label inside its menu item.
class PlayerTestScene : public engine::Scene {
  public:
    bool init() override {
        if (!Scene::init()) return false;
        auto caption = engine::Label::create("等待", kFont, 50);
        caption->setPosition({621, 2000});
        // The scene holds the label; caption_ is only a plain pointer for the button's callback to
        // write through.
        caption_ = add(caption);

        auto item =
            engine::SpriteMenuItem::create(plate(), plate(), nullptr, [this](engine::MenuItem*) {
                // A press leaves two traces, a changed caption and a log line, so scripts can
                // check it either way.
                caption_->setText("完成");
                engine::log("button pressed");
            });
        item->setPosition({300, 500});
        auto label = engine::Label::create("按钮", kFont, 40);
        label->setPosition({20, 20});  // off the item's centre: the tap must hit the item anyway
        item->add(label);
        // A disabled button whose caption is laid over it rather than held by it.
        auto shut = engine::SpriteMenuItem::create(plate(), plate());
        shut->setPosition({900, 500});
        shut->setEnabled(false);
        auto menu = engine::Menu::create();
        menu->addItem(item);
        menu->addItem(shut);
        add(menu);
        auto shutCaption = engine::Label::create("关闭", kFont, 40);
        shutCaption->setPosition({900, 500});
        // Added to the scene and not to the item, so only its position links this caption to the
        // disabled button.
        add(shutCaption, 1);

        auto picture = engine::Sprite::create("Load_Scene/black.png");
        picture->setScale(0.1f);
        picture->setPosition({621, 1500});
        add(picture);
        return true;
    }

  private:
    // An empty node with a size needs no picture file and still gives the button an area of 200 x
    // 100. Each call makes a new node, so the two states of an item don't share one.
    static std::shared_ptr<engine::Node> plate() {
        auto node = engine::Node::create();
        node->setSize({200, 100});
        return node;
    }
    engine::Label* caption_ = nullptr;
};

// Busy for `seconds` of real time: a frame of known cost.
void spin(double seconds) {
    // The steady clock can't be set back, so the loop lasts at least the given time. With 0 it
    // ends almost at once.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
    }
}

// A scene that costs `entryCost` to make.
class SlowEntryScene : public engine::Scene {
  public:
    // Static because makeNode() is given no arguments here. It has to be set before the scene is
    // made and keeps its value until the next case sets it.
    static inline double entryCost = 0;
    bool init() override {
        spin(entryCost);
        return Scene::init();
    }
};

// A scene with one step of `stepCost` at 0.5 s that then, at 1 s, changes to SlowEntryScene.
class SlowStepScene : public engine::Scene {
  public:
    static inline double stepCost = 0;
    bool init() override {
        if (!Scene::init()) return false;
        // The delays count game time, while spin() burns real time. stepCost is read when the step
        // runs, not when it is scheduled.
        after(0.5f, "slow", [](float) { spin(stepCost); });
        after(1.0f, "next", [](float) {
            // The new scene is built inside this call, so its entryCost falls into the same frame
            // while SlowStepScene is still being left.
            engine::Director::instance().replace(engine::makeNode<SlowEntryScene>());
        });
        return true;
    }
};

// The least an application needs here: launching builds nothing, and the background and foreground
// hooks stop and restart the frame loop that the script commands of those names depend on.
class NoHost : public engine::Application {
  public:
    bool onLaunch() override { return true; }
    void onBackground() override { engine::Director::instance().pauseLoop(); }
    void onForeground() override { engine::Director::instance().resumeLoop(); }
};

class HeadlessPlayerTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        player.emplace(app, savePath());
    }
    void TearDown() override {
        // Undoes SetUp() in reverse order: the player goes before the fixture it was built on.
        player.reset();
        GameFixture::TearDown();
    }
    int play(const std::string& script) {
        run(engine::makeNode<PlayerTestScene>());
        return player->run(parseScript(script));
    }
    NoHost app;
    // Made once the test's save folder exists.
    std::optional<HeadlessPlayer> player;
};

TEST_F(HeadlessPlayerTest, TapTextPressesTheMenuItemHoldingTheLabel) {
    EXPECT_EQ(play("expect-scene PlayerTestScene\n"
                   "expect-text \"等待\"\n"
                   "tap-text \"按钮\"\n"
                   "expect-log \"button pressed\"\n"
                   "expect-text \"完成\"\n"
                   "expect-no-text \"等待\"\n"),
              HeadlessPlayer::kPassed)
        << player->failure();
}

TEST_F(HeadlessPlayerTest, FailedExpectationNamesTheLineAndWhatWasSeen) {
    EXPECT_EQ(play("wait 0.1\n\nexpect-text \"完成\"\n"), HeadlessPlayer::kFailed);
    EXPECT_NE(player->failure().find("line 3"), std::string::npos) << player->failure();
    EXPECT_NE(player->failure().find("\"等待\""), std::string::npos) << player->failure();
}

TEST_F(HeadlessPlayerTest, UnreadableScriptsAreRefusedBeforeAnythingRuns) {
    // In turn: a missing coordinate, an unknown command, an unclosed quote and a word where a
    // number belongs.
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
    // Uses run() and not play(), which would put up a new scene. Only the three requested frames
    // may be added to the count taken while the loop was stopped.
    ASSERT_EQ(player->run(parseScript("foreground\nframes 3\n")), HeadlessPlayer::kPassed);
    EXPECT_EQ(engine::Director::instance().frameCount(), stopped + 3);
}

TEST_F(HeadlessPlayerTest, EachCommandPassesWhenItHoldsAndFailsWhenItDoesNot) {
    // The expect-save-kind cases below look up their paths in this save.
    writeSave(sample::save());
    struct Case {
        const char* script;
        int result;
    };
    // Many cases come in pairs, so that a command that always passed or always failed would be
    // caught. Leaving out cancel lets the button fire, which makes expect-no-log fail. A caption
    // without a button, such as the first label, counts as neither enabled nor disabled, and a
    // path missing from the save has no kind. Wrong frame counts like 2.5 and -1 give kFailed, not
    // kUnreadable, since numbers are checked only when their line runs.
    const Case cases[] = {
        {"press 300 500\ncancel\nrelease 300 500\nexpect-no-log \"button pressed\"\n",
         HeadlessPlayer::kPassed},
        {"press 300 500\nrelease 300 500\nexpect-no-log \"button pressed\"\n",
         HeadlessPlayer::kFailed},
        {"expect-picture Load_Scene/black.png\n", HeadlessPlayer::kPassed},
        {"expect-picture Main_Scene/main_bg.png\n", HeadlessPlayer::kFailed},
        {"expect-enabled \"按钮\"\nexpect-disabled \"关闭\"\n", HeadlessPlayer::kPassed},
        {"expect-disabled \"按钮\"\n", HeadlessPlayer::kFailed},
        {"expect-enabled \"关闭\"\n", HeadlessPlayer::kFailed},
        {"expect-enabled \"等待\"\n", HeadlessPlayer::kFailed},
        {"expect-save-kind allSave list\nexpect-save-kind delSave dict\n"
         "expect-save-kind selectLoad text\nexpect-save-kind gem integer\n"
         "expect-save-kind Music real\n",
         HeadlessPlayer::kPassed},
        {"expect-save-kind gem text\n", HeadlessPlayer::kFailed},
        {"expect-save-kind nothing/here dict\n", HeadlessPlayer::kFailed},
        {"expect-save-kind gem number\n", HeadlessPlayer::kFailed},
        {"open-scene SchoolScene\nexpect-scene SchoolScene\n", HeadlessPlayer::kPassed},
        {"open-scene NoSuchScene\n", HeadlessPlayer::kFailed},
        {"frames 3\n", HeadlessPlayer::kPassed},
        {"frames 2.5\n", HeadlessPlayer::kFailed},
        {"frames -1\n", HeadlessPlayer::kFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A button press logged by an earlier case would otherwise make expect-no-log fail in a
        // later one.
        engine::Log::clear();
        EXPECT_EQ(play(c.script), c.result) << player->failure();
        // Drops the scene the case ended on, which may be SchoolScene, before the next one starts.
        engine::Director::instance().reset();
    }
}

// A label's text may come from the save with any bytes; the tree is written with them replaced,
// as the screen draws them, and the player goes on.
TEST_F(HeadlessPlayerTest, TheTreeOfALabelWithMalformedUtf8IsWrittenWithTheBytesReplaced) {
    run(engine::makeNode<PlayerTestScene>());
    auto* caption = dynamic_cast<engine::Label*>(nodeShowing("等待"));
    ASSERT_NE(caption, nullptr);
    // 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte character but no continuation byte
    // follows. Each becomes its own U+FFFD, written as EF BF BD, and the characters on both sides
    // survive.
    caption->setText("名\xff\xc3字");
    const std::filesystem::path tree = savePath().parent_path() / "tree.json";
    ASSERT_EQ(player->run(parseScript("dump-tree " + tree.string() + "\n")),
              HeadlessPlayer::kPassed)
        << player->failure();
    std::ifstream in(tree);
    const std::string written((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("名\xEF\xBF\xBD\xEF\xBF\xBD字"), std::string::npos) << written;
}

TEST_F(HeadlessPlayerTest, ShowAdWaitsForTheScriptsHostCallback) {
    int callbacks = 0;
    engine::HostBridge::instance().setCallback([&callbacks] { ++callbacks; });
    // The call is answered, but it doesn't run the callback itself: 120 frames pass with the count
    // at 0 until the script says host-callback.
    EXPECT_TRUE(engine::HostBridge::instance().callStatic(desktop::DesktopActivity::kClassPath,
                                                          "showAd", "()V"));
    ASSERT_EQ(play("frames 120\n"), HeadlessPlayer::kPassed);
    EXPECT_EQ(callbacks, 0);
    ASSERT_EQ(player->run(parseScript("host-callback\n")), HeadlessPlayer::kPassed);
    EXPECT_EQ(callbacks, 1);
    // The callback refers to a local variable, so it has to leave the bridge before the test
    // returns.
    engine::HostBridge::instance().reset();
}

TEST(HeadlessOptionsTest, ACraftedSaveNeedsADataFolderOfItsOwn) {
    EXPECT_FALSE(parseOptions({"--headless", "--save", "deep.plist"}).options);
    const auto parsed = parseOptions({"--data-dir", "/tmp/run", "--save", "deep.plist"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->save, std::filesystem::path("deep.plist"));
}

}  // namespace

// Each case makes one place slow and leaves the other free, so the slowest frame has one possible
// cause: a step of the running scene or the building of the next.
TEST_F(HeadlessPlayerTest, FrameStatsFindTheSlowestStepAndItsScene) {
    const struct {
        double step;
        double entry;
        const char* where;
    } cases[] = {
        {0.3, 0.0, "in SlowStepScene (running)"},
        {0.0, 0.3, "in SlowEntryScene (building)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        SlowStepScene::stepCost = c.step;
        SlowEntryScene::entryCost = c.entry;
        FrameStats stats;
        player->setFrameStats(&stats);
        run(engine::makeNode<SlowStepScene>());
        // The 90 frames make 1.5 s of game time, enough to pass both the step at 0.5 s and the
        // change at 1 s.
        ASSERT_EQ(player->run(parseScript("frames 90\n")), HeadlessPlayer::kPassed);
        // The player holds only a pointer to stats, which ends with this round of the loop.
        player->setFrameStats(nullptr);

        EXPECT_EQ(stats.frames(), 90u);
        EXPECT_GE(stats.maximum(), 0.3);
        // One slow frame in 90 must raise the maximum but not the median.
        EXPECT_LT(stats.percentile(0.5), 0.1);
        EXPECT_NE(stats.report().find(c.where), std::string::npos) << stats.report();
        // 1.5 s of game, and at least the slow step's 0.3 s of wall time.
        EXPECT_GT(stats.speedOverRealTime(), 0);
        // At least 0.3 s of real time has passed, so the ratio can't exceed 1.5 / 0.3 = 5.
        EXPECT_LE(stats.speedOverRealTime(), 1.5 / 0.3);
    }
}
