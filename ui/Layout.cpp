/*
 * Turns a table of rows into nodes under a parent and keeps a record of them. `buildElements`
 * takes the rows in order, makes and sets up a node for each, adds it to the parent or the current
 * menu and appends one entry to a `Placed`. The entry holds the node with its shown and its parked
 * place, so `park` and `show` can move the group away and back without the table. Entries hold
 * plain pointers, so a `Placed` is of use only while the parent keeps the nodes.
 */
#include "ui/Layout.h"

#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/SkeletonNode.h"
#include "engine/graphics/Sprite.h"

namespace layout {

namespace {

constexpr std::string_view kSkeletonEnding = ".json";
constexpr std::string_view kAtlasEnding = ".atlas";

// The atlas is expected beside the skeleton: `a/b.json` gives `a/b.atlas`, and so does `a/b`,
// which has no ending to replace.
std::string atlasBeside(const std::string& skeleton) {
    if (!skeleton.ends_with(kSkeletonEnding)) return skeleton + std::string(kAtlasEnding);
    return skeleton.substr(0, skeleton.size() - kSkeletonEnding.size()) + std::string(kAtlasEnding);
}

engine::Point parkingPlace(const Element& element) {
    switch (element.parked.rule) {
        case Parking::Rule::At:
            return element.parked.at;
        case Parking::Rule::Negated:
            // Mirrored through the origin: a row placed at (300, 500) parks at (-300, -500).
            return {-element.place.x, -element.place.y};
        case Parking::Rule::Stays:
            break;
    }
    return element.place;
}

std::shared_ptr<engine::Node> makeNode(const Element& element) {
    switch (element.kind) {
        case Kind::Picture:
            // A picture row without a source waits empty for the picture its screen gives it.
            if (element.source.empty()) return engine::Sprite::fromTexture(nullptr);
            return engine::Sprite::create(element.source);
        case Kind::Label:
            return text::makeLabel(element.source, element.style);
        case Kind::Button: {
            const std::string& pressed = element.pressed.empty() ? element.source : element.pressed;
            return engine::ImageMenuItem::create(element.source, pressed, element.disabled,
                                                 element.onTap);
        }
        case Kind::Menu:
            return engine::Menu::create();
        case Kind::Skeleton: {
            auto skeleton =
                engine::SkeletonNode::create(element.source, atlasBeside(element.source));
            if (skeleton && !element.animation.empty()) {
                skeleton->setAnimation(0, element.animation, true);
            }
            return skeleton;
        }
    }
    return nullptr;
}

}  // namespace

engine::Node* Placed::node(std::size_t row) const {
    // Null stands both for a row past the end and for one whose node could not be made. The typed
    // getters below pass it on, and also give null for a node of another kind.
    return row < entries_.size() ? entries_[row].node : nullptr;
}

engine::Sprite* Placed::picture(std::size_t row) const {
    return dynamic_cast<engine::Sprite*>(node(row));
}

engine::Label* Placed::label(std::size_t row) const {
    return dynamic_cast<engine::Label*>(node(row));
}

engine::MenuItem* Placed::button(std::size_t row) const {
    return dynamic_cast<engine::MenuItem*>(node(row));
}

engine::Menu* Placed::menu(std::size_t row) const {
    return dynamic_cast<engine::Menu*>(node(row));
}

// Rows of other kinds are skipped, so an index into the result is not a row number.
std::vector<engine::MenuItem*> Placed::buttons() const {
    std::vector<engine::MenuItem*> found;
    for (std::size_t row = 0; row < size(); ++row) {
        if (engine::MenuItem* item = button(row)) found.push_back(item);
    }
    return found;
}

std::vector<engine::Label*> Placed::labels() const {
    std::vector<engine::Label*> found;
    for (std::size_t row = 0; row < size(); ++row) {
        if (engine::Label* shown = label(row)) found.push_back(shown);
    }
    return found;
}

void Placed::park() {
    for (const Entry& entry : entries_) {
        if (entry.parks && entry.node != nullptr) entry.node->setPosition(entry.parkedAt);
    }
    shown_ = false;
}

// The given place is not stored: a later `park()` uses each row's own parked place again.
void Placed::park(engine::Point place) {
    for (const Entry& entry : entries_) {
        if (entry.parks && entry.node != nullptr) entry.node->setPosition(place);
    }
    shown_ = false;
}

void Placed::show() {
    for (const Entry& entry : entries_) {
        if (entry.parks && entry.node != nullptr) entry.node->setPosition(entry.shownAt);
    }
    shown_ = true;
}

// Rows of `more` are numbered on from the present ones: after 3 rows, its row 0 becomes row 3.
// `shown_` stays as it was.
void Placed::append(const Placed& more) {
    entries_.insert(entries_.end(), more.entries_.begin(), more.entries_.end());
}

void Placed::add(engine::Node* node, engine::Point shownAt, engine::Point parkedAt, bool parks) {
    entries_.push_back({node, shownAt, parkedAt, parks});
}

Placed buildElements(engine::Node& parent, std::span<const Element> elements) {
    Placed placed;
    engine::Menu* menu = nullptr;
    for (const Element& element : elements) {
        std::shared_ptr<engine::Node> node = makeNode(element);
        if (!node) {
            engine::log("layout: %s could not be made", element.source.c_str());
            // A null entry keeps the later row numbers in step with the table.
            placed.add(nullptr, element.place, element.place, false);
            continue;
        }
        const bool parks = element.parked.rule != Parking::Rule::Stays;
        const engine::Point parkedAt = parkingPlace(element);
        if (element.kind != Kind::Menu) node->setPivot(element.pivot);
        // `startsAt` sets just the first position; a later `park()` goes to `parkedAt`.
        node->setPosition(element.startsParked ? element.startsAt.value_or(parkedAt)
                                               : element.place);
        node->setOpacity(element.opacity);
        if (element.scale != 1) node->setScale(element.scale);
        if (element.startsParked) placed.setShown(false);
        // Taken before the moves below leave `node` empty.
        engine::Node* raw = node.get();
        if (element.kind == Kind::Button) {
            // Buttons join the latest menu, made by a Menu row or here when there is none yet. A
            // button's z counts only when it makes the menu: with z 5 and then 8, both end up in a
            // menu at 5.
            if (menu == nullptr) menu = parent.add(engine::Menu::create(), element.z);
            menu->addItem(std::static_pointer_cast<engine::MenuItem>(std::move(node)));
        } else if (element.kind == Kind::Menu) {
            menu = static_cast<engine::Menu*>(parent.add(std::move(node), element.z));
        } else {
            parent.add(std::move(node), element.z);
        }
        placed.add(raw, element.place, parkedAt, parks);
    }
    return placed;
}

}  // namespace layout
