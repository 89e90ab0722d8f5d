/*
 * Builds the red packet controls in two sets of placed pieces, one for the stream's menu and one
 * for the panel with its prices, and opens or closes both together. The menu must be built first:
 * it stores the scene and screen size that the coin effect needs later, and it holds the toggle
 * that opening and closing reach for. The bar decides nothing about money or state; taps go out
 * through the callbacks it was given, and its owner calls back to move the pieces.
 */
#include "scenes/stream/RedPacketBar.h"

#include "engine/core/Node.h"
#include "engine/graphics/SkeletonNode.h"
#include "engine/graphics/Sprite.h"
#include "scenes/stream/StreamLooks.h"
#include "ui/Parking.h"

namespace {

using Row = layout::Row<RedPacketBar>;
using layout::Kind;
using stream_looks::blackText;

// Indices into the rows of `menu` in buildMenu, so both must keep the same order; a row put in
// between would hand the taps to the wrong buttons.
enum MenuRow { kStreamMenu, kRedToggle, kSmallPacket, kBigPacket, kBackButton };

// The layers build on each other: prices lie over the packet buttons, and the coins over both.
constexpr int kMenuZ = 25;
constexpr int kPriceZ = 26;
constexpr int kCoinsZ = 30;

}  // namespace

void RedPacketBar::buildMenu(engine::Node& scene, engine::Size screen, Taps taps) {
    scene_ = &scene;
    screen_ = screen;
    const float w = screen.width;
    const float h = screen.height;
    // The toggle and the back button have no parked place and are there from the start; the two
    // packets wait parked until show(true).
    const Row menu[] = {
        {.kind = Kind::Menu, .z = kMenuZ},
        {.kind = Kind::Button,
         .source = "Scene_Play/zhibo_icon_redbag_0.png",
         .place = {w - 120, h - 340},
         .z = kMenuZ,
         .pressed = "Scene_Play/zhibo_icon_redbag_1.png"},
        {.kind = Kind::Button,
         .source = "Scene_Play/zhibo_bg_redbag_black.png",
         .place = {w - 180, h - 490},
         .z = kMenuZ,
         .parked = layout::parkAt(parking::kNear),
         .pressed = "Scene_Play/zhibo_bg_redbag_1.png",
         .startsParked = true},
        {.kind = Kind::Button,
         .source = "Scene_Play/zhibo_bg_redbag_black.png",
         .place = {w - 65, h - 490},
         .z = kMenuZ,
         .parked = layout::parkAt(parking::kNear),
         .pressed = "Scene_Play/zhibo_bg_redbag_1.png",
         .startsParked = true},
        {.kind = Kind::Button,
         .source = "Scene_Play/zhibo_btn_back.png",
         .place = {w - 110, 831},
         .pivot = layout::kLowerLeft,
         .z = kMenuZ},
    };
    menu_ = stream_looks::buildTapped(scene, *this, menu,
                                      {{kRedToggle, std::move(taps.toggle)},
                                       {kSmallPacket, std::move(taps.smallPacket)},
                                       {kBigPacket, std::move(taps.bigPacket)},
                                       {kBackButton, std::move(taps.back)}});
    // The toggle's disabled picture is the same file as its pressed one, so it has a picture of
    // its own to show once disable() has run.
    auto* toggle = static_cast<engine::SpriteMenuItem*>(menu_.button(kRedToggle));
    toggle->setDisabledPicture(engine::Sprite::create("Scene_Play/zhibo_icon_redbag_1.png"));
}

void RedPacketBar::buildPanel(engine::Node& scene, engine::Size screen) {
    const float w = screen.width;
    const float h = screen.height;
    // The prices are plain text here, while the amount belonging to a packet is PacketKind::price;
    // a new price has to be changed in both places.
    const Row panel[] = {
        {.source = "Scene_Play/zhibo_bg_redbag.png",
         .place = {w - 10, h - 432},
         .pivot = {1, 1},
         .z = kMenuZ,
         .parked = layout::parkAt(parking::kNear),
         .startsParked = true},
        {.kind = Kind::Label,
         .source = "500",
         .place = {w - 180, h - 522},
         .z = kPriceZ,
         .parked = layout::parkAt(parking::kNear),
         .style = blackText(45),
         .startsParked = true},
        {.kind = Kind::Label,
         .source = "2000",
         .place = {w - 65, h - 522},
         .z = kPriceZ,
         .parked = layout::parkAt(parking::kNear),
         .style = blackText(45),
         .startsParked = true},
    };
    panel_ = layout::buildInto(scene, *this, panel);
}

// The packets belong to the menu's pieces and the backdrop and prices to the panel's, so both sets
// move together. The toggle is held in its pressed look by hand for as long as the panel is open.
void RedPacketBar::show(bool open) {
    auto* toggle = menu_.button(kRedToggle);
    if (open) {
        menu_.show();
        panel_.show();
        toggle->selected();
    } else {
        menu_.park();
        panel_.park();
        toggle->unselected();
    }
}

void RedPacketBar::disable() {
    menu_.menu(kStreamMenu)->setEnabled(false);
    for (engine::MenuItem* item : menu_.menu(kStreamMenu)->items()) item->setEnabled(false);
}

// Needs the scene and size kept by buildMenu. Each call adds a new skeleton at the screen's
// centre; the false makes its animation run once instead of looping.
void RedPacketBar::rainCoins(stream::Packet packet) {
    const Row coins[] = {{.kind = Kind::Skeleton,
                          .source = "effect_jinbi3/effect_jinbi3.json",
                          .place = {screen_.width / 2, screen_.height / 2},
                          .z = kCoinsZ}};
    auto* effect =
        static_cast<engine::SkeletonNode*>(layout::buildInto(*scene_, *this, coins).node(0));
    effect->setAnimation(0, stream::packetKind(packet).animation, false);
}
