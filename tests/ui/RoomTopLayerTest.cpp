/*
 * Builds the top bar over hand-made saves, alone in a plain scene or as part of the hub, the
 * stream and the karaoke bar, and compares its labels, pictures and boxes with expected values. A
 * slot reaches the bar by way of the written save, so the save has to be on file before a scene or
 * bar is created. The bar's static flags isScene and isHeadAble are shared by all bars and steer
 * what it builds and how it takes taps. Checks of visibility draw the running scene into a
 * software canvas and compare pixels, while column checks compare the world boxes of the labels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQueries.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/SoftwareCanvas.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "save/Keys.h"
#include "save/SlotView.h"
#include "scenes/character/DetailsScene.h"
#include "scenes/hub/RoomScene.h"
#include "scenes/stream/PlayScene.h"
#include "scenes/venues/KTVScene.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SampleSave.h"
#include "ui/RoomTopLayer.h"

using engine::Value;

namespace {

constexpr const char* kSun = "Scene_Room/room_img_sun.png";
constexpr const char* kMoon = "Scene_Room/dating_moon.png";

// The screens the bar is checked on: the hub, the stream and a venue.
struct BarVisit {
    // Goes into failure messages to tell the visits apart.
    const char* screen;
    // A factory rather than a ready scene: each visit calls it after the save is written and the
    // Director reset, so the scene is built from that save.
    std::function<std::shared_ptr<engine::Scene>()> make;
};
const BarVisit kBarVisits[] = {
    {"hub", [] { return RoomScene::createScene(); }},
    {"stream", [] { return PlayScene::createScene(); }},
    {"karaoke bar", [] { return KTVScene::createScene(); }},
};

int countPictures(engine::Node& root, const std::string& picture) {
    int count = 0;
    for (engine::Node* node : engine::nodesInDrawingOrder(root)) {
        if (node->shownPicture() == picture) ++count;
    }
    return count;
}

// The scene drawn at half the design size.
std::unique_ptr<engine::SoftwareCanvas> drawnScene() {
    // 621 x 1344 pixels at scale 0.5 cover 1242 x 2688 design units; 1242 is also the right edge
    // the column test holds the figures to.
    auto canvas = std::make_unique<engine::SoftwareCanvas>(621, 1344, 0.5f);
    engine::Director::instance().drawScene(*canvas);
    return canvas;
}

// How many pixels of the label's box change when it is hidden: none when something covers it.
int pixelsShownBy(engine::Label& label) {
    // Draws the scene twice, with and without the label, and counts the pixels that differ inside
    // its box. The label is made visible again before returning, so the caller's scene is left as
    // it was.
    const auto shown = drawnScene();
    label.setVisible(false);
    const auto hidden = drawnScene();
    label.setVisible(true);
    const engine::Rect box = label.worldBounds();
    const float scale = shown->scale();
    // Height in design units, 1344 / 0.5 = 2688. Pixel rows count down from the top while world y
    // counts up from the bottom, so the loop starts at height - maxY: a box whose top is at 2600
    // starts at row (2688 - 2600) * 0.5 = 44.
    const float height = static_cast<float>(shown->height()) / scale;
    int changed = 0;
    for (int row = static_cast<int>((height - box.maxY()) * scale);
         row < static_cast<int>((height - box.minY()) * scale); ++row) {
        for (int column = static_cast<int>(box.minX() * scale);
             column < static_cast<int>(box.maxX() * scale); ++column) {
            if (!(shown->pixelAt(column, row) == hidden->pixelAt(column, row))) ++changed;
        }
    }
    return changed;
}

// The top-most top bar of the running scene.
RoomTopLayer* topBarOf(engine::Scene& scene) {
    RoomTopLayer* found = nullptr;
    for (engine::Node* node : engine::nodesInDrawingOrder(scene)) {
        // Later nodes are drawn over earlier ones, so overwriting the match leaves the top-most
        // bar. The result stays null when the scene has none, which callers assert on before using
        // it.
        if (auto* bar = dynamic_cast<RoomTopLayer*>(node)) found = bar;
    }
    return found;
}

}  // namespace

class RoomTopLayerTest : public GameFixture {
  protected:
    // A running plain scene carrying a bar built over slot 1 as `slot`.
    RoomTopLayer* barOver(Value slot) {
        // The slot goes to index 1 and kSelectLoad is set to the same number, as the bar is given
        // no slot directly. Flags such as isScene must be set before this call if they are to
        // affect how the bar is built.
        Value root = sample::save();
        (*root.dict())[keys::kSelectLoad] = "1";
        root.findPath("allSave")->setAt(1, std::move(slot));
        writeSave(root);
        auto host = engine::Scene::create();
        // The caller gets a plain pointer into the host scene, so it is used only while that scene
        // runs; the loops below finish with the bar before they reset the Director.
        RoomTopLayer* bar = host->add(RoomTopLayer::create());
        run(host);
        frames(1);
        return bar;
    }
};

TEST_F(RoomTopLayerTest, HourDayAndBackdropFollowTheGameClock) {
    enum Shown { Morning, Afternoon, Night };
    struct Case {
        // Hours since the start of the game, not the hour of the day.
        int time;
        const char* hour;
        const char* day;
        Shown backdrop;
        bool sun;
    };
    // Both sides of every change of backdrop are covered: 6 to 18 is morning, 19 to 21 afternoon,
    // and 22 to 5 night across midnight. Days count from 1, so 24 * 9 + 7 = 223 gives 223 / 24 + 1
    // = day 10 at 223 % 24 = 7:00. The sun goes with the morning backdrop alone; the other two
    // show the moon.
    const Case cases[] = {
        {0, "0:00", "第1天", Night, false},       {5, "5:00", "第1天", Night, false},
        {6, "6:00", "第1天", Morning, true},      {18, "18:00", "第1天", Morning, true},
        {19, "19:00", "第1天", Afternoon, false}, {21, "21:00", "第1天", Afternoon, false},
        {22, "22:00", "第1天", Night, false},     {23, "23:00", "第1天", Night, false},
        {24, "0:00", "第2天", Night, false},      {24 * 9 + 7, "7:00", "第10天", Morning, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        RoomTopLayer* bar = barOver(sample::playedSlot(0, c.time));

        EXPECT_EQ(bar->hourLabel->text(), c.hour);
        EXPECT_EQ(bar->dayLabel->text(), c.day);
        // Stops the test before the null pointer is used: a bar built with isScene at 1 has no
        // backdrops at all.
        ASSERT_NE(bar->bgMorning, nullptr);
        // All three backdrops exist at once and the hour picks one by opacity, so the two others
        // must be fully transparent and not merely drawn below.
        EXPECT_EQ(bar->bgMorning->opacity(), c.backdrop == Morning ? 255 : 0);
        EXPECT_EQ(bar->bgAfternoon->opacity(), c.backdrop == Afternoon ? 255 : 0);
        EXPECT_EQ(bar->bgNight->opacity(), c.backdrop == Night ? 255 : 0);
        EXPECT_EQ(countPictures(*bar, kSun), c.sun ? 1 : 0);
        EXPECT_EQ(countPictures(*bar, kMoon), c.sun ? 0 : 1);
        engine::Director::instance().reset();
    }
}

TEST_F(RoomTopLayerTest, FiguresShowTheSlotAsStored) {
    // Power is stored as text and money as a number on purpose, since a save may hold either and
    // both must show as plain digits.
    Value slot = sample::playedSlot(1, 30);
    (*slot.dict())[keys::kPower] = "12";
    (*slot.dict())[keys::kMoney] = 120;
    RoomTopLayer* bar = barOver(slot);

    EXPECT_EQ(bar->moneyLabel->text(), "120");
    EXPECT_EQ(bar->powerLabel->text(), "12/80");
    EXPECT_EQ(bar->peopleLabel->text(), "250");
    EXPECT_EQ(bar->fansLabel->text(), "127");
    // The glow is already in place behind its zero opacity, lying exactly on the icon.
    EXPECT_EQ(bar->powerGlow->opacity(), 0);
    EXPECT_EQ(bar->powerGlow->position(), bar->powerIcon->position());
    EXPECT_TRUE(engine::Log::contains("1223120"));
    EXPECT_TRUE(sees("直播间人数"));
    EXPECT_TRUE(sees("粉丝"));
    // Only nodes that are menu items count, because the portrait has to be a button and not just a
    // picture. Matching the end of the type name also accepts longer names that finish in
    // MenuItem.
    int portraitButtons = 0;
    for (engine::Node* node : engine::nodesInDrawingOrder(*bar)) {
        if (node->typeName().ends_with("MenuItem") && node->shownPicture() == sample::kPortrait) {
            ++portraitButtons;
        }
    }
    EXPECT_EQ(portraitButtons, 1);
}

TEST_F(RoomTopLayerTest, FiguresAreCutToWhatTheBarCanHold) {
    // The smallest 64-bit number has 20 characters, sign included, the longest a 64-bit figure can
    // be. It has to come through uncut, from text as well as from a number.
    const std::string longest = "-9223372036854775808";
    std::string chinese;
    // Thirty glyphs of three UTF-8 bytes each. The cut counts glyphs and not bytes, hence the 3 *
    // kShownFigureLength below; a cut by bytes could split a glyph.
    for (int i = 0; i < 30; ++i) chinese += "金";
    Value slot = sample::playedSlot(1, 30);
    (*slot.dict())[keys::kMoney] = std::string(8 << 20, '9');
    (*slot.dict())[keys::kPower] = chinese;
    (*slot.dict())[keys::kPeopleNum] = 1e300;
    RoomTopLayer* bar = barOver(slot);

    EXPECT_EQ(bar->moneyLabel->text(), std::string(kShownFigureLength, '9'));
    EXPECT_EQ(bar->powerLabel->text(), chinese.substr(0, 3 * kShownFigureLength) + "/80");
    // The double nearest to 1e300 is not a round number, so its full decimal form starts with
    // these digits. It runs to 301 digits, of which the first 20 are kept.
    EXPECT_EQ(bar->peopleLabel->text(), "10000000000000000525");
    EXPECT_EQ(shownFigure(Value(longest)), longest);
    EXPECT_EQ(shownFigure(Value(std::numeric_limits<long long>::min())), longest);
}

TEST_F(RoomTopLayerTest, MissingValuesShowEmptyOrZero) {
    // The slot is marked as used but holds no figures. Figures copied from the save show as empty
    // text, while derived ones such as the power limit, the fans total and the clock fall back to
    // zero, which reads as 0:00 on day 1.
    Value bare(engine::ValueDict{{keys::kIsType, "1"}});
    RoomTopLayer* bar = barOver(bare);

    EXPECT_EQ(bar->moneyLabel->text(), "");
    EXPECT_EQ(bar->powerLabel->text(), "/0");
    EXPECT_EQ(bar->peopleLabel->text(), "");
    EXPECT_EQ(bar->fansLabel->text(), "0");
    EXPECT_EQ(bar->hourLabel->text(), "0:00");
    EXPECT_EQ(bar->dayLabel->text(), "第1天");
}

TEST_F(RoomTopLayerTest, HostWithItsOwnTopPictureGetsNoBackdrop) {
    // Set before the bar is built, since the flag decides whether the backdrops are created.
    // Everything else stays: at hour 8 the sun is still shown once.
    RoomTopLayer::isScene = 1;
    RoomTopLayer* bar = barOver(sample::playedSlot(0, 8));

    EXPECT_EQ(bar->bgMorning, nullptr);
    EXPECT_EQ(bar->bgAfternoon, nullptr);
    EXPECT_EQ(bar->bgNight, nullptr);
    EXPECT_EQ(countPictures(*bar, "Scene_Room/room_bg_top_morning.png"), 0);
    EXPECT_EQ(bar->moneyLabel->text(), "1500");
    EXPECT_EQ(countPictures(*bar, kSun), 1);
    EXPECT_TRUE(engine::Log::contains("1223121"));
}

TEST_F(RoomTopLayerTest, PortraitOpensTheAttributesTabUnlessHeadIsDisabled) {
    // World y runs up from the bottom, so this is 187 units below the top edge of the 2688-unit
    // screen.
    const engine::Point portrait{127, 2688 - 187};
    // Despite its name, 1 turns the portrait off and 0 turns it on.
    RoomTopLayer::isHeadAble = 1;
    barOver(sample::playedSlot(0, 8));
    tap(portrait);
    frames(2);
    EXPECT_EQ(sceneAs<DetailsScene>(), nullptr);
    EXPECT_NE(engine::TextureCache::instance().find("Scene_Room/room_img_jinbi.png"), nullptr);

    // The same bar is tapped again without being rebuilt, so the flag has to be read at the moment
    // of the tap.
    RoomTopLayer::isHeadAble = 0;
    tap(portrait);
    ASSERT_NE(sceneAs<DetailsScene>(), nullptr);
    // The bar's picture was in the cache while the bar was up; leaving for the details has to
    // release it.
    EXPECT_EQ(engine::TextureCache::instance().find("Scene_Room/room_img_jinbi.png"), nullptr);

    // The tab's way back leads to the hub, which takes the top bar's flags.
    RoomTopLayer::isHeadAble = 1;
    waitForLoads();
    tapText("返  回");
    advance(1.1f);
    ASSERT_NE(sceneAs<RoomScene>(), nullptr);
    waitForLoads();
    EXPECT_EQ(RoomTopLayer::isScene, 1);
    // The flag was put to 1 before the way back, so a 0 here can only have been written on that
    // way.
    EXPECT_EQ(RoomTopLayer::isHeadAble, 0);
}

TEST_F(RoomTopLayerTest, ShowSlotSetsTheFiguresAHostChangesInOneCall) {
    RoomTopLayer* bar = barOver(sample::playedSlot(0, 30));
    // A marker no slot holds: it survives showSlot only if that call leaves the people figure
    // alone, as it belongs to the host.
    bar->peopleLabel->setText("999");
    // 24 * 4 + 19 = 115 hours, which is day 115 / 24 + 1 = 5 at 19:00.
    Value changed = sample::playedSlot(0, 24 * 4 + 19);
    (*changed.dict())[keys::kMoney] = "88";
    (*changed.dict())[keys::kPower] = 7;
    bar->showSlot(SlotView(changed));
    EXPECT_EQ(bar->moneyLabel->text(), "88");
    EXPECT_EQ(bar->powerLabel->text(), "7/80");
    EXPECT_EQ(bar->hourLabel->text(), "19:00");
    EXPECT_EQ(bar->dayLabel->text(), "第5天");
    EXPECT_EQ(bar->peopleLabel->text(), "999");
}

namespace {

// Between the two separators, whose inner edges stand at 855 and 1021.
void expectFansWithinTheirColumn(const RoomTopLayer& bar) {
    const engine::Rect fans = bar.fansLabel->worldBounds();
    // An empty box could lie inside the column and pass the other tests, so the label must have
    // some width.
    EXPECT_GT(fans.size.width, 0);
    EXPECT_GE(fans.minX(), 855);
    EXPECT_LE(fans.maxX(), 1021);
    EXPECT_LT(fans.maxX(), bar.dayLabel->worldBounds().minX());
}

}  // namespace

TEST_F(RoomTopLayerTest, TheFansFigureStaysWithinItsColumnAndAtFullSizeWhenItFits) {
    struct Case {
        long long passers;
        long long haters;
        const char* shown;
        bool fullSize;
    };
    // 5085 + 2147483647 = 2147488732 is past the largest signed 32-bit number, so the sum has to
    // be made in 64 bits. Its ten digits are too wide for the column and are scaled down, while
    // 127 keeps scale 1.
    const Case cases[] = {
        {100, 27, "127", true},
        {5085, 2147483647, "2147488732", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Value slot = sample::playedSlot(0, 24 * 80 + 9);
        auto& fields = *slot.dict();
        fields[keys::kFansNum1] = c.passers;
        fields[keys::kFansNum2] = 0;
        fields[keys::kFansNum3] = c.haters;
        fields[keys::kFansNum4] = 0;
        RoomTopLayer* bar = barOver(slot);
        EXPECT_EQ(bar->fansLabel->text(), c.shown);
        EXPECT_EQ(bar->fansLabel->scale() == 1.0f, c.fullSize);
        expectFansWithinTheirColumn(*bar);
        engine::Director::instance().reset();
    }

    // The stream's running total goes through the same fitting, both ways.
    RoomTopLayer* bar = barOver(sample::playedSlot(0, 30));
    bar->showFans(2147488732);
    EXPECT_EQ(bar->fansLabel->text(), "2147488732");
    EXPECT_LT(bar->fansLabel->scale(), 1.0f);
    expectFansWithinTheirColumn(*bar);
    // A short figure after a long one has to return to full size; the fitting must start from
    // scale 1 and not from the scale left behind.
    bar->showFans(5);
    EXPECT_EQ(bar->fansLabel->scale(), 1.0f);
}

TEST_F(RoomTopLayerTest, TheMoneyFigureIsInViewOnTheHubTheStreamAndAVenue) {
    prepareSave([](Value& root) {
        *root.findPath("selectLoad") = "0";
        auto& fields = *root.findPath("allSave/0")->dict();
        fields[keys::kIsType] = 1;
        fields[keys::kTime] = "32";
        fields[keys::kPower] = "40";
        fields[keys::kMoney] = "2000";
    });
    for (const BarVisit& visit : kBarVisits) {
        engine::Director::instance().reset();
        run(visit.make());
        waitForLoads();
        RoomTopLayer* bar = topBarOf(*scene());
        ASSERT_NE(bar, nullptr) << visit.screen;
        EXPECT_EQ(bar->moneyLabel->text(), "2000") << visit.screen;
        // The text check above passes even when another layer hides the bar, so the pixels decide.
        EXPECT_GT(pixelsShownBy(*bar->moneyLabel), 0) << visit.screen << ": the bar is covered";
    }
}

// Figures of a crafted save, read in 64 bits, are scaled down to their columns: none runs over a
// neighbour or off the canvas, and each shows its whole text.
TEST_F(RoomTopLayerTest, EveryLongFigureStaysInItsColumnOnTheHubTheStreamAndAVenue) {
    // The largest signed 64-bit number, 19 digits and so within the 20 the bar shows.
    constexpr const char* kLargest = "9223372036854775807";
    prepareSave([](Value& root) {
        *root.findPath("selectLoad") = "0";
        auto& fields = *root.findPath("allSave/0")->dict();
        fields[keys::kIsType] = 1;
        fields[keys::kTime] = kLargest;
        fields[keys::kPower] = kLargest;
        fields[keys::kMoney] = kLargest;
        fields[keys::kPeopleNum] = kLargest;
        fields[keys::kFansNum1] = kLargest;
    });
    for (const BarVisit& visit : kBarVisits) {
        SCOPED_TRACE(visit.screen);
        engine::Director::instance().reset();
        run(visit.make());
        waitForLoads();
        advance(2.5f);  // the stream's clock sets its figures again
        RoomTopLayer* bar = topBarOf(*scene());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->moneyLabel->text(), kLargest);
        // 9223372036854775807 / 24 is 384307168202282325 with 7 hours left, and days count from 1.
        EXPECT_EQ(bar->dayLabel->text(), "第384307168202282326天");
        std::vector<const engine::Node*> figures = {bar->moneyLabel,  bar->powerLabel,
                                                    bar->peopleLabel, bar->fansLabel,
                                                    bar->hourLabel,   bar->dayLabel};
        // The captions join the list because a figure could also run over the words beside it.
        for (const char* caption : {"直播间人数", "粉丝"}) {
            for (engine::Node* node : engine::seenNodesWithText(*bar, caption)) {
                figures.push_back(node);
            }
        }
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const engine::Rect box = figures[i]->worldBounds();
            const std::string shown = figures[i]->shownText();
            EXPECT_GE(box.minX(), 0) << shown;
            EXPECT_LE(box.maxX(), 1242) << shown;
            // Starting at i + 1 takes each pair once and keeps a box from being compared with
            // itself.
            for (std::size_t j = i + 1; j < figures.size(); ++j) {
                const engine::Rect other = figures[j]->worldBounds();
                // Two boxes are apart when they are separated on at least one axis. Half a unit of
                // overlap is forgiven for rounding: a box ending at 400.3 passes beside one
                // starting at 400.
                const bool apart =
                    box.maxX() <= other.minX() + 0.5f || other.maxX() <= box.minX() + 0.5f ||
                    box.maxY() <= other.minY() + 0.5f || other.maxY() <= box.minY() + 0.5f;
                EXPECT_TRUE(apart) << shown << " runs over " << figures[j]->shownText();
            }
        }
    }
}
