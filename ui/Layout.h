#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/ui/Menu.h"
#include "ui/TextStyle.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// A screen's elements as a table, one row per picture, button, label, menu or skeleton, the way
// the screen's design lists them. One call builds a table into a node and returns its nodes; the
// returned nodes park (move off the canvas) and show again in one call each.
//
// Pictures come from the texture cache, so a listed picture is not decoded again. The engine makes
// a node of every row even when its picture or font is missing (it then shows nothing), so a built
// table has a node for every row.
namespace layout {

inline constexpr engine::Point kCentre{0.5f, 0.5f};
inline constexpr engine::Point kLowerLeft{0, 0};
inline constexpr engine::Point kTopLeft{0, 1};
inline constexpr engine::Point kTopMiddle{0.5f, 1};
inline constexpr engine::Point kBottomMiddle{0.5f, 0};

enum class Kind { Picture, Button, Label, Menu, Skeleton };

// Where an element waits while its table is parked.
struct Parking {
    enum class Rule { Stays, At, Negated };
    Rule rule = Rule::Stays;
    engine::Point at{};
};
// It is never parked.
inline constexpr Parking kStays{};
// At its shown place with both coordinates negated.
inline constexpr Parking kNegated{Parking::Rule::Negated, {}};
constexpr Parking parkAt(engine::Point place) {
    return {Parking::Rule::At, place};
}

template <class Host>
using Handler = void (Host::*)(engine::MenuItem* sender);

// One element. `source` is a picture path (pictures, buttons), a text (labels) or a skeleton's
// ".json" path, its atlas beside it with the ending ".atlas" (skeletons).
template <class Host>
struct Row {
    Kind kind = Kind::Picture;
    std::string source{};
    engine::Point place{};
    engine::Point pivot = kCentre;
    int z = 0;
    Parking parked = kStays;
    text::Style style{};
    std::uint8_t opacity = 255;
    // Buttons: what a tap calls on the host.
    Handler<Host> onTap = nullptr;
    // Buttons: the picture while pressed (and while highlighted); empty: the normal one.
    std::string pressed{};
    // Buttons: the picture while disabled; empty: the normal one.
    std::string disabled{};
    float scale = 1;
    // Skeletons: the looping animation.
    std::string animation{};
    // Built at its parking place, shown by `show`.
    bool startsParked = false;
    // With `startsParked`: built here instead, until it is first shown.
    std::optional<engine::Point> startsAt{};
};

// The row as the builder takes it: the handler bound to its host.
struct Element {
    Kind kind = Kind::Picture;
    std::string source;
    engine::Point place;
    engine::Point pivot = kCentre;
    int z = 0;
    Parking parked;
    text::Style style;
    std::uint8_t opacity = 255;
    engine::MenuItem::Callback onTap;
    std::string pressed;
    std::string disabled;
    float scale = 1;
    std::string animation;
    bool startsParked = false;
    std::optional<engine::Point> startsAt;
};

// The nodes of a built table, in the order of its rows.
class Placed {
  public:
    std::size_t size() const { return entries_.size(); }
    engine::Node* node(std::size_t row) const;
    engine::Sprite* picture(std::size_t row) const;
    engine::Label* label(std::size_t row) const;
    engine::MenuItem* button(std::size_t row) const;
    engine::Menu* menu(std::size_t row) const;
    // Every button (every label) of the table, in the order of its rows.
    std::vector<engine::MenuItem*> buttons() const;
    std::vector<engine::Label*> labels() const;

    // Moves every row that has a parking place there, or back to its shown place.
    void park();
    // Parks every row that has a parking place at `place` instead.
    void park(engine::Point place);
    void show();
    bool isShown() const { return shown_; }

    // Adds the rows of another built table after these.
    void append(const Placed& more);
    void add(engine::Node* node, engine::Point shownAt, engine::Point parkedAt, bool parks);
    void setShown(bool shown) { shown_ = shown; }

  private:
    struct Entry {
        engine::Node* node = nullptr;
        engine::Point shownAt;
        engine::Point parkedAt;
        bool parks = false;
    };
    std::vector<Entry> entries_;
    bool shown_ = true;
};

// Builds `elements` into `parent`. A button goes into the latest menu row before it; buttons
// before any menu row share one menu at (0, 0) added at the first such button's z.
Placed buildElements(engine::Node& parent, std::span<const Element> elements);

template <class Host>
Element bind(Host& host, const Row<Host>& row) {
    Element element;
    element.kind = row.kind;
    element.source = row.source;
    element.place = row.place;
    element.pivot = row.pivot;
    element.z = row.z;
    element.parked = row.parked;
    element.style = row.style;
    element.opacity = row.opacity;
    element.pressed = row.pressed;
    element.disabled = row.disabled;
    element.scale = row.scale;
    element.animation = row.animation;
    element.startsParked = row.startsParked;
    element.startsAt = row.startsAt;
    if (row.onTap != nullptr) {
        element.onTap = [&host, handler = row.onTap](engine::MenuItem* sender) {
            (host.*handler)(sender);
        };
    }
    return element;
}

// Builds a table (any range of rows) whose buttons call members of `host` into `parent`.
template <class Host, class Rows>
Placed buildInto(engine::Node& parent, Host& host, const Rows& rows) {
    std::vector<Element> elements;
    for (const Row<Host>& row : rows) elements.push_back(bind(host, row));
    return buildElements(parent, elements);
}
// Builds the table into the host itself.
template <class Host, class Rows>
Placed build(Host& host, const Rows& rows) {
    return buildInto(host, host, rows);
}
// Rows written in place: `layout::build(*this, {{.source = kPanel, .z = 2}})`.
template <class Host>
Placed build(Host& host, std::initializer_list<Row<Host>> rows) {
    return buildInto(host, host, rows);
}

}  // namespace layout
