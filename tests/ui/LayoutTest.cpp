/*
 * Builds small tables of layout rows into a live scene and checks the nodes that come out, their
 * parking and their taps. A table goes through layout::build, which returns a Placed that looks
 * nodes up by row index and moves them between their places and their parking points. Popup and
 * the back button are tested as users of the same rows. Taps travel through the running scene to
 * the LayoutHost counters, so the host has to be running before a test builds on it.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/SkeletonNode.h"
#include "engine/graphics/Sprite.h"
#include "tests/support/GameFixture.h"
#include "ui/BackButton.h"
#include "ui/Layout.h"
#include "ui/Pictures.h"
#include "ui/Popup.h"

using layout::Kind;

namespace {

constexpr const char* kButtonPicture = "Load_Scene/common_btn3_0.png";
constexpr const char* kPressedPicture = "Load_Scene/common_btn2_1.png";

// A screen whose one button counts its taps.
class LayoutHost : public engine::Scene {
  public:
    void tapped(engine::MenuItem*) { ++taps; }
    void closed(engine::MenuItem*) { ++closes; }
    int taps = 0;
    int closes = 0;
};
using Row = layout::Row<LayoutHost>;

// Indices into Placed, in the order of kRows. A row added or moved there needs the same change
// here, or the lookups fetch the wrong node.
enum Element { kPicture, kLabel, kMenu, kButton, kSkeleton };
// The first row names no kind and is built as a picture. The menu and the skeleton name no parking
// place, and the parking test relies on that to see them stay where they are.
const Row kRows[] = {
    {.source = pictures::kBlack,
     .place = {10, 20},
     .pivot = layout::kLowerLeft,
     .z = 3,
     .parked = layout::parkAt({-1000, -1000}),
     .opacity = 100},
    {.kind = Kind::Label,
     .source = "你好",
     .place = {300, 400},
     .pivot = layout::kTopLeft,
     .z = 4,
     .parked = layout::kNegated,
     .style = text::standard(text::kRoundedFont, 40)},
    {.kind = Kind::Menu, .z = 5},
    {.kind = Kind::Button,
     .source = kButtonPicture,
     .place = {600, 600},
     .parked = layout::parkAt({-5000, -5000}),
     .onTap = &LayoutHost::tapped,
     .pressed = kPressedPicture},
    {.kind = Kind::Skeleton,
     .source = "action_loading/action_loading.json",
     .place = {621, 1584},
     .z = -1,
     .scale = 0.9f,
     .animation = "newAnimation"},
};

}  // namespace

class LayoutTest : public GameFixture {
  protected:
    // Does not own the scene: the handle in SetUp ends with that method, so this pointer is good
    // only while the running scene is kept alive.
    LayoutHost* host = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        auto scene = engine::makeNode<LayoutHost>();
        host = scene.get();
        run(scene);
        frames(1);
    }
};

TEST_F(LayoutTest, EachKindIsBuiltWithItsPlacePivotZAndLook) {
    const layout::Placed placed = layout::build(*host, kRows);
    ASSERT_EQ(placed.size(), std::size(kRows));

    engine::Sprite* picture = placed.picture(kPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->parent(), host);
    EXPECT_EQ(picture->texturePath(), pictures::kBlack);
    EXPECT_EQ(picture->position(), (engine::Point{10, 20}));
    EXPECT_EQ(picture->pivot(), layout::kLowerLeft);
    EXPECT_EQ(picture->z(), 3);
    EXPECT_EQ(picture->opacity(), 100);

    engine::Label* label = placed.label(kLabel);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "你好");
    EXPECT_EQ(label->colour(), text::kStandardColor);
    EXPECT_TRUE(label->hasOutline());
    EXPECT_EQ(label->pivot(), layout::kTopLeft);
    EXPECT_EQ(label->z(), 4);

    engine::MenuItem* button = placed.button(kButton);
    ASSERT_NE(button, nullptr);
    // The button becomes a child of the menu row rather than of the host. As that menu stands at
    // the origin, the button's place is also its place on the screen, which is why the tests can
    // tap at the row's own numbers.
    EXPECT_EQ(button->parent(), placed.menu(kMenu));
    EXPECT_EQ(placed.menu(kMenu)->z(), 5);
    EXPECT_EQ(placed.menu(kMenu)->position(), (engine::Point{0, 0}));
    EXPECT_EQ(button->shownPicture(), kButtonPicture);
    // Selecting swaps the picture without a tap, so the pressed look is checked and the host's
    // counter is left alone.
    button->selected();
    EXPECT_EQ(button->shownPicture(), kPressedPicture);

    auto* skeleton = dynamic_cast<engine::SkeletonNode*>(placed.node(kSkeleton));
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->currentAnimation(), "newAnimation");
    EXPECT_TRUE(skeleton->isLooping());
    EXPECT_FLOAT_EQ(skeleton->scale(), 0.9f);
    EXPECT_EQ(skeleton->z(), -1);
}

TEST_F(LayoutTest, ParkingMovesOnlyRowsWithAParkingPlaceAndShowBringsThemBack) {
    layout::Placed placed = layout::build(*host, kRows);
    placed.park();
    EXPECT_FALSE(placed.isShown());
    EXPECT_EQ(placed.node(kPicture)->position(), (engine::Point{-1000, -1000}));
    // kNegated mirrors the row's own place, (300, 400) to (-300, -400), while parkAt names a fixed
    // point.
    EXPECT_EQ(placed.node(kLabel)->position(), (engine::Point{-300, -400}));
    EXPECT_EQ(placed.node(kButton)->position(), (engine::Point{-5000, -5000}));
    EXPECT_EQ(placed.node(kMenu)->position(), (engine::Point{0, 0}));
    EXPECT_EQ(placed.node(kSkeleton)->position(), (engine::Point{621, 1584}));

    // A parked button takes no taps where it was.
    tap({600, 600});
    EXPECT_EQ(host->taps, 0);

    placed.show();
    EXPECT_TRUE(placed.isShown());
    EXPECT_EQ(placed.node(kPicture)->position(), (engine::Point{10, 20}));
    EXPECT_EQ(placed.node(kLabel)->position(), (engine::Point{300, 400}));
    tap({600, 600});
    EXPECT_EQ(host->taps, 1);
}

TEST_F(LayoutTest, ButtonsWithoutAMenuRowShareOneMenuAtTheFirstButtonsZ) {
    const Row rows[] = {
        {.kind = Kind::Button,
         .source = kButtonPicture,
         .place = {300, 300},
         .z = 7,
         .onTap = &LayoutHost::tapped},
        {.kind = Kind::Button,
         .source = kButtonPicture,
         .place = {900, 300},
         .z = 2,
         .onTap = &LayoutHost::closed},
    };
    const layout::Placed placed = layout::build(*host, rows);
    engine::Node* menu = placed.node(0)->parent();
    EXPECT_EQ(placed.node(1)->parent(), menu);
    // The shared menu takes 7 from the first row, although the second row asks for 2.
    EXPECT_EQ(menu->z(), 7);
    tap({900, 300});
    tap({300, 300});
    tap({900, 300});
    // The buttons are tapped a different number of times, one and two, so swapped callbacks would
    // show up; equal counts would hide them.
    EXPECT_EQ(host->taps, 1);
    EXPECT_EQ(host->closes, 2);
}

TEST_F(LayoutTest, PopupOpensOverADimmerAndParksAgain) {
    const Row rows[] = {
        {.source = "Load_Scene/load_pop_del.png", .place = {621, 1142}, .z = 4},
        {.kind = Kind::Button,
         .source = kButtonPicture,
         .place = {400, 1250},
         .z = 5,
         .parked = layout::kNegated,
         .onTap = &LayoutHost::closed},
    };
    const engine::Point parked{-10000, -10000};
    // The popup puts its dimmer ahead of the given rows, so rows[0] is node 1 and rows[1] is node
    // 2. The parking point passed here serves the dimmer and the row that names none; the button's
    // own kNegated wins, so it waits at (-400, -1250).
    Popup popup(*host, 3, parked, rows);
    EXPECT_FALSE(popup.isOpen());
    engine::Sprite* dimmer = popup.dimmer();
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->texturePath(), pictures::kBlack);
    EXPECT_EQ(dimmer->opacity(), Popup::kDimmerOpacity);
    EXPECT_EQ(dimmer->pivot(), layout::kLowerLeft);
    EXPECT_EQ(dimmer->z(), 3);
    EXPECT_TRUE(dimmer->touchListeners().empty());
    EXPECT_EQ(dimmer->position(), parked);
    EXPECT_EQ(popup.nodes().node(1)->position(), parked);
    EXPECT_EQ(popup.nodes().node(2)->position(), (engine::Point{-400, -1250}));

    popup.open();
    EXPECT_EQ(dimmer->position(), (engine::Point{0, 0}));
    EXPECT_EQ(popup.nodes().node(1)->position(), (engine::Point{621, 1142}));
    tap({400, 1250});
    EXPECT_EQ(host->closes, 1);
    popup.close();
    EXPECT_EQ(dimmer->position(), parked);
    // The same spot counted a tap while the popup was open. The total staying at 1 shows that
    // closing took the button away from it.
    tap({400, 1250});
    EXPECT_EQ(host->closes, 1);
}

TEST_F(LayoutTest, BackButtonCarriesItsCaptionAboveIt) {
    const layout::Placed placed =
        layout::build(*host, back_button::rows({621, 200}, 1, &LayoutHost::tapped));
    EXPECT_EQ(placed.label(1)->text(), "返  回");
    EXPECT_EQ(placed.label(1)->z(), 2);
    EXPECT_EQ(placed.node(0)->parent()->z(), 1);
    tapText("返  回");
    EXPECT_EQ(host->taps, 1);
}
