/*
 * Makes a picture or a label with its pivot and position already set and returns it unattached, so
 * the caller still has to add it to a parent.
 */
#include "ui/Placement.h"

#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"

namespace placement {

std::shared_ptr<engine::Sprite> pictureAt(const std::string& path, engine::Point place,
                                          engine::Point pivot) {
    auto sprite = engine::Sprite::create(path);
    sprite->setPivot(pivot);
    sprite->setPosition(place);
    return sprite;
}

std::shared_ptr<engine::Label> labelAt(const std::string& content, const text::Style& style,
                                       engine::Point place, engine::Point pivot) {
    auto label = text::makeLabel(content, style);
    // A null from makeLabel is passed on, so callers check the result before using it.
    if (!label) return nullptr;
    label->setPivot(pivot);
    label->setPosition(place);
    return label;
}

}  // namespace placement
