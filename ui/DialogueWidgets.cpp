/*
 * Builds the widgets of a dialogue page, one per call: a node is created, given its look and
 * place, and handed to a host or a menu. The parent then holds the node and the caller gets a
 * plain pointer, which it must not use once the parent has let the node go. Nothing is remembered
 * between calls, so filling, enabling and moving the widgets is left to the caller.
 */
#include "ui/DialogueWidgets.h"

#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/SkeletonNode.h"
#include "engine/graphics/Sprite.h"
#include "ui/TextStyle.h"

namespace dialogue {

namespace {

constexpr engine::Point kTopLeft{0, 1};
constexpr engine::Point kPointerParkedBy{250, 730};

// The same picture serves the normal and the pressed state; the disabled picture is left empty.
std::shared_ptr<engine::MenuItem> makeButton(const std::string& picture,
                                             engine::MenuItem::Callback onTap) {
    return engine::ImageMenuItem::create(picture, picture, {}, std::move(onTap));
}

}  // namespace

engine::Menu* addMenu(engine::Node& host, int z) {
    return host.add(engine::Menu::create(), z);
}

engine::MenuItem* addBox(engine::Node& host, int z, engine::Point place,
                         engine::MenuItem::Callback onTap) {
    auto box = makeButton(kBoxPicture, std::move(onTap));
    box->setPivot(kBottomMiddle);
    box->setPosition(place);
    // A tap reaches `onTap` only after the caller enables the box through the returned pointer.
    box->setEnabled(false);
    return addMenu(host, z)->addItem(std::move(box));
}

engine::Label* addLabel(engine::Node& host, int z, engine::Point place) {
    auto label = text::makeLabel(
        "", {.font = text::kRoundedFont,
             .size = kLabelFontSize,
             .color = std::nullopt,
             .outline = text::Outline{.color = kLabelOutline, .width = kLabelOutlineWidth}});
    label->setAlignment(engine::HAlign::Left);
    label->setMaxLineWidth(kLabelLineWidth);
    // Pinned by its top-left corner, so a page of any length starts at the same spot.
    label->setPivot(kTopLeft);
    label->setPosition(place);
    return host.add(std::move(label), z);
}

engine::Sprite* addContinueHint(engine::Node& host, int z, engine::Point place) {
    auto hint = engine::Sprite::create(kContinuePicture);
    hint->setScale(kContinueScale);
    hint->setPivot(kBottomMiddle);
    hint->setPosition(place);
    return host.add(std::move(hint), z);
}

engine::Node* addPointer(engine::Node& host, int z, engine::Point place, const char* animation) {
    auto pointer = engine::SkeletonNode::create(kPointerSkeleton, kPointerAtlas);
    pointer->setAnimation(0, animation, true);
    pointer->setScale(kPointerScale);
    pointer->setPosition(place);
    return host.add(std::move(pointer), z);
}

engine::MenuItem* addHotspot(engine::Menu& menu, const std::string& picture, engine::Point place,
                             engine::MenuItem::Callback onTap) {
    auto hotspot = makeButton(picture, std::move(onTap));
    hotspot->setPosition(place);
    return menu.addItem(std::move(hotspot));
}

engine::Point parkedPointerPlace() {
    // On a visible area of 1242 by 2688 this gives (250 - 621, 730 - 1344) = (-371, -614).
    const engine::Size visible = engine::Director::instance().visibleSize();
    return {kPointerParkedBy.x - visible.width / 2, kPointerParkedBy.y - visible.height / 2};
}

}  // namespace dialogue
