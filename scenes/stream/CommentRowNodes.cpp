/*
 * Builds and updates the engine nodes that draw one comment row of the stream. build adds the
 * nodes to the scene and keeps plain pointers to them; refill later puts another fan on the same
 * nodes at the bottom place, and liftOnePlace starts the upward move. What a row does is decided
 * elsewhere: the tag and the place come in with the stream::CommentRow. The horizontal layout is a
 * chain in which each piece starts where the one before it ends, so pieces must be filled and
 * placed from left to right.
 */
#include "scenes/stream/CommentRowNodes.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/SkeletonNode.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "ui/TextStyle.h"

namespace {

constexpr const char* kRowPicture = "blackView.png";
constexpr const char* kHighlightPicture = "Scene_Play/zhibo_bg_talk_quarrel.png";
constexpr float kHighlightStretch = 18;
constexpr float kTextSize = 40;
constexpr engine::Colour kNameColour{113, 112, 112, 255};
constexpr engine::Colour kCommentColour{144, 141, 141, 255};
constexpr float kLeft = 20;
constexpr float kGap = 10;
// Labels stand 20 below the row's top edge.
constexpr float kTextDrop = 20;
constexpr float kLiftSeconds = 0.2f;
// Within a row the highlight lies lowest, the chat line above it, then the avatar, icon, name and
// tool animations, and the tap sprite on top.
constexpr int kHighlightZ = 1;
constexpr int kCommentZ = 2;
constexpr int kRowZ = 3;
constexpr int kSpriteZ = 5;
constexpr engine::Point kTopLeft{0, 1};

struct ToolSkeleton {
    const char* json;
    const char* atlas;
};
constexpr ToolSkeleton kMute{"zhibo_img_stop/zhibo_img_stop.json",
                             "zhibo_img_stop/zhibo_img_stop.atlas"};
constexpr ToolSkeleton kDouble{"zhibo_img_double/zhibo_img_double.json",
                               "zhibo_img_double/zhibo_img_double.atlas"};
constexpr ToolSkeleton kSure{"zhibo_img_unknown/zhibo_img_unknown.json",
                             "zhibo_img_unknown/zhibo_img_unknown.atlas"};
constexpr ToolSkeleton kQuarrel{"zhibo_img_quarre/zhibo_img_quarre.json",
                                "zhibo_img_quarre/zhibo_img_quarre.atlas"};

std::shared_ptr<engine::Label> rowLabel(const std::string& content, engine::Colour colour) {
    auto label = text::makeLabel(content, text::plain(text::kBlackFont, kTextSize));
    label->setColour(colour);
    label->setPivot(kTopLeft);
    return label;
}

std::shared_ptr<engine::Sprite> rowPicture(const std::string& path) {
    auto sprite = engine::Sprite::create(path);
    sprite->setPivot(kTopLeft);
    return sprite;
}

std::string nameOf(const engine::Value& fan) {
    return fan["fansName"].asString() + ":";
}

std::string talkOf(const engine::Value& fan, int talk) {
    return fan["talkList"].at(static_cast<std::size_t>(talk)).asString();
}

}  // namespace

std::string levelIconOf(const stream::CommentRow& row, const engine::Value& fan) {
    // A hater skips the lookup. For a fan with giftNum 30 the thresholds 9 and 29 are passed, so
    // the level is 3 and the picture is caster_fanslevel_icon3.png.
    const int level = row.hater ? 1 : stream::fanLevel(fan["giftNum"].asInt64());
    return "fansicon/caster_fanslevel_icon" + std::to_string(level) + ".png";
}

CommentRowNodes CommentRowNodes::build(engine::Node& scene, const stream::CommentRow& row,
                                       const engine::Value& fan, int talk) {
    // The row's top edge is its place; its labels stand 20 lower.
    const float top = static_cast<float>(row.place);
    const float y = top - kTextDrop;
    CommentRowNodes nodes;
    auto sprite = rowPicture(kRowPicture);
    // Transparent, yet it keeps its size, and PlayScene's touch listener tests taps against that
    // size.
    sprite->setOpacity(0);
    sprite->setPosition(0, top);
    nodes.sprite = scene.add(std::move(sprite), kSpriteZ, row.tag);

    auto avatar = rowPicture(fan["fansPic"].asString() + ".png");
    avatar->setPosition(kLeft, top);
    nodes.avatar = scene.add(std::move(avatar), kRowZ);

    auto icon = rowPicture(levelIconOf(row, fan));
    // An avatar 100 wide puts the icon at 100 + 20 + 10 = 130. The avatar's size has to be known
    // by now, so it is added first.
    icon->setPosition(nodes.avatar->size().width + kLeft + kGap, top);
    nodes.levelIcon = scene.add(std::move(icon), kRowZ);
    if (!row.hater) engine::log("加载3");

    auto name = rowLabel(nameOf(fan), kNameColour);
    name->setPosition(nodes.levelIcon->position().x + nodes.levelIcon->size().width + kGap, y);
    nodes.name = scene.add(std::move(name), kRowZ);

    auto comment = rowLabel(talkOf(fan, talk), kCommentColour);
    comment->setPosition(nodes.name->position().x + nodes.name->size().width + kGap, y);
    nodes.comment = scene.add(std::move(comment), kCommentZ);

    // Each skeleton is paired with a pointer to the field that receives it, so one loop fills all
    // four.
    for (auto [skeleton, member] : {std::pair{kMute, &CommentRowNodes::mute},
                                    std::pair{kDouble, &CommentRowNodes::doubleGift},
                                    std::pair{kSure, &CommentRowNodes::sureGift},
                                    std::pair{kQuarrel, &CommentRowNodes::quarrel}}) {
        nodes.*member =
            scene.add(engine::SkeletonNode::create(skeleton.json, skeleton.atlas), kRowZ);
    }
    // Needs the name's final position and size, so it cannot run before the name is placed.
    nodes.placeToolAnimations();

    auto highlight = rowPicture(kHighlightPicture);
    highlight->setOpacity(0);
    highlight->setScaleX(kHighlightStretch);
    highlight->setPosition(0, top);
    nodes.highlight = scene.add(std::move(highlight), kHighlightZ);
    if (row.hater) engine::log("添加图标");
    return nodes;
}

void CommentRowNodes::refill(const stream::CommentRow& row, const engine::Value& fan, int talk) {
    levelIcon->setTexture(engine::TextureCache::instance().load(levelIconOf(row, fan)));
    auto picture = engine::TextureCache::instance().load(fan["fansPic"].asString() + ".png");
    // The load may give null, hence the fallback to a default Size. The size matters beyond the
    // avatar itself: the level icon's x below is worked out from it, and the name and chat line
    // follow from that.
    avatar->setSize(picture ? picture->size() : engine::Size{});
    avatar->setTexture(picture);
    name->setText(nameOf(fan));
    comment->setText(talkOf(fan, talk));

    // Place 0, as in stream::fillRow. PlayScene starts the lift of the row before it calls refill,
    // so these positions are set while that move is running.
    avatar->setPosition(kLeft, 0);
    levelIcon->setPosition(avatar->size().width + kLeft + kGap, 0);
    name->setPosition(levelIcon->position().x + levelIcon->size().width + kGap, -kTextDrop);
    comment->setPosition(name->position().x + name->size().width + kGap, -kTextDrop);
    sprite->setPosition(kLeft, 0);
    sprite->setTag(row.tag);
    highlight->setPosition(kLeft, 0);
    placeToolAnimations();
}

void CommentRowNodes::placeToolAnimations() {
    // The name's pivot is its top left corner, so the middle is half a width to the right and half
    // a height down. A name at (200, -20) sized 120 by 40 gives (260, -40).
    const engine::Point centre{name->position().x + name->size().width * 0.5f,
                               name->position().y - name->size().height * 0.5f};
    for (engine::SkeletonNode* animation : {mute, doubleGift, sureGift, quarrel}) {
        animation->setOpacity(0);
        animation->setPosition(centre);
    }
}

void CommentRowNodes::liftOnePlace() {
    // The element type is spelled out because the pointers have different classes. A node left out
    // of this list would stay behind while its row moves up.
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{avatar, levelIcon, name, comment, sprite, mute,
                                              highlight, sureGift, quarrel, doubleGift}) {
        node->run(engine::moveBy(kLiftSeconds, {0, static_cast<float>(stream::kRowSpacing)}));
    }
}

engine::SkeletonNode* CommentRowNodes::animationOf(stream::Tool tool) const {
    switch (tool) {
        case stream::Tool::Mute:
            return mute;
        case stream::Tool::DoubleGift:
            return doubleGift;
        case stream::Tool::SureGift:
            return sureGift;
        case stream::Tool::Quarrel:
            // Quarrel leaves the switch for the last return, so every path gives a node.
            break;
    }
    return quarrel;
}
