/*
 * Builds menu buttons out of picture nodes and drives them from touches. The menu's touch listener
 * finds the item under the finger, highlights it, remembers it in selectedItem_ and fires its
 * callback when the finger lifts. Changes to an item's state end in updatePictures, where a
 * picture item chooses which one of its children to show. The menu holds its items by weak
 * pointers and passes over those that are gone or have another parent.
 */
#include "engine/ui/Menu.h"

#include <algorithm>

#include "engine/graphics/Sprite.h"
#include "engine/input/Touch.h"

namespace engine {

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    updatePictures();
}

void MenuItem::selected() {
    selected_ = true;
    updatePictures();
}

void MenuItem::unselected() {
    selected_ = false;
    updatePictures();
}

void MenuItem::activate() {
    if (enabled_ && callback_) callback_(this);
}

// The value replaces whatever opacity each child had of its own.
void MenuItem::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    for (const auto& child : children()) child->setOpacity(opacity);
}

std::shared_ptr<SpriteMenuItem> SpriteMenuItem::create(std::shared_ptr<Node> normal,
                                                       std::shared_ptr<Node> selected,
                                                       std::shared_ptr<Node> disabled,
                                                       Callback callback) {
    auto item = makeNode<SpriteMenuItem>();
    item->setPivot({0.5f, 0.5f});
    item->setNormalPicture(std::move(normal));
    item->setSelectedPicture(std::move(selected));
    item->setDisabledPicture(std::move(disabled));
    item->setCallback(std::move(callback));
    return item;
}

// The zero pivot and position line the picture up with the item's own origin, so pictures of
// different sizes share that corner, not their centre. The item's opacity is copied because
// setOpacity reaches only the children present when it is called.
Node* SpriteMenuItem::replacePicture(Node* old, std::shared_ptr<Node> picture) {
    if (old != nullptr) old->removeFromParent();
    if (!picture) return nullptr;
    picture->setPivot({0, 0});
    picture->setPosition({0, 0});
    picture->setOpacity(opacity());
    Node* raw = add(std::move(picture));
    updatePictures();
    return raw;
}

void SpriteMenuItem::setNormalPicture(std::shared_ptr<Node> picture) {
    normal_ = replacePicture(normal_, std::move(picture));
    setSize(normal_ != nullptr ? normal_->size() : Size{});
    updatePictures();
}

void SpriteMenuItem::setSelectedPicture(std::shared_ptr<Node> picture) {
    selected_ = replacePicture(selected_, std::move(picture));
    updatePictures();
}

void SpriteMenuItem::setDisabledPicture(std::shared_ptr<Node> picture) {
    disabled_ = replacePicture(disabled_, std::move(picture));
    updatePictures();
}

// Disabled is tested before selected: an item that is both, with no disabled picture, shows the
// normal one. If the chosen picture is null, the others are all hidden.
void SpriteMenuItem::updatePictures() {
    Node* shown = normal_;
    if (!isEnabled() && disabled_ != nullptr) {
        shown = disabled_;
    } else if (isEnabled() && isSelected() && selected_ != nullptr) {
        // selected_ here is the picture node and hides the base class's flag of that name, so the
        // flag is read through isSelected().
        shown = selected_;
    }
    for (Node* picture : {normal_, selected_, disabled_}) {
        if (picture != nullptr) picture->setVisible(picture == shown);
    }
}

std::string SpriteMenuItem::shownPicture() const {
    for (Node* picture : {normal_, selected_, disabled_}) {
        if (picture != nullptr && picture->isVisible()) return picture->shownPicture();
    }
    return {};
}

std::shared_ptr<ImageMenuItem> ImageMenuItem::create(const std::string& normalPath,
                                                     const std::string& selectedPath,
                                                     const std::string& disabledPath,
                                                     Callback callback) {
    auto item = makeNode<ImageMenuItem>();
    item->setPivot({0.5f, 0.5f});
    // The stated return type lets the null and the sprite both convert to one pointer type.
    auto picture = [](const std::string& path) -> std::shared_ptr<Node> {
        if (path.empty()) return nullptr;
        return Sprite::create(path);
    };
    item->setNormalPicture(picture(normalPath));
    item->setSelectedPicture(picture(selectedPath));
    item->setDisabledPicture(picture(disabledPath));
    item->setCallback(std::move(callback));
    return item;
}

std::shared_ptr<Menu> Menu::create() {
    return makeNode<Menu>();
}

std::shared_ptr<Menu> Menu::create(std::vector<std::shared_ptr<MenuItem>> items) {
    auto menu = create();
    for (auto& item : items) menu->addItem(std::move(item));
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    auto listener = TouchListener::create();
    listener->setSwallows(true);
    listener->onBegan = [this](const Touch& touch, TouchEvent&) {
        // A further finger is refused while an item is highlighted, so it cannot take the
        // highlight away.
        if (!enabled_ || !isShown() || selectedItem_.lock()) return false;
        MenuItem* item = itemAt(touch.location);
        if (item == nullptr) return false;
        select(item);
        return true;
    };
    listener->onMoved = [this](const Touch& touch, TouchEvent&) {
        MenuItem* item = itemAt(touch.location);
        // Without this test each small move would unselect and reselect the same item. Sliding off
        // all items passes null, which clears the highlight; sliding back on sets it again.
        if (item != selectedItem_.lock().get()) select(item);
    };
    listener->onEnded = [this](const Touch&, TouchEvent&) {
        // The local strong pointer keeps the item alive through its callback, even if that removes
        // it from the menu. The selection is cleared first, so the callback meets a menu with
        // nothing highlighted.
        auto item = selectedItem_.lock();
        selectedItem_.reset();
        // No tap if the finger lifted off the items or the item left this menu during the touch.
        if (!item || item->parent() != this) return;
        item->unselected();
        item->activate();
    };
    listener->onCancelled = [this](const Touch&, TouchEvent&) { select(nullptr); };
    addTouchListener(std::move(listener));
    return true;
}

MenuItem* Menu::addItem(std::shared_ptr<MenuItem> item, int z, int tag) {
    items_.push_back(item);
    return add(std::move(item), z, tag);
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> live;
    for (const auto& weak : items_) {
        auto item = weak.lock();
        if (item && item->parent() == this) live.push_back(item.get());
    }
    return live;
}

MenuItem* Menu::itemAt(Point worldPoint) const {
    for (MenuItem* item : items()) {
        // Items passed over here do not shield one added later at the same spot.
        if (!item->isEnabled() || !item->isVisible()) continue;
        if (item->worldBounds().contains(worldPoint)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (auto previous = selectedItem_.lock()) previous->unselected();
    selectedItem_.reset();
    if (item == nullptr) return;
    selectedItem_ = std::static_pointer_cast<MenuItem>(item->shared_from_this());
    item->selected();
}

}  // namespace engine
