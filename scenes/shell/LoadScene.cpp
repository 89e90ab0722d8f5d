/*
 * Shows the save slots as a column of cards and lets the player highlight one, enter it or delete
 * its game. setup builds the cards from the save once and they are not updated afterwards, so a
 * deletion loads the scene anew. A card tap only moves the highlight and selectLoadInt, which the
 * enter and delete buttons read. Deleting goes through a confirmation that remembers its own slot.
 * Both actions copy the save data first, and when the write fails the old data comes back, a toast
 * tells the player and the screen stays.
 */
#include "scenes/shell/LoadScene.h"

#include <span>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "save/ShopRules.h"
#include "save/Slot.h"
#include "save/SlotView.h"
#include "ui/DesignCanvas.h"
#include "ui/Pictures.h"
#include "ui/ToastLooks.h"

namespace {

using layout::kBottomMiddle;
using layout::kCentre;
using layout::kLowerLeft;
using Row = layout::Row<LoadScene>;
using Handler = layout::Handler<LoadScene>;

constexpr int kHeadingZ = 1;
constexpr int kMenuZ = 1;
constexpr int kCaptionZ = 2;
constexpr float kHeadingHeight = 2371;
constexpr float kCardHeight = 1940;
// One step down the column, for the cards and for the figures on them alike. Card 2 stands at 1940
// - 2 x 390 = 1160.
constexpr float kCardSpacing = 390;
constexpr float kCardTextSize = 30;
constexpr float kCaptionSize = 60;

constexpr const char* kHeading = "Load_Scene/load_img_save.png";
constexpr const char* kFinishedStamp = "Load_Scene/load_img_succeed.png";
constexpr const char* kConfirmDeleteButton = "Load_Scene/common_btn2_1.png";

struct CardPictures {
    const char* normal;
    const char* selected;
};

// Gives a card's two pictures by the state of its slot. Locked leaves the switch for the return at
// the end, where both pictures are the same, so highlighting a locked card does not change its
// look.
CardPictures cardPicturesFor(SlotKind kind) {
    switch (kind) {
        case SlotKind::Empty:
            return {"Load_Scene/load_img_new_0.png", "Load_Scene/load_img_new_1.png"};
        case SlotKind::InProgress:
            return {"Load_Scene/load_img_old_0.png", "Load_Scene/load_img_old_1.png"};
        case SlotKind::Finished:
            return {"Load_Scene/load_img_over_0.png", "Load_Scene/load_img_over_1.png"};
        case SlotKind::Locked:
            break;
    }
    return {"Load_Scene/load_img_lock.png", "Load_Scene/load_img_lock.png"};
}

// Indexed by slot number in setup, so each slot needs a handler, and handler i must select card i.
constexpr Handler kCardHandlers[] = {&LoadScene::loadItem0, &LoadScene::loadItem1,
                                     &LoadScene::loadItem2, &LoadScene::loadItem3,
                                     &LoadScene::loadItem4};

// What a card shows besides its button, placed for card 0; card i is 390 x i lower.
enum class Extra { HeadFrame, Icon, FansTotal, BestAudience, Money, Day, Stamp };
struct ExtraPlace {
    Extra what;
    engine::Point place;
    engine::Point pivot;
    int z;
};

// The icon shares the centre of its frame but lies one layer higher, so the frame does not cover
// it.
constexpr ExtraPlace kInProgressExtras[] = {
    {Extra::HeadFrame, {330, 2090}, kCentre, 2},
    {Extra::Icon, {330, 2090}, kCentre, 3},
    {Extra::FansTotal, {canvas::kMiddleX, 2115.5}, kCentre, 2},
    {Extra::BestAudience, {914.5, 2115.5}, kCentre, 2},
    {Extra::Money, {canvas::kMiddleX, 2003.5}, kCentre, 2},
    {Extra::Day, {915.5, 2005}, kCentre, 2},
};
// A finished game shows neither audience nor day. Its fans and money stand side by side at one
// height, and the stamp lies a layer above them.
constexpr ExtraPlace kFinishedExtras[] = {
    {Extra::HeadFrame, {330, 2090}, kCentre, 2},   {Extra::Icon, {330, 2090}, kCentre, 3},
    {Extra::FansTotal, {587, 2064.5}, kCentre, 2}, {Extra::Money, {788, 2064.5}, kCentre, 2},
    {Extra::Stamp, {871, 1978}, kLowerLeft, 3},
};

Row caption(const char* content, const char* font, engine::Point place, int z) {
    return {.kind = layout::Kind::Label,
            .source = content,
            .place = place,
            .z = z,
            .style = text::plain(font, kCaptionSize)};
}

// The delete confirmation, parked where it waits between openings.
const engine::Point kConfirmationParked{-canvas::kDesignSize.width, -canvas::kDesignSize.height};
// Layers 4 to 6 stand over the dimmer, which openConfirmation puts at 3: the panel first, then its
// picture and buttons, then the captions on the buttons.
const Row kConfirmation[] = {
    {.source = "Load_Scene/load_pop_del.png",
     .place = {canvas::kMiddleX, 1142},
     .pivot = kBottomMiddle,
     .z = 4,
     .parked = layout::parkAt({-canvas::kDesignSize.width, -1142})},
    {.source = "Load_Scene/load_img_del.png",
     .place = {canvas::kMiddleX, 1545},
     .pivot = kBottomMiddle,
     .z = 5,
     .parked = layout::parkAt({-canvas::kDesignSize.width, -1545})},
    {.kind = layout::Kind::Menu, .z = 5},
    {.kind = layout::Kind::Button,
     .source = pictures::kNarrowButton,
     .place = {217, 1201},
     .pivot = kLowerLeft,
     .onTap = &LoadScene::cancelItem},
    {.kind = layout::Kind::Button,
     .source = kConfirmDeleteButton,
     .place = {661, 1203},
     .pivot = kLowerLeft,
     .onTap = &LoadScene::delItem1},
    [] {
        // caption has no argument for a parking place, so it is set on the finished row.
        Row row = caption("取  消", text::kBlackFont, {400, 1277.5f}, 6);
        row.parked = layout::kNegated;
        return row;
    }(),
    [] {
        Row row = caption("删  除", text::kBlackFont, {844, 1279.5f}, 6);
        row.parked = layout::kNegated;
        return row;
    }(),
};

}  // namespace

LoadScene::~LoadScene() = default;

std::vector<std::string> LoadScene::pictureList() const {
    return {pictures::kTitleBackground,
            pictures::kBlack,
            kHeading,
            "Load_Scene/load_img_new_0.png",
            "Load_Scene/load_img_new_1.png",
            "Load_Scene/load_img_old_0.png",
            "Load_Scene/load_img_old_1.png",
            pictures::kPortraitFrame,
            "Load_Scene/load_img_over_0.png",
            "Load_Scene/load_img_over_1.png",
            "Load_Scene/load_img_lock.png",
            pictures::kNarrowButton,
            pictures::kWideButton,
            kConfirmDeleteButton};
}

// Cards and the two lower buttons go into one layout, so they all follow its single menu row. The
// figures and captions are built after it on higher layers, and the first highlight comes once the
// cards are stored.
void LoadScene::setup() {
    std::vector<Row> screen = {
        {.source = pictures::kTitleBackground, .pivot = kLowerLeft},
        {.source = pictures::kBlack, .pivot = kLowerLeft, .opacity = Popup::kDimmerOpacity},
        {.source = kHeading,
         .place = {canvas::kMiddleX, kHeadingHeight},
         .pivot = kBottomMiddle,
         .z = kHeadingZ},
        {.kind = layout::Kind::Menu, .z = kMenuZ},
    };
    // Row number of card 0, taken before a card is added. Four rows come first, so it is 4 and
    // card i is row 4 + i. Taking it from the size keeps the lookup below right when rows are
    // added above.
    const std::size_t firstCard = screen.size();
    for (int i = 0; i < kSlots; ++i) {
        const CardPictures card = cardPicturesFor(SlotView(saveData.slot(i)).kind());
        screen.push_back({.kind = layout::Kind::Button,
                          .source = card.normal,
                          .place = {canvas::kMiddleX, kCardHeight - kCardSpacing * i},
                          .pivot = kBottomMiddle,
                          .onTap = kCardHandlers[i],
                          .pressed = card.selected});
    }
    screen.push_back({.kind = layout::Kind::Button,
                      .source = pictures::kNarrowButton,
                      .place = {153, 119},
                      .pivot = kLowerLeft,
                      .onTap = &LoadScene::delItem0});
    screen.push_back({.kind = layout::Kind::Button,
                      .source = pictures::kWideButton,
                      .place = {729, 125},
                      .pivot = kLowerLeft,
                      .onTap = &LoadScene::enterItem});
    const layout::Placed built = layout::build(*this, screen);
    for (int i = 0; i < kSlots; ++i) {
        cards_[static_cast<std::size_t>(i)] = built.button(firstCard + static_cast<std::size_t>(i));
        buildCardExtras(i);
    }
    const Row captions[] = {
        caption("删  除", text::kRoundedFont, {336, 195.5f}, kCaptionZ),
        caption("确  定", text::kRoundedFont, {912, 201.5f}, kCaptionZ),
    };
    layout::build(*this, captions);
    selectLoadInt = 0;
    // Goes the same way as a tap on the first card. It needs cards_ filled, so it cannot move
    // above the loop.
    selectCard(0);
    // The delete confirmation's buttons stay live under the dimmer, also during the leaving fade.
    stopTouchesWhileLeaving();
    // The confirmation reaches up to layer 6, and a failed deletion shows this toast, so the toast
    // has to lie higher.
    constexpr int kAboveTheConfirmation = 200;
    notSaved_ = Toast(*this, toast_looks::failure(kAboveTheConfirmation, parking::kFar));
    // The backup's game stands in for a damaged save that could not be replaced.
    if (saveData.isUnsaved()) {
        // The message is held back by kRevealSeconds instead of starting together with the scene.
        run(engine::sequence(engine::delay(kRevealSeconds),
                             engine::callFunction([this] { tellNotSaved(); })));
    }
}

void LoadScene::tellNotSaved() {
    notSaved_.show(toast_looks::kNotSavedText, {canvas::kMiddleX, toast_looks::kHeight});
}

// Adds the figures over one card. Empty and locked slots match neither table, so `places` stays
// empty and no row is made. Each place is lowered by the card's offset: for card 2 the drop is
// 780, and the money goes from 2003.5 to 1223.5.
void LoadScene::buildCardExtras(int index) {
    const SlotView slot(saveData.slot(index));
    std::span<const ExtraPlace> places;
    if (slot.kind() == SlotKind::InProgress) places = kInProgressExtras;
    if (slot.kind() == SlotKind::Finished) places = kFinishedExtras;
    const float drop = kCardSpacing * static_cast<float>(index);
    std::vector<Row> extras;
    for (const ExtraPlace& extra : places) {
        Row row{.place = {extra.place.x, extra.place.y - drop}, .pivot = extra.pivot, .z = extra.z};
        // Turns the current row into a label. It writes through a reference, so it must run before
        // the row is moved into `extras`. The cases that do not call it keep the row's default
        // kind and set only a picture path.
        const auto figure = [&row](std::string shown) {
            row.kind = layout::Kind::Label;
            row.source = std::move(shown);
            row.style = text::plain(text::kBlackFont, kCardTextSize);
        };
        switch (extra.what) {
            case Extra::HeadFrame:
                row.source = pictures::kPortraitFrame;
                break;
            case Extra::Icon:
                // The portrait is not read from the slot: the slot gives the character's number,
                // and the person data gives that character's icon.
                row.source = saveData[keys::kPersonData]
                                 .at(static_cast<std::size_t>(slot.character()))[keys::kPersonIcon]
                                 .asString();
                break;
            case Extra::Stamp:
                row.source = kFinishedStamp;
                break;
            case Extra::FansTotal:
                figure(std::to_string(slot.fansTotal()));
                break;
            case Extra::BestAudience:
                figure(slot.bestAudienceText());
                break;
            case Extra::Money:
                figure(slot.moneyText());
                break;
            case Extra::Day:
                figure(slot::dayText(slot.time()));
                break;
        }
        extras.push_back(std::move(row));
    }
    layout::build(*this, extras);
}

// The bounds check turns an index outside the slots into null, which callers have to test for, as
// selectCard does.
engine::MenuItem* LoadScene::card(int index) const {
    if (index < 0 || index >= kSlots) return nullptr;
    return cards_[static_cast<std::size_t>(index)];
}

// Sets the state of each card on every call, so there is one highlight at most and the card lit
// before needs no remembering. The index is stored as it comes; one outside the slots would leave
// no card lit.
void LoadScene::selectCard(int index) {
    selectLoadInt = index;
    for (int i = 0; i < kSlots; ++i) {
        engine::MenuItem* item = card(i);
        if (item == nullptr) continue;
        if (i == index) {
            item->selected();
        } else {
            item->unselected();
        }
    }
}

// A layout handler receives the tapped item but no slot number, so each card has a handler of its
// own.
void LoadScene::loadItem0(engine::MenuItem*) {
    selectCard(0);
}
void LoadScene::loadItem1(engine::MenuItem*) {
    selectCard(1);
}
void LoadScene::loadItem2(engine::MenuItem*) {
    selectCard(2);
}
void LoadScene::loadItem3(engine::MenuItem*) {
    selectCard(3);
}
void LoadScene::loadItem4(engine::MenuItem*) {
    selectCard(4);
}

// Tells whether there is something to delete. A finished career counts as well as a running one;
// empty and locked slots do not. The save is read on each call, so the answer follows changes made
// since the cards were built.
bool LoadScene::holdsGame(int slot) const {
    const SlotKind kind = SlotView(saveData.slot(slot)).kind();
    return kind == SlotKind::InProgress || kind == SlotKind::Finished;
}

// Does nothing while a confirmation is open, so a second one cannot replace the first together
// with its slot, and nothing for a card without a game.
void LoadScene::delItem0(engine::MenuItem*) {
    if (confirmation_.open || isLeaving()) return;
    if (!holdsGame(selectLoadInt)) return;
    openConfirmation(selectLoadInt);
}

// Each opening makes a new popup in place of the former one. The slot is stored apart from
// selectLoadInt, so moving the highlight does not change what will be deleted. `open` is what the
// other handlers test.
void LoadScene::openConfirmation(int slot) {
    constexpr int kDimmerZ = 3;
    confirmation_.popup = Popup(*this, kDimmerZ, kConfirmationParked, kConfirmation);
    confirmation_.popup.open();
    confirmation_.slot = slot;
    confirmation_.open = true;
}

// Besides the cancel button, delItem1 calls this to close the popup when nothing was deleted. The
// check makes a repeated tap harmless once the popup is closed.
void LoadScene::cancelItem(engine::MenuItem*) {
    if (!confirmation_.open) return;
    confirmation_.popup.close();
    confirmation_.open = false;
}

// Empties the slot the confirmation was opened for, whatever card was highlighted since, once it
// still holds a game.
void LoadScene::delItem1(engine::MenuItem* sender) {
    if (!confirmation_.open || isLeaving()) return;
    const int slot = confirmation_.slot;
    if (!holdsGame(slot)) {
        engine::log("slot %d holds no game; nothing deleted", slot);
        cancelItem(sender);
        return;
    }
    // Copied before resetSlot edits the slot; when the write fails, this copy goes back so that
    // the game is still there on the screen and in memory.
    engine::Value before = saveData.root();
    if (!saveData.resetSlot(slot)) {
        engine::log("slot %d not emptied: the save could not be written", slot);
        saveData.root() = std::move(before);
        cancelItem(sender);
        tellNotSaved();
        return;
    }
    // Clearing this makes further taps on either popup button do nothing during the fade. The
    // scene then loads itself again, which draws the emptied slot with its new card.
    confirmation_.open = false;
    leaveWithFade(SceneId::Load);
}

// Makes the highlighted slot the current one and picks the next screen only once that is written.
// Taps during the leaving fade are dropped, so the slot cannot change under the screen that
// follows.
void LoadScene::enterItem(engine::MenuItem*) {
    if (isLeaving()) return;
    engine::Value before = saveData.root();
    // The copy above has to come before this line: after a failed write saveOrUndo goes back to
    // it, and the former slot is current again.
    saveData.setCurrentIndex(selectLoadInt);
    // Entering a slot the file does not name would start the next screens on another game.
    if (!shop::saveOrUndo(saveData, std::move(before))) {
        engine::log("slot %d not entered: the save could not be written", selectLoadInt);
        tellNotSaved();
        return;
    }
    // An empty slot goes to SelectPerson first, and that change releases the textures. The other
    // kinds go straight to the room and keep them.
    if (SlotView(saveData.slot(selectLoadInt)).kind() == SlotKind::Empty) {
        leaveThroughCover(scene_change::kCoverFade, SceneId::SelectPerson,
                          scene_change::Textures::Release);
        return;
    }
    leaveThroughCover(scene_change::kCoverFade, SceneId::Room, scene_change::Textures::Keep);
}
