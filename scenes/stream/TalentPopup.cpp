/*
 * Lays out a pop-up of owned talents, swaps card pictures on a tap and moves the pieces off screen
 * when closed. The dimmer has to be built first, since build moves the one that buildDimmer made.
 * cards_ and cardIds_ are filled in step, so the index of a tapped card also finds the talent
 * whose text goes into the description label. With no talent to list, build stops early and the
 * dimmer stays where it was parked.
 */
#include "scenes/stream/TalentPopup.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "save/Talents.h"
#include "scenes/stream/StreamLooks.h"
#include "ui/Parking.h"
#include "ui/Popup.h"

namespace {

using Row = layout::Row<TalentPopup>;
using layout::Kind;
using stream_looks::outlined;

// Depths from back to front: dimmer, panel, card pictures, then the texts and the close button.
constexpr int kDimmerZ = 100;
constexpr int kPanelZ = 101;
constexpr int kCardZ = 102;
constexpr int kTopZ = 103;

constexpr const char* kCardPicture = "Talent/zhibofront_bg_id_0.png";
constexpr const char* kSelectedCardPicture = "Talent/zhibofront_bg_id_1.png";

}  // namespace

void TalentPopup::buildDimmer(engine::Node& scene) {
    dimmer_ = addDimmer(scene, kDimmerZ);
    dimmer_->setPosition(parking::kFar);
}

void TalentPopup::build(engine::Node& scene, engine::Size screen, const engine::Value& root,
                        const std::vector<long long>& owned) {
    for (long long id : owned) {
        const auto talent = talents::find(root, id);
        // Skipped talents take no place in the grid, because n counts the cards built so far and
        // not the ids read.
        if (!talent || !talent->listedOnStream()) continue;
        const int n = static_cast<int>(cards_.size());
        // The column is n % 3 and the row n / 3. The fifth card has n = 4, so column 1 and row 1:
        // x = 349 + 278 = 627 and y = 1663 - 130 = 1533.
        const engine::Point place{349.0f + 278 * (n % 3), 1663.0f - 130 * (n / 3)};
        const text::Style nameStyle = outlined(text::kBlackFont, 40, text::kStandardOutlineBlue, 3);
        const Row card[] = {
            {.source = kCardPicture,
             .place = place,
             .z = kCardZ,
             .parked = layout::parkAt(parking::kMiddle)},
            {.kind = Kind::Label,
             .source = talent->name(),
             .place = place,
             .z = kTopZ,
             .parked = layout::parkAt(parking::kMiddle),
             .style = nameStyle},
        };
        layout::Placed built = layout::buildInto(scene, *this, card);
        cards_.push_back(built.picture(0));
        pieces_.append(built);
        cardIds_.push_back(id);
    }
    if (cards_.empty()) return;

    dimmer_->setPosition(0, 0);
    // The loop above has already found this id in the same root, so the result is used without a
    // test. The text belongs to the card highlighted below.
    const std::string firstText = talents::find(root, cardIds_.front())->text();
    text::Style description = outlined(text::kBlackFont, 40, text::kStandardOutlineBlue, 3);
    description.lineWidth = 599;
    const Row popup[] = {
        {.source = "Talent/zhibofront_bg.png",
         .place = {44, 783},
         .pivot = layout::kLowerLeft,
         .z = kPanelZ,
         .parked = layout::parkAt(parking::kMiddle)},
        {.kind = Kind::Label,
         .source = firstText,
         .place = {322, screen.height - 1443},
         .pivot = layout::kTopLeft,
         .z = kTopZ,
         .parked = layout::parkAt(parking::kMiddle),
         .style = description},
    };
    layout::Placed pieces = layout::buildInto(scene, *this, popup);
    text_ = pieces.label(1);
    pieces_.append(pieces);
    cards_.front()->setTexture(engine::TextureCache::instance().load(kSelectedCardPicture));

    const Row close[] = {
        {.source = "common/common_btn2_0.png",
         .place = {437, 877},
         .pivot = layout::kLowerLeft,
         .z = kTopZ,
         .parked = layout::parkAt(parking::kMiddle)},
        {.kind = Kind::Label,
         .source = "知道了",
         .place = {538, 930},
         .pivot = layout::kLowerLeft,
         .z = kTopZ,
         .parked = layout::parkAt(parking::kMiddle),
         .style = text::plain(text::kBlackFont, 59)},
    };
    layout::Placed closing = layout::buildInto(scene, *this, close);
    close_ = closing.picture(0);
    pieces_.append(closing);
}

void TalentPopup::close() {
    // The dimmer is not part of pieces_, so it is moved separately. The card list is not cleared:
    // cardCount still gives the number built.
    pieces_.park();
    dimmer_->setPosition(parking::kMiddle);
}

void TalentPopup::select(const engine::Node* target, const engine::Value& root) {
    auto& textures = engine::TextureCache::instance();
    // Resetting the whole row first means no earlier selection has to be remembered. A target that
    // is no card leaves the description text as it was.
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        cards_[i]->setTexture(textures.load(kCardPicture));
    }
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        if (cards_[i] != target) continue;
        cards_[i]->setTexture(textures.load(kSelectedCardPicture));
        const auto talent = talents::find(root, cardIds_[i]);
        if (talent && text_ != nullptr) text_->setText(talent->text());
    }
}
