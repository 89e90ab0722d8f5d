#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/graphics/Label.h"
#include "engine/ui/Menu.h"
#include "tests/support/GameFixture.h"
#include "ui/DialogueWidgets.h"
#include "ui/Typewriter.h"

namespace {

// 35 Chinese glyphs, 105 bytes.
const std::string kLongPage =
    "成为主播的基础内容就讲完了，我也该回到总部啦。更多的内容等待你去挖掘。";

// A plain scene hosting one typewriter with a dialogue label and two buttons; the page text and
// counter stand for a host class's statics.
class TypewriterTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        run(engine::Scene::create());
        host = scene();
        label = dialogue::addLabel(*host, 0, {200, 700});
        engine::Menu* menu = dialogue::addMenu(*host, 0);
        for (engine::MenuItem*& button : buttons) {
            button = dialogue::addHotspot(*menu, dialogue::kContinuePicture, {0, 0}, nullptr);
            button->setEnabled(false);
        }
        typewriter = std::make_unique<Typewriter>(*host, text, counter);
        typewriter->setLabel(label);
        typewriter->setButtons({buttons[0], buttons[1]});
    }
    void TearDown() override {
        typewriter.reset();
        GameFixture::TearDown();
    }

    // Types `page`, then runs the frame in which the reveals and the gate start: time 0.
    void type(const std::string& page) {
        text = page;
        typewriter->print([this](float elapsed) { typewriter->runGate(elapsed); });
        frames(1);
    }
    // Runs frames until `seconds` after the start of typing.
    void until(float seconds) {
        const int target = static_cast<int>(seconds * 60 + 0.5f);
        frames(target - elapsedFrames);
        elapsedFrames = target;
    }
    bool open() const { return buttons[0]->isEnabled() && buttons[1]->isEnabled(); }
    bool shown(int glyph) const { return label->letter(glyph)->isVisible(); }

    static constexpr float kFrame = 1.0f / 60;

    std::string text;
    float counter = 0;
    engine::Node* host = nullptr;
    engine::Label* label = nullptr;
    engine::MenuItem* buttons[2] = {};
    std::unique_ptr<Typewriter> typewriter;
    int elapsedFrames = 0;
};

TEST_F(TypewriterTest, AnEmptyPageOpensAtTheFirstGateRun) {
    type("");
    EXPECT_EQ(label->letterCount(), 0);
    until(Typewriter::kGateInterval - kFrame);
    EXPECT_FALSE(open());
    until(Typewriter::kGateInterval);
    EXPECT_TRUE(open());
    EXPECT_FALSE(host->hasTimer(Typewriter::kGateKey));
}

TEST_F(TypewriterTest, GlyphsShowOneByOneAndTheButtonsOpenAfterTheLastOne) {
    type(kLongPage);
    ASSERT_EQ(label->letterCount(), 35);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(34));
    until(0.05f + kFrame);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));

    until(1.70f - 2 * kFrame);
    EXPECT_TRUE(shown(33));
    EXPECT_FALSE(shown(34));
    until(1.70f + kFrame);
    EXPECT_TRUE(shown(34));
    // The counter reaches 35 at the run of 1.75 s; the test before counting opens the next run.
    until(1.75f + kFrame);
    EXPECT_FALSE(open());
    until(1.80f + kFrame);
    EXPECT_TRUE(open());
    EXPECT_FLOAT_EQ(counter, 35.0f);
}

// The wait counts bytes: a Latin letter weighs a third of a Chinese glyph.
TEST_F(TypewriterTest, TheWaitCountsBytesNotGlyphs) {
    struct Case {
        std::string page;
        float opensAt;
    };
    for (const Case& c :
         {Case{"abc", 0.10f}, Case{"中", 0.10f}, Case{"中文", 0.15f}, Case{"abcdefghi", 0.20f}}) {
        SCOPED_TRACE(c.page);
        counter = 0;
        elapsedFrames = 0;
        for (engine::MenuItem* button : buttons) button->setEnabled(false);
        type(c.page);
        until(c.opensAt - kFrame);
        EXPECT_FALSE(open());
        until(c.opensAt + kFrame);
        EXPECT_TRUE(open());
    }
}

// The hub's second visit: the counter left by an earlier page lets a new page through at once,
// while its glyphs still show one by one.
TEST_F(TypewriterTest, ACounterLeftHighOpensAtTheFirstRunWhileGlyphsStillShow) {
    counter = 40;
    type(kLongPage);
    until(Typewriter::kGateInterval + kFrame);
    EXPECT_TRUE(open());
    EXPECT_FALSE(shown(34));
}

}  // namespace
