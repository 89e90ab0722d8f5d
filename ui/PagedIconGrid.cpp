/*
 * Sorts icons into groups and shows one page of one group by moving nodes between grid cells and a
 * common parking place. A place's index in its group's list decides its page and cell, and the
 * grid does not remember which page is showing. So the caller runs showPage again after erase to
 * close the gap on screen, and parkAllBut when it switches groups, because showPage moves only its
 * own group. Icons are appended before listen, which reaches just those present at that moment.
 */
#include "ui/PagedIconGrid.h"

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/Touch.h"
#include "ui/Placement.h"
#include "ui/TouchArea.h"

// With 4 columns, k = 6 gives column 2 and row 1: two steps right of firstCell and one step below
// it. `columns` must not be 0.
engine::Point GridShape::cell(int k) const {
    const int column = k % columns;
    const int row = k / columns;
    return {firstCell.x + step.x * static_cast<float>(column),
            firstCell.y - step.y * static_cast<float>(row)};
}

PagedIconGrid::PagedIconGrid(GridShape shape, int groups, engine::Point parkedAt)
    : shape_(shape),
      parkedAt_(parkedAt),
      groups_(static_cast<std::size_t>(groups > 0 ? groups : 0)) {}

bool PagedIconGrid::hasGroup(int group) const {
    return group >= 0 && static_cast<std::size_t>(group) < groups_.size();
}

// An unknown group reads as an empty list, so count, icon, park and showPage need no check of
// their own. The list is static because a reference to it is returned.
const std::vector<engine::Node*>& PagedIconGrid::places(int group) const {
    static const std::vector<engine::Node*> none;
    return hasGroup(group) ? groups_[static_cast<std::size_t>(group)] : none;
}

void PagedIconGrid::append(int group, engine::Node* icon) {
    if (!hasGroup(group)) {
        engine::log("icon grid has no group %d", group);
        return;
    }
    if (icon != nullptr) icon->setPosition(parkedAt_);
    groups_[static_cast<std::size_t>(group)].push_back(icon);
}

// Only the pointer is dropped: the node keeps its position and its listener, but pick no longer
// finds it, so tapping it reports nothing.
void PagedIconGrid::erase(int group, std::size_t index) {
    if (!hasGroup(group)) return;
    auto& list = groups_[static_cast<std::size_t>(group)];
    if (index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

std::size_t PagedIconGrid::count(int group) const {
    return places(group).size();
}

engine::Node* PagedIconGrid::icon(int group, std::size_t index) const {
    const auto& list = places(group);
    return index < list.size() ? list[index] : nullptr;
}

// Taking one off first keeps an exactly full page from opening another: with 8 cells, 8 places
// give 7 / 8 = 0 and 9 give 8 / 8 = 1.
int PagedIconGrid::lastPage(int group) const {
    // Truncating toward zero: an empty group has the one page 0.
    return (static_cast<int>(count(group)) - 1) / shape_.perPage();
}

std::string PagedIconGrid::pageText(int group, int page) const {
    return std::to_string(page + 1) + "/" + std::to_string(lastPage(group) + 1);
}

// With 8 cells a page, index 10 lies on page 1 in cell 2. A negative page is refused before the
// cast, which would turn it into a huge number.
std::optional<int> PagedIconGrid::cellOf(std::size_t index, int page) const {
    const auto perPage = static_cast<std::size_t>(shape_.perPage());
    if (page < 0 || index / perPage != static_cast<std::size_t>(page)) return std::nullopt;
    return static_cast<int>(index % perPage);
}

engine::Point PagedIconGrid::placeOf(std::size_t index, int page) const {
    const auto cell = cellOf(index, page);
    return cell ? shape_.cell(*cell) : parkedAt_;
}

void PagedIconGrid::park(int group) {
    for (engine::Node* icon : places(group)) {
        if (icon != nullptr) icon->setPosition(parkedAt_);
    }
}

void PagedIconGrid::parkAllBut(int group) {
    for (int other = 0; other < static_cast<int>(groups_.size()); ++other) {
        if (other != group) park(other);
    }
}

void PagedIconGrid::showPage(int group, int page) {
    park(group);
    const auto& list = places(group);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] != nullptr) list[i]->setPosition(placeOf(i, page));
    }
}

void PagedIconGrid::listen(Picked picked) {
    picked_ = std::move(picked);
    auto listener = engine::TouchListener::create();
    listener->setSwallows(true);
    listener->onBegan = [](const engine::Touch& touch, engine::TouchEvent& event) {
        return touchesContent(*event.currentTarget(), touch.location);
    };
    listener->onMoved = [](const engine::Touch&, engine::TouchEvent&) {};
    // The handler captures `this`, so the grid must stay alive at the same address while its icons
    // can be touched.
    listener->onEnded = [this](const engine::Touch&, engine::TouchEvent& event) {
        pick(event.currentTarget());
    };
    listener->onCancelled = [](const engine::Touch&, engine::TouchEvent&) {};
    for (const auto& list : groups_) {
        for (engine::Node* icon : list) {
            if (icon != nullptr) icon->addTouchListener(listener->clone());
        }
    }
}

// The index is looked up at tap time, so it is still right after erase has shifted the places.
// Returning straight after the callback also keeps the loops off a list the callback may have
// changed.
void PagedIconGrid::pick(const engine::Node* target) const {
    if (!picked_) return;
    for (std::size_t group = 0; group < groups_.size(); ++group) {
        const auto& list = groups_[group];
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == target) {
                picked_(static_cast<int>(group), i);
                return;
            }
        }
    }
}

void PagedIconGrid::frameCells(engine::Node& parent, const std::string& picture, int z) const {
    for (int k = 0; k < shape_.perPage(); ++k) {
        parent.add(placement::pictureAt(picture, shape_.cell(k), placement::kCentre), z);
    }
}
