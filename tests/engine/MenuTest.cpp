/*
 * Drives menus with simulated touches and checks which item is highlighted, whose callback runs
 * and which touches fall through. Items made by button() append their name to a string when
 * tapped, so a series of taps reads back as text. The menu joins the scene on first use and serves
 * the rest of that test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Menu.h"
#include "tests/support/StageFixture.h"

namespace engine {
namespace {

// A node with a size but no texture, which is enough for hit areas and visibility.
std::shared_ptr<Node> picture(Size size) {
    auto node = Node::create();
    node->setSize(size);
    return node;
}

class MenuTest : public StageFixture {
  protected:
    // A 200 x 100 item centred at `at`, logging its taps by name.
    MenuItem* button(Menu& menu, const char* name, Point at, bool withDisabled = false) {
        auto item = SpriteMenuItem::create(picture({200, 100}), picture({200, 100}),
                                           withDisabled ? picture({200, 100}) : nullptr,
                                           [this, name](MenuItem* sender) {
                                               log += name;
                                               lastSender = sender;
                                           });
        item->setPosition(at);
        return menu.addItem(item);
    }
    Menu& menu() {
        if (menu_ == nullptr) menu_ = scene().add(Menu::create());
        return *menu_;
    }

    std::string log;
    MenuItem* lastSender = nullptr;

  private:
    Menu* menu_ = nullptr;
};

TEST_F(MenuTest, ReleaseUnselectsThenCallsBackWithTheSender) {
    MenuItem* ok = button(menu(), "ok", {300, 300});
    // Starts as true so that a callback that never runs fails the test too.
    bool selectedWhenCalled = true;
    ok->setCallback([&](MenuItem* sender) {
        selectedWhenCalled = sender->isSelected();
        lastSender = sender;
    });
    press({300, 300});
    EXPECT_TRUE(ok->isSelected());
    release({300, 300});
    EXPECT_FALSE(ok->isSelected());
    EXPECT_FALSE(selectedWhenCalled);
    EXPECT_EQ(lastSender, ok);
}

TEST_F(MenuTest, MovingTheFingerMovesTheHighlightAndOffItemCancels) {
    MenuItem* a = button(menu(), "a", {300, 300});
    MenuItem* b = button(menu(), "b", {600, 300});
    press({300, 300});
    move({600, 300});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    // This point lies outside both items, so nothing is highlighted and the release has nothing to
    // call.
    move({1000, 1000});
    EXPECT_FALSE(b->isSelected());
    release({1000, 1000});
    EXPECT_EQ(log, "");
}

TEST_F(MenuTest, FirstAddedOfOverlappingItemsWinsAndDisabledOnesAreSkipped) {
    button(menu(), "first", {300, 300});
    MenuItem* second = button(menu(), "second", {350, 300});
    // The items span x 200 to 400 and 250 to 450, so 340 lies in both.
    tap({340, 300});
    EXPECT_EQ(log, "first");
    menu().items().front()->setEnabled(false);
    tap({340, 300});
    EXPECT_EQ(log, "firstsecond");
    second->setEnabled(false);
    tap({340, 300});
    EXPECT_EQ(log, "firstsecond");
}

TEST_F(MenuTest, DisabledMenuOrHiddenMenuClaimsNothingSoTouchesFallThrough) {
    button(menu(), "ok", {300, 300});
    auto below = Node::create();
    int fellThrough = 0;
    auto listener = TouchListener::create();
    listener->onBegan = [&](const Touch&, TouchEvent&) {
        ++fellThrough;
        return true;
    };
    below->addTouchListener(listener);
    // Order -1 puts this node beneath the menu, so its listener counts just the touches the menu
    // leaves alone: the first two taps of three.
    scene().add(below, -1);

    menu().setEnabled(false);
    tap({300, 300});
    menu().setEnabled(true);
    menu().setVisible(false);
    tap({300, 300});
    menu().setVisible(true);
    tap({300, 300});
    EXPECT_EQ(fellThrough, 2);
    EXPECT_EQ(log, "ok");
}

TEST_F(MenuTest, HitAreaFollowsTheItemTransformAndTransparencyDoesNotStopTaps) {
    MenuItem* item = button(menu(), "ok", {300, 300});
    item->setScale(2.0f);  // now 400 x 200 around its centre
    item->setOpacity(0);
    // Unscaled, the item would end at x 400. At scale 2 it spans 100 to 500, so 480 hits it.
    tap({480, 300});
    EXPECT_EQ(log, "ok");
    // The menu's shift carries the item to 1100 to 1500. The tap at 480 now misses and the one at
    // 1480 hits, which adds a single "ok".
    menu().setPosition({1000, 0});
    tap({480, 300});
    tap({1480, 300});
    EXPECT_EQ(log, "okok");
}

TEST_F(MenuTest, PicturesFollowEnabledAndSelectedState) {
    auto item = SpriteMenuItem::create(picture({10, 10}), picture({10, 10}), picture({10, 10}));
    item->setOpacity(100);
    EXPECT_TRUE(item->normalPicture()->isVisible());
    // Opacity reaches the pictures that are hidden at the time as well, so a later change of state
    // shows the right one.
    EXPECT_EQ(item->disabledPicture()->opacity(), 100);
    item->selected();
    EXPECT_TRUE(item->selectedPicture()->isVisible());
    EXPECT_FALSE(item->normalPicture()->isVisible());
    item->unselected();
    item->setEnabled(false);
    EXPECT_TRUE(item->disabledPicture()->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(item->normalPicture()->isVisible());
    EXPECT_FALSE(item->disabledPicture()->isVisible());
}

TEST_F(MenuTest, ItemRemovedWhilePressedIsNotCalled) {
    MenuItem* item = button(menu(), "gone", {300, 300});
    press({300, 300});
    // The item goes between press and release, with a frame in between, so the menu must not call
    // an item it had noted at the press.
    item->removeFromParent();
    frames(1);
    release({300, 300});
    EXPECT_EQ(log, "");
}

}  // namespace
}  // namespace engine
