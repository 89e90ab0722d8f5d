#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "ui/Parking.h"

namespace engine {
class Node;
}

// The cells of one page: `columns` x `rows`, cell 0 centred at `firstCell`, each further column
// `step.x` to the right and each further row `step.y` lower. Cells count along the rows.
struct GridShape {
    int columns = 1;
    int rows = 1;
    engine::Point firstCell;
    engine::Point step;

    int perPage() const { return columns * rows; }
    engine::Point cell(int k) const;
};

// Icons of a screen's groups (its tabs), shown one group and one page at a time. Every icon is made
// when the screen is built and waits parked; showing a page only moves icons. Each icon takes taps
// through its own copy of one touch listener: a touch that begins inside the icon's rectangle
// picks the icon when it ends, wherever the finger is then; a cancelled touch picks nothing.
class PagedIconGrid {
  public:
    using Picked = std::function<void(int group, std::size_t index)>;

    PagedIconGrid(GridShape shape, int groups, engine::Point parkedAt = parking::kNear);

    const GridShape& shape() const { return shape_; }

    // Adds a place at the end of `group` and parks `icon` (a node of the screen) there; a null
    // icon keeps the place empty: it is counted and paged but shows and picks nothing.
    void append(int group, engine::Node* icon);
    // Takes a place out of `group` (the icon itself stays with its parent); later places move up.
    void erase(int group, std::size_t index);
    std::size_t count(int group) const;
    engine::Node* icon(int group, std::size_t index) const;

    // Pages run from 0 to `lastPage`: (count - 1) / per page, 0 for an empty group.
    int lastPage(int group) const;
    // "page + 1/page count", as the page label reads.
    std::string pageText(int group, int page) const;
    // The cell that place `index` takes on `page`; none when it lies on another page.
    std::optional<int> cellOf(std::size_t index, int page) const;
    // Where place `index` of a shown `page` is: its cell, or the parking place.
    engine::Point placeOf(std::size_t index, int page) const;

    void park(int group);
    void parkAllBut(int group);
    // Parks the group's icons, then places those of `page` in cells 0, 1, 2 and so on.
    void showPage(int group, int page);

    // Gives every icon appended so far its copy of the picking listener.
    void listen(Picked picked);
    // Makes one picture per cell (the empty frames) under `parent`.
    void frameCells(engine::Node& parent, const std::string& picture, int z) const;

  private:
    bool hasGroup(int group) const;
    const std::vector<engine::Node*>& places(int group) const;
    void pick(const engine::Node* target) const;

    GridShape shape_;
    engine::Point parkedAt_;
    std::vector<std::vector<engine::Node*>> groups_;
    Picked picked_;
};
