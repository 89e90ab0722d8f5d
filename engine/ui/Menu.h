#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Sprite;

// A button of a menu. Its size is that of its normal picture; it shows the selected picture while
// selected and the disabled one while disabled (each falling back to the normal picture). Its
// opacity applies to the pictures it shows.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(MenuItem* sender)>;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Highlight on and off; both persist until the other is called.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    // What a finished tap does: calls the callback with this item as the sender.
    void activate();

    void setOpacity(std::uint8_t opacity) override;

  protected:
    virtual void updatePictures() {}

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A menu item made of up to three pictures (any nodes, usually sprites).
class SpriteMenuItem : public MenuItem {
  public:
    static std::shared_ptr<SpriteMenuItem> create(std::shared_ptr<Node> normal,
                                                  std::shared_ptr<Node> selected,
                                                  std::shared_ptr<Node> disabled = nullptr,
                                                  Callback callback = nullptr);
    Node* normalPicture() const { return normal_; }
    Node* selectedPicture() const { return selected_; }
    Node* disabledPicture() const { return disabled_; }
    void setNormalPicture(std::shared_ptr<Node> picture);
    void setSelectedPicture(std::shared_ptr<Node> picture);
    void setDisabledPicture(std::shared_ptr<Node> picture);
    std::string shownPicture() const override;

  protected:
    void updatePictures() override;

  private:
    Node* replacePicture(Node* old, std::shared_ptr<Node> picture);

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

// A menu item made from picture files (an empty path means no such picture).
class ImageMenuItem : public SpriteMenuItem {
  public:
    static std::shared_ptr<ImageMenuItem> create(const std::string& normalPath,
                                                 const std::string& selectedPath,
                                                 const std::string& disabledPath = {},
                                                 Callback callback = nullptr);
};

// Holds menu items and turns touches into taps on them. It claims a touch only when it is enabled,
// shown, and an enabled visible item lies under the finger; moving the finger moves the highlight;
// lifting it unselects the item, then calls its callback. Among overlapping items the first added
// wins. Items' hit areas follow their transforms; a transparent item still takes taps.
class Menu : public Layer {
  public:
    static std::shared_ptr<Menu> create();
    static std::shared_ptr<Menu> create(std::vector<std::shared_ptr<MenuItem>> items);
    bool init() override;

    MenuItem* addItem(std::shared_ptr<MenuItem> item, int z = 0, int tag = kNoTag);
    // The items still in the menu, in the order they were added.
    std::vector<MenuItem*> items() const;
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

  private:
    MenuItem* itemAt(Point worldPoint) const;
    void select(MenuItem* item);

    std::vector<std::weak_ptr<MenuItem>> items_;
    std::weak_ptr<MenuItem> selectedItem_;
    bool enabled_ = true;
};

}  // namespace engine
