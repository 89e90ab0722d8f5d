/*
 * Builds the hub room from the current save slot and turns taps on its hotspots into walks, scene
 * changes or the stream-start overlay. setup() adds the overlay, refreshes the slot for the day,
 * draws the room from the result, and then saves. Changes are made to saveData in memory first;
 * writeOr() sends them to the file and runs an undo step if the write fails, so memory and file
 * stay in agreement. The hotspot handlers share RoomLayer::goLayerInt, a class-wide busy flag that
 * outlives one scene object.
 */
#include "scenes/hub/RoomScene.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/graphics/SkeletonNode.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "engine/ui/Menu.h"
#include "save/Catalogue.h"
#include "save/Keys.h"
#include "save/SlotView.h"
#include "scenes/hub/AgentTalents.h"
#include "scenes/hub/DailyRefresh.h"
#include "scenes/hub/HubValues.h"
#include "scenes/hub/RoomLayer.h"
#include "scenes/hub/RoomSceneCommon.h"
#include "ui/DayPictures.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"
#include "ui/Placement.h"
#include "ui/RoomTopLayer.h"
#include "ui/SceneId.h"
#include "ui/ToastLooks.h"

namespace {

using namespace room_common;
using engine::Point;

constexpr int kLoadingAnimationZ = 1;
constexpr int kOverlayZ = 10;
// Measured down from the top of the visible area to the lower edge of the top picture: with a
// height of 1920 the picture starts at y = 1201.
constexpr float kTopPictureDrop = 719;
constexpr int kToastZ = 112;
// Far below the visible area, so a built toast stays out of sight until show() is given
// toastPlace().
constexpr float kToastParkedY = -8641;
// The highest stamina that still refuses the chair. moveToChair() compares with a strict
// greater-than, so 9 gives the tired message and 10 opens the overlay.
constexpr int kLowestStamina = 9;
constexpr float kPulseSeconds = 0.7f;
constexpr float kPulseUp = 1.1f;
constexpr float kPulseDown = 0.9f;

// Added to half the height, so the agent's tap area keeps its distance from the screen's middle:
// with a height of 1920 its centre is at y = 1500.
constexpr float kAgentHotspotRise = 540;
constexpr float kDoorFadeSeconds = 1.0f;

// showBackdrop() asks this set and kTops with the same hour, which keeps the wall and the top
// picture on the same part of the day.
constexpr DayPictures kWalls{"bg_room_new/bg_room_wall_morning.png",
                             "bg_room_new/bg_room_wall_afternoon.png",
                             "bg_room_new/bg_room_wall_night.png"};
constexpr DayPictures kTops{"Scene_Room/room_bg_top_morning.png",
                            "Scene_Room/room_bg_top_afternoon.png",
                            "Scene_Room/room_bg_top_night.png"};

constexpr const char* kTiredText = "已经很累了，明天再继续工作吧!";

}  // namespace

// These members are class-wide and keep their values from one hub to the next, so a fresh start
// has to clear them by hand. The base class clears its own first.
void RoomScene::resetStatics() {
    Framed::resetStatics();
    isRefresh = 0;
    isCount = 0;
    musicV = 0;
    voiceV = 0;
    selectTask = 0;
    click = 0;
    num = 0;
    sText.clear();
}

std::vector<std::string> RoomScene::pictureList() const {
    // The walls and tops for morning, afternoon and night are all named, because showBackdrop()
    // can change from one to another while the room is on screen.
    return {"Scene_Room/hall_bg_alsomoney.png",
            "tutoria_hall/tutoria_bg.png",
            "tutoria_hall/tutoria_img_continue.png",
            "Company_Scene/agent_bg_menu.png",
            "SystemMenu_Scene/room_music_bar_0.png",
            "SystemMenu_Scene/room_music_bar_2.png",
            "SystemMenu_Scene/room_music_bar_1.png",
            "SystemMenu_Scene/room_icon_music.png",
            "SystemMenu_Scene/room_bg2_pop.png",
            "Scene_Room/task_bg.png",
            "Agent_Scene/room_agent_bg1.png",
            "Scene_Room/img_hall_caidan.png",
            "Scene_Room/img_hall_renwu.png",
            "Scene_Room/room_img_zhibo.png",
            "Scene_Room/room_img_yigui.png",
            "Scene_Room/room_img_xiuxi.png",
            "Scene_Room/room_img_waichu.png",
            "bg_room_new/room_img_table.png",
            "Scene_Room/zhibo_agent_talk.png",
            "Load_Scene/black.png",
            "Load_Scene/load_img_save.png",
            "Load_Scene/load_pop_del.png",
            "Load_Scene/load_img_del.png",
            "bg_room_new/room_img_door.png",
            "Scene_Room/room_bg_top_morning.png",
            "Scene_Room/room_bg_top_afternoon.png",
            "Scene_Room/room_bg_top_night.png",
            "bg_room_new/bg_room_wall_morning.png",
            "bg_room_new/bg_room_wall_afternoon.png",
            "bg_room_new/bg_room_wall_night.png",
            "bg_room_new/room_img_carpet.png",
            "Scene_Room/room_bg_menu.png",
            "common/common_btn2_0.png",
            "common/common_btn2_1.png",
            "common/common_btn2_2.png",
            "common/common_btn3_0.png",
            "common/common_btn4_0.png"};
}

// What the build shows whatever the slot holds, and its picture list does not name.
std::vector<std::string> RoomScene::buildPictures() const {
    // Outfit and desk item pictures are absent because they depend on what the slot has equipped.
    // A picture added to an unconditional build step belongs here if pictureList() lacks it.
    std::vector<std::string> pictures(pictures::kTopBar.begin(), pictures::kTopBar.end());
    pictures.insert(pictures.end(), {"Scene_Room/dating_moon.png",
                                     "Scene_Room/room_img_powerh.png",
                                     "effect_fire/effect_fire.png",
                                     "Company_Scene/company_bg_success.png",
                                     "Clothes_Scene/cloth_bg_success.png",
                                     "Scene_Room/zhibo_img_bygame11.png",
                                     "gameicon/olgame1.png",
                                     "Scene_Room/common_bg_game.png",
                                     "Scene_Room/zhibo_bg_bymoney.png",
                                     "Scene_Room/zhibo_img_kryptonite.png",
                                     "Scene_Room/zhibo_bar_skilled_0.png",
                                     "Scene_Room/memoir_bg.png",
                                     "Scene_Room/memoir_btn_choose_0.png",
                                     "effect_memoir/effect_memoir.png",
                                     "bg_room_new/room_img_carpet2.png",
                                     "bg_room_new/room_img_bed.png",
                                     "bg_room_new/room_img_chair.png",
                                     "bg_room_new/hall_potted.png",
                                     "bg_room_new/hall_memoir_img.png",
                                     "Scene_Play/zhibo_bg_redbag_black.png",
                                     "Agent_Scene/bg_agent.png",
                                     "Agent_Scene/room_btn_refresh.png",
                                     "Agent_Scene/room_agent_lock0.png",
                                     "Agent_Scene/room_agent_lock2.png",
                                     "effect_getcoins/effect_getcoins.png",
                                     "Scene_Room/task_bg_list.png",
                                     "Scene_Room/task_bg_list1.png",
                                     "Scene_Room/task_btn_receive.png",
                                     "Scene_Room/task_icon_over.png",
                                     "SystemMenu_Scene/room_btn_pop_shop.png",
                                     "SystemMenu_Scene/room_btn_pop_load.png",
                                     "SystemMenu_Scene/room_btn_pop_hoom.png",
                                     "Shop_Scene/btn_hall_shop.png",
                                     "Shop_Scene/img_btn_shop.png",
                                     "effect_btn_shop/effect_btn_shop.png"});
    return pictures;
}

LoadingLook RoomScene::loadingLook() const {
    LoadingLook look;
    look.animationZ = kLoadingAnimationZ;
    return look;
}

// Returns a reference into the copy in memory, so a change made through it reaches the file only
// with a later saveData.write().
engine::Value& RoomScene::slotCopy() {
    return saveData.editCurrentSlotOrScratch();
}

// The callback keeps a plain pointer to this scene, so it must not be called after the scene is
// gone.
engine::MenuItem::Callback RoomScene::tap(layout::Handler<RoomScene> handler) {
    return [this, handler](engine::MenuItem* sender) { (this->*handler)(sender); };
}

// Null until setup() has created the overlay, so callers have to test the result as showMoney()
// does.
RoomTopLayer* RoomScene::topBar() const {
    return overlay_ != nullptr ? overlay_->topBar() : nullptr;
}

// The order matters: the copies for undoing come before the day's refresh, the refresh comes
// before the pieces that show slot data, and the single write comes after the last step that may
// change the save.
void RoomScene::setup() {
    stopTouchesWhileLeaving();
    RoomTopLayer::isScene = 1;
    overlay_ = add(RoomLayer::create(saveData), kOverlayZ);
    // moveToWarehouse() and moveToOut() set this to 1 and leave without clearing it. Without the
    // reset here, a hub built afterwards would ignore taps from the start.
    RoomLayer::goLayerInt = 0;
    RoomTopLayer::isHeadAble = 0;
    isRefresh = agent_talents::kRerollCost;
    showBackdrop(currentSlot(saveData).hour());
    isCount = 0;
    dimmer_ = addDimmer(*this, kDimmerZ);
    dimmer_->setPosition(parking::kMiddle);
    buildJournalPage();
    add(placement::pictureAt("bg_room_new/room_img_door.png", {0, 1087}, placement::kLowerLeft), 2);
    // The entry changes only the current slot and the tutorial mark: they are all it keeps to take
    // back, not the whole copy with the other slots and the catalogues.
    engine::Value slotBefore = saveData.currentSlot();
    // Taken before buildClosingHint(), whose result later decides whether this value has to be put
    // back.
    engine::Value tutorialBefore = saveData[keys::kTutorial];
    // Runs ahead of buildRoom() and the panels so that they are built from the refreshed slot. The
    // result tells whether there is something to save and whether the money text needs redrawing.
    const bool dayRefreshed = daily_refresh::run(slotCopy());
    buildBubble();
    buildRoom();
    buildHotspots();
    if (currentSlot(saveData).value()[keys::kSetStory].asInt() == 0) {
        // Set before setStorys() runs, so the branch is not taken again for this slot. If the
        // write below fails, the slot goes back to 0 along with the rest of the entry's changes.
        hub_values::set(slotCopy(), keys::kSetStory, engine::Value(1));
        setStorys();
    }
    // buildHotspots() fills this list, so the loop has to come after it; an empty list would leave
    // the labels still.
    for (engine::Node* label : hotspotLabels_) {
        label->run(engine::repeatForever(engine::sequence(
            engine::scaleTo(kPulseSeconds, kPulseUp), engine::scaleTo(kPulseSeconds, kPulseDown))));
    }
    buildAgentFigure();
    buildAgentCard();
    coins_ = add(engine::SkeletonNode::create("effect_getcoins/effect_getcoins.json",
                                              "effect_getcoins/effect_getcoins.atlas"),
                 50);
    coins_->setPosition(parking::kMiddle);
    buildRestDialog();
    const Point toastParking{visibleSize.width / 2 + parking::kShift, kToastParkedY};
    successToast_ = Toast(*this, toast_looks::success(kToastZ, toastParking));
    failureToast_ = Toast(*this, toast_looks::failure(kToastZ, toastParking));
    buildTaskPanel();
    buildSettings();
    const bool hintMarked = buildClosingHint();
    buildShopButton();
    // The entry's bookkeeping goes to the file in one write; when that fails, the copy goes back
    // to what the file holds.
    if (dayRefreshed || hintMarked) {
        // The undo step moves out of the two saved values, so it can run only once. It fetches the
        // slot again at that moment instead of holding a reference across the build, and with no
        // slot at entry there is none to restore.
        writeOr([&] {
            engine::Value* slot = slotBefore.isNone() ? nullptr : saveData.editCurrentSlot();
            if (slot != nullptr) *slot = std::move(slotBefore);
            if (hintMarked) saveData.set(keys::kTutorial, std::move(tutorialBefore));
        });
    }
    // The overlay carrying the top bar was added before the refresh, so its money text may be out
    // of date. Coming after the write, this shows the restored amount if the write failed.
    if (dayRefreshed) showMoney();
}

void RoomScene::showBackdrop(int hour) {
    const float height = visibleSize.height;
    // Both pictures are created together on the first call, so testing one is enough. Later calls
    // swap only the textures and leave the nodes, their places and their depth alone.
    if (wall_ == nullptr) {
        wall_ = add(placement::pictureAt(kWalls.at(hour), {0, 0}, placement::kLowerLeft), 0);
        top_ = add(placement::pictureAt(kTops.at(hour), {0, height - kTopPictureDrop},
                                        placement::kLowerLeft),
                   0);
        return;
    }
    wall_->setTexture(engine::TextureCache::instance().load(kWalls.at(hour)));
    top_->setTexture(engine::TextureCache::instance().load(kTops.at(hour)));
}

// The character in the outfit worn, the carpet and table, and the equipped desk items. An id
// outside its catalogue draws nothing in its place.
void RoomScene::buildRoom() {
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    const engine::Value& root = saveData.root();
    const engine::Value& slot = currentSlot(saveData).value();
    const std::optional<catalogue::ClothesRecord> outfit = catalogue::equippedClothes(root, slot);
    std::shared_ptr<engine::Node> figure;
    if (outfit) {
        figure =
            engine::SkeletonNode::create(outfit->action() + ".json", outfit->action() + ".atlas");
    }
    // Covers both an outfit missing from the catalogue and a skeleton that could not be created.
    // The walking handlers use character_ without a null test, so it must point to a node even
    // when there is nothing to draw.
    if (!figure) figure = engine::Node::create();
    figure->setPosition(w / 2, h / 2 + kCharacterRise);
    character_ = add(std::move(figure), 8);
    playSkeleton(character_, kStand, true);

    add(placement::pictureAt("bg_room_new/room_img_carpet.png", {684, h - 682},
                             placement::kTopLeft),
        3);
    add(placement::pictureAt("bg_room_new/room_img_table.png", {756, h - 491}, placement::kTopLeft),
        4);

    struct Desk {
        catalogue::Category category;
        Point place;
        int z;
    };
    // The computer and camera share depth 4 with the table, while the keyboard and mike sit one
    // step in front at 5. The camera and mike are placed from the right edge: with a width of 1080
    // their x values are 850 and 820.
    const Desk desk[] = {
        {catalogue::Category::Keyboard, {880, h - 610}, 5},
        {catalogue::Category::Computer, {920, h - 530}, 4},
        {catalogue::Category::Camera, {w - 230, h - 550}, 4},
        {catalogue::Category::Mike, {w - 260, h - 620}, 5},
    };
    for (const Desk& item : desk) {
        const std::optional<catalogue::EquipRecord> equipped =
            catalogue::equippedEquipment(root, slot, item.category);
        if (!equipped) continue;
        add(engine::Sprite::create(equipped->img()), item.z)->setPosition(item.place);
    }
}

// The labels are plain pictures at depth 9 without handlers. Taps are taken by separate buttons in
// a menu at depth 7, so moving a label does not move the area that reacts.
void RoomScene::buildHotspots() {
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    const Row labels[] = {
        {.source = "Scene_Room/room_img_waichu.png",
         .place = {150, h - 400},
         .pivot = layout::kTopLeft,
         .z = 9},
        {.source = "Scene_Room/room_img_xiuxi.png",
         .place = {w - 100, h - 950},
         .pivot = {1, 1},
         .z = 9},
        {.source = "Scene_Room/room_img_yigui.png",
         .place = {361, h - 300},
         .pivot = layout::kTopLeft,
         .z = 9},
        {.source = "Scene_Room/room_img_zhibo.png",
         .place = {806, h - 350},
         .pivot = layout::kTopLeft,
         .z = 9},
        {.source = "Scene_Room/img_hall_caidan.png",
         .place = {76, h - 824},
         .pivot = layout::kTopLeft,
         .z = 9},
    };
    const layout::Placed placedLabels = layout::build(*this, labels);
    for (std::size_t i = 0; i < placedLabels.size(); ++i)
        hotspotLabels_.push_back(placedLabels.node(i));

    const auto hotspot = [](const char* picture, Point place, Point pivot,
                            layout::Handler<RoomScene> onTap) {
        return Row{.kind = layout::Kind::Button,
                   .source = picture,
                   .place = place,
                   .pivot = pivot,
                   .onTap = onTap};
    };
    Row agent = hotspot("Agent_Scene/bg_agent.png", {w - 100, h / 2 + kAgentHotspotRise},
                        layout::kCentre, &RoomScene::goAgent);
    // Hides the picture while the row keeps its place and its handler, leaving an unseen tap area
    // for the agent.
    agent.opacity = 0;
    const Row hotspots[] = {
        {.kind = layout::Kind::Menu, .z = 7},
        hotspot("bg_room_new/room_img_carpet2.png", {398, h - 360}, layout::kTopLeft,
                &RoomScene::moveToWarehouse),
        hotspot("bg_room_new/room_img_bed.png", {817, 1396}, layout::kLowerLeft,
                &RoomScene::moveToSleep),
        hotspot("Scene_Play/zhibo_bg_redbag_black.png", {187, h - 633}, layout::kTopLeft,
                &RoomScene::moveToOut),
        hotspot("bg_room_new/room_img_chair.png", {733, h - 562}, layout::kTopLeft,
                &RoomScene::moveToChair),
        hotspot("bg_room_new/hall_potted.png", {26, 1426}, layout::kLowerLeft,
                &RoomScene::moveToPotted),
        hotspot("bg_room_new/hall_memoir_img.png", {632, 1104}, layout::kLowerLeft,
                &RoomScene::moveToCall),
        agent,
    };
    // Kept so that a walk can switch off all seven hotspots with one call.
    hotspotMenu_ = layout::build(*this, hotspots).menu(0);
}

// Hotspots: the busy flag keeps two hub actions from overlapping.
void RoomScene::moveToWarehouse(engine::MenuItem*) {
    if (isBusy()) return;
    // Stays at 1 through the walk and the scene change, because this hub takes no further action
    // once the walk begins.
    RoomLayer::goLayerInt = 1;
    setEnabled(hotspotMenu_, false);
    character_->setFlippedX(true);
    playSkeleton(character_, kWalk, true);
    const Point wardrobe{visibleSize.width / 2 - 100, visibleSize.height / 2 + 650};
    // The scene changes from the second step of the sequence, so it waits for the walk to finish.
    character_->run(
        engine::sequence(engine::moveTo(kWalkSeconds, wardrobe),
                         engine::callFunction([this] { leaveAtOnce(SceneId::Warehouse); })));
}

void RoomScene::moveToOut(engine::MenuItem*) {
    if (isBusy()) return;
    RoomLayer::goLayerInt = 1;
    setEnabled(hotspotMenu_, false);
    // Reverses the two values setup() gave the top bar; the walk to the wardrobe leaves them as
    // they are.
    RoomTopLayer::isHeadAble = 1;
    RoomTopLayer::isScene = 0;
    playSkeleton(character_, kWalk, true);
    character_->setFlippedX(true);
    // The cover starts fading when the walk ends, so the map replaces the hub 3.0 s after the tap.
    const Point door{250, visibleSize.height / 2 + 600};
    character_->run(engine::sequence(
        engine::moveTo(kWalkSeconds, door), engine::callFunction([this] {
            leaveThroughCover(kDoorFadeSeconds, SceneId::Egress, scene_change::Textures::Release);
        })));
}

void RoomScene::moveToChair(engine::MenuItem*) {
    if (isBusy()) return;
    // Stays set when the overlay opens, so the room behind it ignores taps. The tired branch
    // clears it again, since nothing was opened and the hub must go on reacting.
    RoomLayer::goLayerInt = 1;
    if (currentSlot(saveData).stamina() > kLowestStamina) {
        overlay_->open();
        return;
    }
    successToast_.show(kTiredText, toastPlace());
    RoomLayer::goLayerInt = 0;
}

void RoomScene::moveToCall(engine::MenuItem*) {}

void RoomScene::goShop(engine::MenuItem*) {
    // Logged before the busy test, so an ignored tap also leaves a line showing the flag's value.
    engine::log("log %d", RoomLayer::goLayerInt);
    if (isBusy()) return;
    leaveThroughCover(scene_change::kCoverFade, SceneId::Shop, scene_change::Textures::Release);
}

Point RoomScene::toastPlace() const {
    return {visibleSize.width / 2, toast_looks::kHeight};
}

// The button lies lowest at depth 5, with the looping effect and the picture over it at 6 and 7.
// Only the button has a handler.
void RoomScene::buildShopButton() {
    const Row rows[] = {
        {.kind = layout::Kind::Menu, .z = 5},
        {.kind = layout::Kind::Button,
         .source = "Shop_Scene/btn_hall_shop.png",
         .pivot = layout::kLowerLeft,
         .onTap = &RoomScene::goShop},
        {.kind = layout::Kind::Skeleton,
         .source = "effect_btn_shop/effect_btn_shop.json",
         .place = {157, 205},
         .z = 6,
         .scale = 0.9f,
         .animation = kLoopAnimation},
        {.source = "Shop_Scene/img_btn_shop.png",
         .place = {193, 15},
         .pivot = layout::kLowerLeft,
         .z = 7},
    };
    layout::build(*this, rows);
}

// Runs the day's refresh while the hub is already showing. When there was nothing to refresh it
// returns before writing; otherwise it redraws the money, which is the old amount again if the
// write failed.
void RoomScene::getFireTime() {
    engine::Value before = saveData.root();
    if (!daily_refresh::run(slotCopy())) return;
    writeOrUndo(std::move(before));
    showMoney();
}

void RoomScene::showMoney() {
    if (RoomTopLayer* bar = topBar(); bar != nullptr && bar->moneyLabel != nullptr) {
        bar->show(bar->moneyLabel, currentSlot(saveData).moneyText());
    }
}

// Needs a copy of the whole root taken before the change. On failure that copy replaces the root,
// so references into the old contents must not be used after a false result.
bool RoomScene::writeOrUndo(engine::Value before) {
    return writeOr([&] { saveData.root() = std::move(before); });
}

// Runs takeBack only on failure and before returning, so the callback may refer to the caller's
// local variables. The result tells the caller whether the change was kept.
bool RoomScene::writeOr(const std::function<void()>& takeBack) {
    if (saveData.write()) return true;
    engine::log("the hub could not write the save file; change taken back");
    takeBack();
    return false;
}

// Shows the given words only when the write failed and the change was undone; a message for
// success is left to the caller. Needs the failure toast that setup() creates.
bool RoomScene::saveChoice(engine::Value before, const char* words) {
    if (writeOrUndo(std::move(before))) return true;
    failureToast_.show(words, toastPlace());
    return false;
}
