/*
 * Leads through the mock stream from the greeting to the results and on to the attribute tutorial.
 * Box taps turn the pages, except on page 4, where the box is shut and the hotspot on the mute
 * button has to be tapped. Page 11 shuts the box again and leaves a smaller hotspot that ends the
 * scene. The tests read the static page counter and text, and probe the overlay's alpha to find
 * the cleared hole.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/graphics/TextureCache.h"
#include "tests/shell/TutorialFixture.h"

namespace {

constexpr engine::Point kMuteHotspot{1090, 530};
// Lies inside the last page's hole, which spans x 451 to 776 and y 363 to 503.
constexpr engine::Point kCloseHotspot{621, 486.5f};
constexpr const char* kMutePanel = "tutoria_living/banned.png";
constexpr const char* kResultsMock = "tutoria_living/tutoria_jiesuan.png";
constexpr const char* kHotspot = "goOut_Scene/goout_img_wangba.png";

class TutorialLivingSceneTest : public TutorialFixture {
  protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        living = start<TutorialLivingScene>();
        ASSERT_TRUE(living != nullptr);
        finishTyping();
    }
    // Box taps up to the mute page, the mute hotspot, then box taps up to page `click`.
    void turnTo(int click) {
        while (TutorialLivingScene::click < std::min(click, 4)) tapAndRead(boxPoint());
        // Page 4 opens on the fourth box tap, so a caller who wants page 4 or an earlier one is
        // done here.
        if (click <= 4) return;
        // Needed once to get past page 4. A later call, such as turnTo(6) from page 5, taps it
        // again without effect, because the hotspot ignores taps by then. Pages can only be turned
        // forward.
        tapAndRead(kMuteHotspot);
        while (TutorialLivingScene::click < click) tapAndRead(boxPoint());
    }
    // A higher index is drawn later and so lies on top. A node that is not in the scene gets the
    // length of the list, which is above every real index.
    int drawIndex(engine::Node* node) const {
        auto order = engine::nodesInDrawingOrder(*scene());
        return static_cast<int>(std::find(order.begin(), order.end(), node) - order.begin());
    }

    TutorialLivingScene* living = nullptr;
};

TEST_F(TutorialLivingSceneTest, StartsWithTheWholeScreenDimmed) {
    EXPECT_EQ(living->pictures().size(), 17u);
    EXPECT_TRUE(sees("接下来我们就正式进入直播啦，第一次直播的你是不是有些小激动呢？"));
    // The first and last pixels of the 1242 by 2688 canvas and its centre: no hole may be open
    // yet.
    for (engine::Point p :
         {engine::Point{0, 0}, engine::Point{621, 1344}, engine::Point{1241, 2687}}) {
        EXPECT_EQ(dimAt(p), kDimmed);
    }
}

// Each page the box opens types its text and clears its own rectangle.
TEST_F(TutorialLivingSceneTest, EachTypedPageShowsItsTextAndItsHole) {
    struct Page {
        int click;
        const char* opening;  // the text's first glyphs
        engine::Rect hole;
    };
    // Page 4 is left out because it types nothing and keeps the text of page 3. It has its own
    // test below.
    const Page pages[] = {
        {1, "直播中，观看的人越多", {{577, 2330}, {420, 240}}},
        {2, "粉丝分成三种", {{9, 951}, {470, 350}}},
        {3, "铁粉和黑粉都会发弹幕", {{0, 0}, {1242, 942}}},
        {5, "也可以选择与黑粉争吵", {{1050, 82}, {180, 680}}},
        {6, "给粉丝发红包", {{1030, 2290}, {160, 180}}},
        {7, "直播过程中可以随时关闭直播结算。", {{1095, 828}, {110, 110}}},
        {8, "当体力归零时", {{240, 2390}, {350, 100}}},
        {9, "结算时平台会收取高额的礼物分成", {{136, 915}, {970, 300}}},
        {10, "每次直播都会提升相应直播内容的熟练度", {{390, 583}, {600, 300}}},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.click);
        turnTo(page.click);
        EXPECT_EQ(TutorialLivingScene::sText.rfind(page.opening, 0), 0u);
        EXPECT_TRUE(sees(TutorialLivingScene::sText));
        // On page 1 this samples (787, 2450), the middle of the hole, and (787, 2572), two points
        // above its top edge.
        EXPECT_TRUE(holeIsAt(page.hole));
        EXPECT_TRUE(engine::Log::contains("qqq = " + std::to_string(page.click)));
    }
}

// On the mute page the box is shut and only the hotspot on the mute button leads on.
TEST_F(TutorialLivingSceneTest, TheMutePageWaitsForTheMuteButton) {
    turnTo(3);
    // Copied now, to show later that page 4 leaves the old text standing.
    const std::string pageThree = TutorialLivingScene::sText;
    tapBox();
    EXPECT_EQ(TutorialLivingScene::click, 4);
    EXPECT_TRUE(holeIsAt({{0, 82}, {1242, 680}}));
    ASSERT_NE(pointer("left"), nullptr);
    EXPECT_EQ(pointer("left")->position(), (engine::Point{1135, 630}));
    EXPECT_FALSE(typing());
    EXPECT_TRUE(sees(pageThree));
    tapBox();
    EXPECT_EQ(TutorialLivingScene::click, 4);

    tap(kMuteHotspot);
    engine::Node* panel = nodeShowing(kMutePanel);
    EXPECT_EQ(panel->position(), (engine::Point{300, 415}));
    EXPECT_FLOAT_EQ(panel->scale(), 1.3f);
    EXPECT_FALSE(itemShowing(kHotspot)->isEnabled());
    EXPECT_TRUE(dialogueBox()->isEnabled());
    // A position off the canvas is how the pointer is put away; the node itself stays in the
    // scene.
    EXPECT_EQ(pointer("left")->position(), (engine::Point{-1050, -580}));
    tapBox();
    // The count goes from 4 to 5 with this box tap, so the tap on the hotspot did not count as a
    // page.
    EXPECT_EQ(TutorialLivingScene::click, 5);
}

// From page 5 to 10 the hotspot still stands on the mute button, enabled by every gate, but
// ignores taps.
TEST_F(TutorialLivingSceneTest, TheMuteHotspotIgnoresTapsAfterItsPage) {
    turnTo(5);
    tap(kMuteHotspot);
    EXPECT_EQ(TutorialLivingScene::click, 5);
    EXPECT_FALSE(living->isLeaving());
    EXPECT_EQ(nodeShowing(kMutePanel)->position(), (engine::Point{300, 415}));
}

// The results page lifts the overlay over the results mock and the dialogue over the overlay.
TEST_F(TutorialLivingSceneTest, TheResultsPageDimsTheResultsMock) {
    turnTo(9);
    engine::Node* results = nodeShowing(kResultsMock);
    EXPECT_EQ(results->position(), (engine::Point{621, 300}));
    // The mock has to lie under the overlay to be dimmed, and the dialogue above it to stay
    // readable.
    EXPECT_LT(drawIndex(results), drawIndex(overlay()));
    EXPECT_LT(drawIndex(overlay()), drawIndex(dialogueBox()));
}

TEST_F(TutorialLivingSceneTest, TheHalfSizeHotspotOnTheResultsEndsIt) {
    turnTo(10);
    tapBox();
    EXPECT_EQ(TutorialLivingScene::click, 11);
    EXPECT_TRUE(holeIsAt({{451, 363}, {325, 140}}));
    EXPECT_FALSE(dialogueBox()->isEnabled());
    EXPECT_FLOAT_EQ(itemShowing(kHotspot)->scale(), 0.5f);
    EXPECT_EQ(pointer()->position(), (engine::Point{621, 420}));
    // The hotspot has moved away from the mute button, so a tap at its old place must not end the
    // scene.
    tap(kMuteHotspot);
    EXPECT_FALSE(living->isLeaving());

    tap(kCloseHotspot);
    ASSERT_TRUE(living->isLeaving());
    advance(1.0f);
    frames(1);
    EXPECT_TRUE(sceneAs<TutorialDetailScene>() != nullptr);
    // The pictures of this tutorial must have left the cache once the next one is up.
    EXPECT_EQ(engine::TextureCache::instance().find("tutoria_living/tutoria_living.png"), nullptr);
}

}  // namespace
