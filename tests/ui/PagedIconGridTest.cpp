/*
 * Exercises the grid that spreads groups of icons over pages of fixed cells. An icon's index in
 * its group decides both its page and its cell; icons that are not on the shown page wait at a
 * common parking point. The fixture puts real nodes into a scene and hands them to the grid, so
 * touches can be played through the director and come back to the listener as a group and an
 * index. Pages are shown before touching, since a parked icon is out of reach.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "tests/support/StageFixture.h"
#include "ui/PagedIconGrid.h"

using engine::Point;

namespace {

// The wardrobe's 3 x 3 page and the shops' 4 x 2 page.
const GridShape kNine{3, 3, {438.5f, 1097.5f}, {275, 251}};
// The numbers are columns, rows, the centre of the first cell and the step between cells. Rows run
// downwards, so the step's height is subtracted: cell 4 here opens the second row at 619.5 - 271 =
// 348.5.
const GridShape kEight{4, 2, {223.5f, 619.5f}, {268, 271}};
constexpr Point kParked{-1000, -1000};
constexpr engine::Size kIconSize{200, 200};

class PagedIconGridTest : public engine::StageFixture {
  protected:
    // `count` icons in group `group`, 200 x 200 and centred, as the screens' item icons are.
    std::vector<engine::Node*> fill(PagedIconGrid& grid, int group, int count) {
        std::vector<engine::Node*> icons;
        for (int i = 0; i < count; ++i) {
            auto icon = engine::Node::create();
            icon->setSize(kIconSize);
            icon->setPivot({0.5f, 0.5f});
            // The scene takes the node over; the returned vector and the grid are given bare
            // pointers, which must not outlive the scene.
            icons.push_back(scene().add(std::move(icon)));
            grid.append(group, icons.back());
        }
        return icons;
    }
    void cancelAt(Point p) {
        // The touch is only queued here; the frame that follows delivers it.
        engine::Director::instance().queueTouch(engine::TouchPhase::Cancelled, p);
        frames(1);
    }
};

TEST_F(PagedIconGridTest, CellsFollowTheShapeAlongTheRows) {
    EXPECT_EQ(kNine.cell(0), (Point{438.5f, 1097.5f}));
    EXPECT_EQ(kNine.cell(2), (Point{988.5f, 1097.5f}));
    EXPECT_EQ(kNine.cell(3), (Point{438.5f, 846.5f}));
    EXPECT_EQ(kNine.cell(8), (Point{988.5f, 595.5f}));
    EXPECT_EQ(kEight.cell(3), (Point{1027.5f, 619.5f}));
    EXPECT_EQ(kEight.cell(4), (Point{223.5f, 348.5f}));
}

TEST_F(PagedIconGridTest, PageLabelAndLastPageByCount) {
    struct Case {
        const GridShape* shape;
        int count;
        int page;
        const char* label;
        int lastPage;
    };
    const Case cases[] = {
        {&kNine, 0, 0, "1/1", 0},  {&kNine, 1, 0, "1/1", 0},   {&kNine, 9, 0, "1/1", 0},
        {&kNine, 10, 1, "2/2", 1}, {&kNine, 19, 2, "3/3", 2},  {&kEight, 8, 0, "1/1", 0},
        {&kEight, 9, 0, "1/2", 1}, {&kEight, 16, 1, "2/2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        PagedIconGrid grid(*c.shape, 1);
        // Empty places count like icons, so the page sums need no nodes. Ten places at nine a page
        // give last page 1, counted from zero, while the label counts from one and reads "2/2".
        for (int i = 0; i < c.count; ++i) grid.append(0, nullptr);
        EXPECT_EQ(grid.pageText(0, c.page), c.label);
        EXPECT_EQ(grid.lastPage(0), c.lastPage);
    }
}

TEST_F(PagedIconGridTest, APageShowsItsIconsInCellOrderAndParksTheRest) {
    PagedIconGrid grid(kNine, 2);
    auto icons = fill(grid, 0, 10);
    auto others = fill(grid, 1, 2);
    // Appending alone parks an icon; nothing stands in a cell until showPage is called.
    for (engine::Node* icon : icons) EXPECT_EQ(icon->position(), kParked);

    grid.showPage(0, 0);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(icons[i]->position(), kNine.cell(i)) << i;
    EXPECT_EQ(icons[9]->position(), kParked);

    grid.showPage(0, 1);
    EXPECT_EQ(icons[9]->position(), kNine.cell(0));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(icons[i]->position(), kParked) << i;
    // Index 9 on page 1 gives 9 - 1 x 9 = cell 0; on page 0 it has no cell at all.
    EXPECT_EQ(grid.cellOf(9, 1), 0);
    EXPECT_EQ(grid.cellOf(9, 0), std::nullopt);
    EXPECT_EQ(grid.placeOf(4, 1), kParked);

    grid.showPage(1, 0);
    grid.parkAllBut(1);
    EXPECT_EQ(icons[9]->position(), kParked);
    EXPECT_EQ(others[1]->position(), kNine.cell(1));
}

// A place without an icon still takes its cell, so the later icons keep theirs.
TEST_F(PagedIconGridTest, AnEmptyPlaceKeepsTheLaterIconsInTheirCells) {
    PagedIconGrid grid(kNine, 1);
    auto before = fill(grid, 0, 3);
    grid.append(0, nullptr);
    auto after = fill(grid, 0, 6);
    grid.showPage(0, 1);
    // Three icons, the gap at index 3 and six more make ten places. So after[5] has index 9 and
    // opens page 1, and after[0] has index 4.
    EXPECT_EQ(grid.count(0), 10u);
    EXPECT_EQ(after[5]->position(), kNine.cell(0));
    grid.showPage(0, 0);
    EXPECT_EQ(after[0]->position(), kNine.cell(4));
    EXPECT_EQ(grid.icon(0, 3), nullptr);
}

TEST_F(PagedIconGridTest, ATouchBegunOnAnIconPicksItWhereverItEnds) {
    PagedIconGrid grid(kNine, 2);
    fill(grid, 0, 2);
    auto second = fill(grid, 1, 3);
    std::vector<std::pair<int, std::size_t>> picks;
    grid.listen([&](int group, std::size_t index) { picks.emplace_back(group, index); });
    grid.showPage(1, 0);

    // Down at the icon's corner, up far away.
    press(kNine.cell(2) + Point{99, -99});
    release({10, 10});
    // A point 99 off the centre still lies on the icon, which reaches 100 to each side; 101 would
    // miss it.
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0], (std::pair<int, std::size_t>{1, 2}));

    // Down beside every icon: nothing; a cancelled touch: nothing.
    tap(kNine.cell(0) + Point{101, 0});
    press(kNine.cell(1));
    cancelAt(kNine.cell(1));
    // The cancelled press did begin on an icon, so the unchanged count shows that a pick waits for
    // the touch to end properly.
    EXPECT_EQ(picks.size(), 1u);

    // A taken-out place: the icons after it answer with their new places.
    grid.erase(1, 0);
    // The position is read after the erase, so the tap finds the icon wherever it stands now. Its
    // index has dropped from 2 to 1.
    tap(second[2]->position());
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[1], (std::pair<int, std::size_t>{1, 1}));
}

TEST_F(PagedIconGridTest, CellFramesStandOnEveryCell) {
    PagedIconGrid grid(kEight, 1);
    auto holder = engine::Node::create();
    grid.frameCells(*holder, "Clothes_Scene/clothes_bg_choose_0.png", 3);
    ASSERT_EQ(holder->children().size(), 8u);
    EXPECT_EQ(holder->children()[7]->position(), kEight.cell(7));
    EXPECT_EQ(holder->children()[7]->z(), 3);
}

}  // namespace
