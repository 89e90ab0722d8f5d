/*
 * Lays out the rest question with its two buttons and keeps the pieces together, so that show()
 * and park() move them as one. The dialog changes neither clock nor stamina and does not close
 * itself: both taps go to the callbacks handed to build().
 */
#include "scenes/hub/RestDialog.h"

#include "scenes/hub/HubText.h"
#include "ui/Parking.h"

namespace {

using namespace hub_text;
using Row = layout::Row<RestDialog>;

constexpr engine::Colour kQuestionGlow{47, 190, 190, 180};

}  // namespace

void RestDialog::build(engine::Node& scene, engine::Size visible, engine::MenuItem::Callback sleep,
                       engine::MenuItem::Callback back) {
    // The background and the two texts follow the middle of the visible area, but the buttons and
    // their captions sit at the fixed height 1150, so only their sideways position adapts.
    const float w = visible.width;
    const float h = visible.height;
    text::Style question = text::standard(kFont, 55);
    question.glow = kQuestionGlow;
    const text::Style explanation = outlined(55, {108, 106, 108, 255});
    const auto parked = layout::parkAt(parking::kMiddle);
    // A button and its caption are separate rows that repeat the same place; moving one needs the
    // other moved too.
    const Row rows[] = {
        {.source = "Company_Scene/agent_bg_menu.png",
         .place = {w / 2, h / 2},
         .z = 10,
         .parked = parked,
         .startsParked = true},
        {.kind = layout::Kind::Label,
         .source = "是否进行休息",
         .place = {w / 2, h / 2 + 200},
         .z = 10,
         .parked = parked,
         .style = question,
         .startsParked = true},
        {.kind = layout::Kind::Label,
         .source = "休息至下一天,回复90%体力",
         .place = {w / 2, h / 2 + 50},
         .z = 10,
         .parked = parked,
         .style = explanation,
         .startsParked = true},
        // The buttons before their captions: at the same depth, each caption lies on its button.
        {.kind = layout::Kind::Menu, .z = 11, .parked = parked, .startsParked = true},
        {.kind = layout::Kind::Button,
         .source = "common/common_btn2_1.png",
         .place = {w / 2 + 250, 1150}},
        {.kind = layout::Kind::Button,
         .source = "common/common_btn3_0.png",
         .place = {w / 2 - 250, 1150}},
        {.kind = layout::Kind::Label,
         .source = "确  定",
         .place = {w / 2 + 250, 1150},
         .z = 11,
         .parked = parked,
         .style = text::plain(kFont, 56),
         .startsParked = true},
        {.kind = layout::Kind::Label,
         .source = "返  回",
         .place = {w / 2 - 250, 1150},
         .z = 11,
         .parked = parked,
         .style = text::plain(kFont, 56),
         .startsParked = true},
    };
    nodes_ = layout::buildInto(scene, *this, rows);
    // The buttons come in row order: the first, 250 right of the middle, is the yes button and
    // takes sleep; the second, 250 left, takes back. Swapping the two rows would swap what they
    // do.
    const std::vector<engine::MenuItem*> buttons = nodes_.buttons();
    buttons[0]->setCallback(std::move(sleep));
    buttons[1]->setCallback(std::move(back));
}
