/*
 * Builds the room in layers of nodes and later plays the gifts over it. `build` keeps the scene
 * and the screen size and creates the gift effects once, parked; the two show methods rely on all
 * of this, so `build` has to run before them. Effects are reused by moving them between their
 * parking place and the screen, while gift bars are created for each gift and remove themselves.
 * The flames and the wall use none of the kept members.
 */
#include "scenes/stream/StreamRoom.h"

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/core/Node.h"
#include "engine/graphics/FrameAnimation.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/SkeletonNode.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "save/Catalogue.h"
#include "scenes/stream/StreamLooks.h"
#include "ui/DayPictures.h"
#include "ui/Layout.h"
#include "ui/Parking.h"

namespace {

using Row = layout::Row<StreamRoom>;
using layout::Kind;
using stream_looks::decimal;
using stream_looks::loopFrames;
using stream_looks::numbered;

// These values order the layers of the room. The gap between the furniture at 19 and the boom at
// 25 is used by the equipment, at 20 and 21.
constexpr int kRoomZ = 1;
constexpr int kFurnitureZ = 19;
constexpr int kGiftEffectZ = 30;
constexpr int kFlameZ = 33;
constexpr int kBoomZ = 25;
constexpr int kGiftBarZ = 50;

constexpr float kGiftBarSeconds = 5.0f;
constexpr float kFlameFrameSeconds = 0.2f;

constexpr DayPictures kWall{"bg_room_new/bg_room_wall_morning.png",
                            "bg_room_new/bg_room_wall_afternoon.png",
                            "bg_room_new/bg_room_wall_night.png"};

// Gives the flame sprite a picture at creation; the frames of the loop come from the sheet.
constexpr const char* kFirstFlame = "common/common_btn2_0.png";

// The gift effect and its sound for each kind that has one.
struct GiftEffectLook {
    int kind;
    const char* skeleton;
    const char* sound;
    float rise;  // above the middle of the screen
};
// The position in this table is also the position in `giftEffects_`, so the array's size of 5 in
// the header has to follow the number of rows. Kind 2 has no row: asking for it shows nothing and
// plays no sound.
constexpr GiftEffectLook kGiftEffects[] = {
    {1, "effect_gift1/effect_gift1.json", "Sound/gift_heart1.mp3", 200},
    {3, "effect_gift3/effect_gift3.json", "Sound/gift_car1.mp3", 0},
    {4, "effect_gift4/effect_gift4.json", "Sound/gift_plane1.mp3", 0},
    {5, "effect_gift5/effect_gift5.json", "Sound/gift_ship2.mp3", 0},
    {6, "effect_gift6/effect_gift6.json", "Sound/gift_rocket1.mp3", 0},
};

}  // namespace

void StreamRoom::buildFlames(engine::Node& scene, engine::Size screen, int fire) {
    if (fire == 0) return;
    // The frames are asked for by name further down, so the sheet is loaded before any of them is
    // needed.
    engine::SpriteFrameCache::instance().loadSheet("effect_fire/effect_fire.plist");
    // Measured from the screen's height like the table, so both keep their distance from each
    // other: a height of 1920 puts the flames at 1611.
    const float flameHeight = screen.height - 309;
    const int flames = fire == 1 ? 1 : 2;
    const float flameX[] = {621, 729};
    for (int i = 0; i < flames; ++i) {
        auto flame = engine::Sprite::create(kFirstFlame);
        flame->setPosition(flameX[i], flameHeight);
        // `add` takes the sprite over and gives back the node, which is why the loop is started on
        // its result and not on the emptied `flame`. Eleven frames of 0.2 seconds make a round of
        // 2.2 seconds.
        loopFrames(*scene.add(std::move(flame), kFlameZ),
                   engine::FrameAnimation::fromSheetFrames(numbered("effect_fire", 0, 10, ".png"),
                                                           kFlameFrameSeconds));
    }
}

void StreamRoom::buildWall(engine::Node& scene, int hour) {
    auto wall = engine::Sprite::create(kWall.at(hour));
    wall->setPivot(layout::kLowerLeft);
    scene.add(std::move(wall), kRoomZ);
}

void StreamRoom::build(engine::Node& scene, engine::Size screen, const engine::Value& root,
                       const engine::Value& slot) {
    // Borrowed for the show methods, which are not given a scene. The node pointers kept below
    // belong to the scene as well, so none of them may be used after it is gone.
    scene_ = &scene;
    screen_ = screen;
    for (std::size_t i = 0; i < std::size(kGiftEffects); ++i) {
        const Row effect[] = {{.kind = Kind::Skeleton,
                               .source = kGiftEffects[i].skeleton,
                               .place = parking::kMiddle,
                               .z = kGiftEffectZ}};
        // Each table here has a single row, so node 0 is its skeleton; the cast depends on the
        // row's kind being `Kind::Skeleton`.
        giftEffects_[i] =
            static_cast<engine::SkeletonNode*>(layout::buildInto(scene, *this, effect).node(0));
    }

    const float h = screen.height;
    const float w = screen.width;
    // Places using `h` follow the screen's height, the others are fixed, so the distance between
    // the two groups changes on a taller screen.
    std::vector<Row> room = {
        {.source = "Scene_Play/zhibo_bg_danmu.png", .pivot = layout::kLowerLeft, .z = kRoomZ},
        {.source = "Scene_Play/zhibo_icon_redu.png",
         .place = {78, 835},
         .pivot = layout::kLowerLeft,
         .z = kRoomZ},
        {.source = "bg_room_new/room_img_door.png",
         .place = {0, 1087},
         .pivot = layout::kLowerLeft,
         .z = kRoomZ},
        {.source = "bg_room_new/room_img_carpet2.png",
         .place = {398, h - 360},
         .pivot = layout::kTopLeft,
         .z = kFurnitureZ},
        {.source = "bg_room_new/room_img_bed.png",
         .place = {817, 1396},
         .pivot = layout::kLowerLeft,
         .z = kFurnitureZ},
        {.source = "bg_room_new/hall_memoir_img.png",
         .place = {632, 1104},
         .pivot = layout::kLowerLeft,
         .z = kFurnitureZ},
        {.source = "bg_room_new/hall_potted.png",
         .place = {26, 1426},
         .pivot = layout::kLowerLeft,
         .z = kFurnitureZ},
        {.source = "bg_room_new/room_img_carpet.png",
         .place = {684, h - 682},
         .pivot = layout::kTopLeft,
         .z = 18},
        {.source = "bg_room_new/room_img_table.png",
         .place = {756, h - 491},
         .pivot = layout::kTopLeft,
         .z = kFurnitureZ},
    };
    struct Equipment {
        catalogue::Category category;
        engine::Point place;
        int z;
    };
    // Keyboard and computer have a fixed x, while camera and mike keep their distance from the
    // right edge. The keyboard's and the mike's 21 puts them one layer above the computer and the
    // camera.
    const Equipment equipment[] = {
        {catalogue::Category::Keyboard, {880, h - 610}, 21},
        {catalogue::Category::Computer, {920, h - 530}, 20},
        {catalogue::Category::Camera, {w - 230, h - 550}, 20},
        {catalogue::Category::Mike, {w - 260, h - 620}, 21},
    };
    for (const Equipment& item : equipment) {
        const auto record = catalogue::equippedEquipment(root, slot, item.category);
        // A category with nothing equipped adds no row, and its place stays empty.
        if (record) room.push_back({.source = record->img(), .place = item.place, .z = item.z});
    }
    layout::buildInto(scene, *this, room);

    auto boom = engine::Sprite::create("Scene_Play/zhibo_bg_bar_0.png");
    boom->setScale(0.3f);
    boom->setPosition(833, h - 670);
    loopFrames(*scene.add(std::move(boom), kBoomZ),
               engine::FrameAnimation::fromPictureFiles(numbered("Scene_Play/boom", 1, 3, ".png"),
                                                        stream_looks::kFrameSeconds));
}

void StreamRoom::showGiftEffect(const stream::GiftEffects::Step& step) {
    if (step.park) {
        // All effects are parked because the class does not remember which one is showing. This
        // comes before the show part, since one step may ask for both and the new effect would
        // otherwise be moved away at once.
        for (engine::SkeletonNode* effect : giftEffects_) effect->setPosition(parking::kMiddle);
    }
    if (step.show == 0) return;
    for (std::size_t i = 0; i < std::size(kGiftEffects); ++i) {
        if (kGiftEffects[i].kind != step.show) continue;
        // Kind 1 is raised by 200: on a screen 1920 high it stands at 1160 instead of 960.
        giftEffects_[i]->setPosition(screen_.width / 2, screen_.height / 2 + kGiftEffects[i].rise);
        giftEffects_[i]->setAnimation(0, "newAnimation", false);
        engine::Audio::instance().playEffect(kGiftEffects[i].sound);
    }
}

// The pieces start at or beyond the right edge and travel two screen widths to the left in five
// seconds. At a width of 1080 the count's right end goes from 2055 to -105, so it has left the
// screen before it is removed.
void StreamRoom::showGiftBar(const stream::ActionResult& gift) {
    const float w = screen_.width;
    const float y = static_cast<float>(gift.barY);
    text::Style nameStyle = text::standard(text::kBlackFont, 51);
    nameStyle.color = engine::Colour{242, 248, 255, 255};
    const Row bar[] = {
        {.source = "Scene_Play/zhibo_bg_gift2.png",
         .place = {w, y},
         .pivot = {0, 0.5f},
         .z = kGiftBarZ},
        {.source = "gift_icon/gift_" + decimal(gift.kind) + ".png",
         .place = {w + 645, y},
         .pivot = {0, 0.5f},
         .z = kGiftBarZ + 1},
        {.kind = Kind::Label,
         .source = "姓名",
         .place = {w + 93, y - 10},
         .pivot = {0, 0.5f},
         .z = kGiftBarZ + 1,
         .style = nameStyle},
        {.kind = Kind::Label,
         .source = "x" + decimal(gift.times),
         .place = {w + 975, y - 10},
         .pivot = {1, 0.5f},
         .z = kGiftBarZ + 1,
         .style = text::standard(text::kBlackFont, 60)},
    };
    const layout::Placed nodes = layout::buildInto(*scene_, *this, bar);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        engine::Node* node = nodes.node(i);
        // The pieces have no common parent, so each runs its own move; the same distance and time
        // keep them together. Removal is the last action of the sequence, and the lambda copies
        // the pointer so that it removes its own node.
        node->run(engine::sequence(engine::moveBy(kGiftBarSeconds, {-2 * w, 0}),
                                   engine::callFunction([node] { node->removeFromParent(); })));
    }
    // Index 2 is the name's row in `bar`, so reordering the rows means changing it here too. The
    // text set here replaces the row's own.
    nodes.label(2)->setText(gift.fanName);
}
