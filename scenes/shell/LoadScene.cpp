#include "scenes/shell/LoadScene.h"

#include <span>

#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "save/Slot.h"
#include "ui/Placement.h"
#include "ui/Popup.h"
#include "ui/TextStyle.h"

namespace {

using placement::kBottomMiddle;
using placement::kCentre;
using placement::kLowerLeft;
using placement::pictureAt;
constexpr int kScreenZ = 0;
constexpr int kHeadingZ = 1;
constexpr int kMenuZ = 1;
constexpr int kCaptionZ = 2;
constexpr float kHeadingHeight = 2371;
constexpr float kCardHeight = 1940;
constexpr float kCardSpacing = 390;
constexpr float kCardTextSize = 30;
constexpr float kCaptionSize = 60;

constexpr const char* kBackground = "Main_Scene/main_bg.png";
constexpr const char* kBlack = "Load_Scene/black.png";
constexpr const char* kHeading = "Load_Scene/load_img_save.png";
constexpr const char* kHeadFrame = "SelectPerson_Scene/select_head.png";
constexpr const char* kFinishedStamp = "Load_Scene/load_img_succeed.png";
constexpr const char* kDeleteButton = "Load_Scene/common_btn3_0.png";
constexpr const char* kConfirmButton = "Load_Scene/common_btn2_0.png";
constexpr const char* kConfirmDeleteButton = "Load_Scene/common_btn2_1.png";
constexpr const char* kDeletePanel = "Load_Scene/load_pop_del.png";
constexpr const char* kDeletePicture = "Load_Scene/load_img_del.png";

// `isType` of a slot.
constexpr int kEmpty = 0;
constexpr int kInProgress = 1;
constexpr int kFinished = 2;

struct CardPictures {
    const char* normal;
    const char* selected;
};

CardPictures cardPicturesFor(int kind) {
    switch (kind) {
        case kEmpty:
            return {"Load_Scene/load_img_new_0.png", "Load_Scene/load_img_new_1.png"};
        case kInProgress:
            return {"Load_Scene/load_img_old_0.png", "Load_Scene/load_img_old_1.png"};
        case kFinished:
            return {"Load_Scene/load_img_over_0.png", "Load_Scene/load_img_over_1.png"};
        default:
            return {"Load_Scene/load_img_lock.png", "Load_Scene/load_img_lock.png"};
    }
}

// What a card shows besides its button, placed for card 0; card i is 390 x i lower.
enum class Extra { HeadFrame, Icon, FansTotal, BestAudience, Money, Day, Stamp };
struct ExtraPlace {
    Extra what;
    float x;  // kMiddle: half the visible width
    float y;
    engine::Point pivot;
    int z;
};
constexpr float kMiddle = -1;

constexpr ExtraPlace kInProgressExtras[] = {
    {Extra::HeadFrame, 330, 2090, kCentre, 2},
    {Extra::Icon, 330, 2090, kCentre, 3},
    {Extra::FansTotal, kMiddle, 2115.5, kCentre, 2},
    {Extra::BestAudience, 914.5, 2115.5, kCentre, 2},
    {Extra::Money, kMiddle, 2003.5, kCentre, 2},
    {Extra::Day, 915.5, 2005, kCentre, 2},
};
constexpr ExtraPlace kFinishedExtras[] = {
    {Extra::HeadFrame, 330, 2090, kCentre, 2},   {Extra::Icon, 330, 2090, kCentre, 3},
    {Extra::FansTotal, 587, 2064.5, kCentre, 2}, {Extra::Money, 788, 2064.5, kCentre, 2},
    {Extra::Stamp, 871, 1978, kLowerLeft, 3},
};

struct Caption {
    const char* text;
    engine::Point place;
};

std::shared_ptr<engine::Label> captionAt(const std::string& content, const char* font, float size,
                                         engine::Point place) {
    return placement::labelAt(content, text::plain(font, size), place, kCentre);
}

}  // namespace

LoadScene::~LoadScene() = default;

std::vector<std::string> LoadScene::pictureList() const {
    return {kBackground,
            kBlack,
            kHeading,
            "Load_Scene/load_img_new_0.png",
            "Load_Scene/load_img_new_1.png",
            "Load_Scene/load_img_old_0.png",
            "Load_Scene/load_img_old_1.png",
            kHeadFrame,
            "Load_Scene/load_img_over_0.png",
            "Load_Scene/load_img_over_1.png",
            "Load_Scene/load_img_lock.png",
            kDeleteButton,
            kConfirmButton,
            kConfirmDeleteButton};
}

void LoadScene::setup() {
    buildBackground();
    auto menu = engine::Menu::create();
    for (int i = 0; i < kSlots; ++i) buildCard(i, *menu);
    buildButtons(*menu);
    menu->setPosition(0, 0);
    add(std::move(menu), kMenuZ);
    for (const Caption& caption :
         {Caption{"删  除", {336, 195.5f}}, Caption{"确  定", {912, 201.5f}}}) {
        add(captionAt(caption.text, text::kRoundedFont, kCaptionSize, caption.place), kCaptionZ);
    }
    selectLoadInt = 0;
    selectCard(0);
    // The delete confirmation's buttons stay live under the dimmer, also during the leaving fade.
    stopTouchesWhileLeaving();
}

void LoadScene::buildBackground() {
    add(pictureAt(kBackground, {0, 0}, kLowerLeft), kScreenZ);
    auto darkening = pictureAt(kBlack, {0, 0}, kLowerLeft);
    darkening->setOpacity(Popup::kDimmerOpacity);
    add(std::move(darkening), kScreenZ);
    add(pictureAt(kHeading, {visibleSize.width / 2, kHeadingHeight}, kBottomMiddle), kHeadingZ);
}

void LoadScene::buildCard(int index, engine::Menu& menu) {
    using Handler = void (LoadScene::*)(engine::MenuItem*);
    static constexpr Handler kHandlers[kSlots] = {&LoadScene::loadItem0, &LoadScene::loadItem1,
                                                  &LoadScene::loadItem2, &LoadScene::loadItem3,
                                                  &LoadScene::loadItem4};
    const int kind = saveData.slot(index)[keys::kIsType].asInt();
    const CardPictures pictures = cardPicturesFor(kind);
    const Handler handler = kHandlers[index];
    auto button = engine::ImageMenuItem::create(
        pictures.normal, pictures.selected, {},
        [this, handler](engine::MenuItem* sender) { (this->*handler)(sender); });
    button->setPivot(kBottomMiddle);
    button->setPosition(visibleSize.width / 2, kCardHeight - kCardSpacing * index);
    cards_[static_cast<std::size_t>(index)] = menu.addItem(std::move(button));
    buildCardExtras(index, kind);
}

void LoadScene::buildCardExtras(int index, int kind) {
    std::span<const ExtraPlace> places;
    if (kind == kInProgress) places = kInProgressExtras;
    if (kind == kFinished) places = kFinishedExtras;
    const engine::Value& slot = saveData.slot(index);
    const float drop = kCardSpacing * static_cast<float>(index);
    for (const ExtraPlace& extra : places) {
        const engine::Point place{extra.x == kMiddle ? visibleSize.width / 2 : extra.x,
                                  extra.y - drop};
        std::shared_ptr<engine::Node> node;
        switch (extra.what) {
            case Extra::HeadFrame:
                node = pictureAt(kHeadFrame, place, extra.pivot);
                break;
            case Extra::Icon: {
                const auto& person = saveData[keys::kPersonData].at(
                    static_cast<std::size_t>(slot[keys::kId].asInt()));
                node = pictureAt(person[keys::kPersonIcon].asString(), place, extra.pivot);
                break;
            }
            case Extra::Stamp:
                node = pictureAt(kFinishedStamp, place, extra.pivot);
                break;
            case Extra::FansTotal:
                node = captionAt(std::to_string(slot::fansTotal(slot)), text::kBlackFont,
                                 kCardTextSize, place);
                break;
            case Extra::BestAudience:
                node = captionAt(slot[keys::kPeopleNum].asString(), text::kBlackFont, kCardTextSize,
                                 place);
                break;
            case Extra::Money:
                node = captionAt(slot[keys::kMoney].asString(), text::kBlackFont, kCardTextSize,
                                 place);
                break;
            case Extra::Day:
                node = captionAt(slot::dayText(slot::gameTime(slot)), text::kBlackFont,
                                 kCardTextSize, place);
                break;
        }
        add(std::move(node), extra.z);
    }
}

void LoadScene::buildButtons(engine::Menu& menu) {
    auto remove = engine::ImageMenuItem::create(
        kDeleteButton, kDeleteButton, {}, [this](engine::MenuItem* sender) { delItem0(sender); });
    remove->setPivot(kLowerLeft);
    remove->setPosition(153, 119);
    menu.addItem(std::move(remove));
    auto confirm =
        engine::ImageMenuItem::create(kConfirmButton, kConfirmButton, {},
                                      [this](engine::MenuItem* sender) { enterItem(sender); });
    confirm->setPivot(kLowerLeft);
    confirm->setPosition(729, 125);
    menu.addItem(std::move(confirm));
}

engine::MenuItem* LoadScene::card(int index) const {
    if (index < 0 || index >= kSlots) return nullptr;
    return cards_[static_cast<std::size_t>(index)];
}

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

bool LoadScene::holdsGame(int kind) {
    return kind == kInProgress || kind == kFinished;
}

void LoadScene::delItem0(engine::MenuItem*) {
    if (confirmation_.open || isLeaving()) return;
    if (!holdsGame(saveData.slot(selectLoadInt)[keys::kIsType].asInt())) return;
    openConfirmation(selectLoadInt);
}

void LoadScene::openConfirmation(int slot) {
    const float middle = visibleSize.width / 2;
    confirmation_.slot = slot;
    confirmation_.open = true;
    confirmation_.dimmer = addDimmer(*this, 3);
    confirmation_.panel = add(pictureAt(kDeletePanel, {middle, 1142}, kBottomMiddle), 4);
    confirmation_.picture = add(pictureAt(kDeletePicture, {middle, 1545}, kBottomMiddle), 5);

    auto cancel = engine::ImageMenuItem::create(
        kDeleteButton, kDeleteButton, {}, [this](engine::MenuItem* sender) { cancelItem(sender); });
    cancel->setPivot(kLowerLeft);
    cancel->setPosition(217, 1201);
    auto remove =
        engine::ImageMenuItem::create(kConfirmDeleteButton, kConfirmDeleteButton, {},
                                      [this](engine::MenuItem* sender) { delItem1(sender); });
    remove->setPivot(kLowerLeft);
    remove->setPosition(661, 1203);
    auto menu = engine::Menu::create({cancel, remove});
    menu->setPosition(0, 0);
    confirmation_.menu = add(std::move(menu), 5);

    confirmation_.cancelLabel =
        add(captionAt("取  消", text::kBlackFont, kCaptionSize, {400, 1277.5f}), 6);
    confirmation_.deleteLabel =
        add(captionAt("删  除", text::kBlackFont, kCaptionSize, {844, 1279.5f}), 6);
}

// Parked at the negated places they were shown at.
void LoadScene::cancelItem(engine::MenuItem*) {
    if (!confirmation_.open) return;
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    confirmation_.dimmer->setPosition(-w, -h);
    confirmation_.menu->setPosition(-w, -h);
    confirmation_.panel->setPosition(-w, -1142);
    confirmation_.picture->setPosition(-w, -1545);
    confirmation_.cancelLabel->setPosition(-400, -1277.5f);
    confirmation_.deleteLabel->setPosition(-844, -1279.5f);
    confirmation_.open = false;
}

// Empties the slot the confirmation was opened for, whatever card was highlighted since, once it
// still holds a game.
void LoadScene::delItem1(engine::MenuItem* sender) {
    if (!confirmation_.open || isLeaving()) return;
    const int slot = confirmation_.slot;
    if (!holdsGame(saveData.slot(slot)[keys::kIsType].asInt())) {
        engine::log("slot %d holds no game; nothing deleted", slot);
        cancelItem(sender);
        return;
    }
    confirmation_.open = false;
    saveData.resetSlot(slot);
    leaveWithFade(SceneId::Load);
}

void LoadScene::enterItem(engine::MenuItem*) {
    if (isLeaving()) return;
    saveData.setCurrentIndex(selectLoadInt);
    // Entering a slot the file does not name would start the next screens on another game.
    if (!saveData.write()) {
        engine::log("slot %d not entered: the save could not be written", selectLoadInt);
        return;
    }
    if (saveData.slot(selectLoadInt)[keys::kIsType].asInt() == kEmpty) {
        leaveThroughCover(scene_change::kCoverFade, SceneId::SelectPerson,
                          scene_change::Textures::Release);
        return;
    }
    leaveThroughCover(scene_change::kCoverFade, SceneId::Room, scene_change::Textures::Keep);
}
