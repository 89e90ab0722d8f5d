/*
 * Runs the agency screen as a set of prebuilt panels that are shown or parked as the player moves
 * between courses, hater-fan removal and the agent pages. setup builds the panels, and the menu
 * handlers then park one group and show the next. Static members hold the selections that tap
 * handlers write and confirm handlers read. Both purchases made here take the same path: tests on
 * the current slot, a snapshot of the root, the edits, then saved, with the labels refreshed after
 * it succeeds.
 */
#include "scenes/venues/CompanyScene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Saturating.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "save/ShopRules.h"
#include "save/SlotView.h"
#include "scenes/venues/StudyLessons.h"
#include "ui/DesignCanvas.h"
#include "ui/Parking.h"
#include "ui/RoomTopLayer.h"
#include "ui/SceneId.h"
#include "ui/ToastLooks.h"

namespace {

using Row = layout::Row<CompanyScene>;
using layout::Kind;

constexpr DayPictures kBackdrop{"Company_Scene/company_bg.png",
                                "Company_Scene/company_bg_afternoon.png",
                                "Company_Scene/company_bg_night.png"};
constexpr const char* kFigure = "Company_Scene/company_img_npc.png";
constexpr const char* kNarrow = "common/common_btn3_0.png";
constexpr const char* kWide = "common/common_btn2_1.png";
constexpr float kMiddle = canvas::kMiddleX;
constexpr float kCaptionSize = 56;
constexpr engine::Colour kGrey{108, 106, 106, 255};
constexpr engine::Colour kBorder{4, 19, 54, 255};
constexpr engine::Point kToastParked{kMiddle - 10000, -8724};
constexpr int kOpensAt = 6;
constexpr int kClosesAt = 23;

// Rows of the built tables that the handlers reach.
constexpr std::size_t kMenuRow = 0;
// These numbers count rows of whatever kind: the count label is 1 because the bubble's picture is
// row 0. A row inserted ahead of one of them shifts it, so the constant must change along with its
// table.
constexpr std::size_t kHaterCount = 1;
constexpr std::size_t kRemovalItem = 1;
constexpr std::size_t kPopupText = 1;

text::Style caption(float size = kCaptionSize) {
    return text::plain(text::kRoundedFont, size);
}

Row parkedMenu(engine::Point place, int z) {
    return {.kind = Kind::Menu,
            .place = place,
            .z = z,
            .parked = layout::parkAt(parking::kMiddle),
            .startsParked = true};
}

Row parkedLabel(std::string content, engine::Point place, int z, text::Style style = caption()) {
    return {.kind = Kind::Label,
            .source = std::move(content),
            .place = place,
            .z = z,
            .parked = layout::parkAt(parking::kMiddle),
            .style = style,
            .startsParked = true};
}

// The failure toast tells also why the hire pop-up's confirm was refused, so it lies over the
// pop-up (depths 19 and 20) while the pop-up stays open.
constexpr int kFailureToastZ = 21;
// Lower than the hire pop-up, unlike the failure toast. agentBuyItem parks the pop-up in the same
// call that shows the success.
constexpr int kSuccessToastZ = 10;

Toast::Look agencyToast(const char* panel, engine::Colour colour, const char* firstWords, int z) {
    Toast::Look look;
    look.panelPicture = panel;
    look.text = text::plain(text::kRoundedFont, 50);
    look.text.color = colour;
    look.text.outline = text::Outline{kBorder, 1};
    look.z = z;
    // The words lie one step above their panel, so a toast takes two depths: 21 and 22 for a
    // failure, 10 and 11 for a success. Other pieces should keep clear of both.
    look.labelZ = z + 1;
    look.parkedAt = kToastParked;
    look.initialText = firstWords;
    return look;
}

std::vector<std::string> agencyPictures() {
    std::vector<std::string> list = venue::topBarPictures();
    const std::vector<std::string> rest = {kBackdrop.morning,
                                           kBackdrop.afternoon,
                                           kBackdrop.night,
                                           "Load_Scene/black.png",
                                           "Details_Scene/attribute_bg_bar.png",
                                           "Details_Scene/attribute_bar_1.png",
                                           "Details_Scene/attribute_bg_flair.png",
                                           kNarrow,
                                           "Company_Scene/company_img_table.png",
                                           kFigure,
                                           "Scene_Room/room_bg_menu.png",
                                           "Company_Scene/company_bg_bio.png",
                                           "Company_Scene/company_icon_hire.png",
                                           "Clothes_Scene/clothes_bg_choose_0.png",
                                           "Company_Scene/company_btn_health_0.png",
                                           "Company_Scene/company_btn_health_1.png",
                                           "Company_Scene/company_btn_fans_0.png",
                                           "Company_Scene/company_btn_fans_1.png",
                                           "Company_Scene/company_btn_recruit_0.png",
                                           "Company_Scene/company_btn_recruit_1.png",
                                           "Clothes_Scene/clothes_bg_choose_1.png",
                                           "Company_Scene/company_btn_0.png",
                                           "Company_Scene/company_btn_1.png",
                                           kWide,
                                           "Clothes_Scene/bg_speak.png",
                                           "Clothes_Scene/clothes_btn_left.png",
                                           "Clothes_Scene/clothes_btn_left_1.png",
                                           "Clothes_Scene/clothes_btn_right.png",
                                           "Clothes_Scene/clothes_btn_right_1.png",
                                           "School_Scene/study_bg_speak1.png",
                                           "Hospital_Scene/study_course_0.png",
                                           "Hospital_Scene/study_course_1.png",
                                           "Company_Scene/company_bg_success.png",
                                           "Company_Scene/company_bg_defeat.png"};
    list.insert(list.end(), rest.begin(), rest.end());
    return list;
}

engine::Value* listOf(engine::Value* slot, const char* key) {
    // A missing slot and a missing key both come back as null, so the caller has one test to make
    // before it touches the list.
    return slot != nullptr ? slot->find(key) : nullptr;
}

std::string haterCountText(const SlotView& game) {
    // Reads the count from the view it is given, so after an edit the caller must pass a view that
    // already holds the new figure.
    return "当前黑粉:" + shownFigure(game.value()[keys::kFansNum3]);
}

}  // namespace

void CompanyScene::resetStatics() {
    // The shared part of the framed scene is reset as well as the agency's own selections. A new
    // static selection needs a line here, or it would outlive the reset.
    Framed::resetStatics();
    selectCourse = 0;
    selectFansItem = 0;
    isSelectInt = 0;
    pageInt = 0;
    lesson = {};
}

const venue::VenueRow& CompanyScene::row() const {
    // Built by the lambda on the first call and kept for the process, so the returned reference
    // stays valid and the picture list is put together once.
    static const venue::VenueRow agency = [] {
        venue::VenueRow r;
        r.logName = "经纪公司";
        r.pictures = agencyPictures();
        r.backdrop = kBackdrop;
        r.person = kFigure;
        r.personPlace = {977, 1067};
        r.personZ = 3;
        r.menuPanelY = 425;
        r.backPicture = kNarrow;
        r.studyPicture = kWide;
        r.toast = agencyToast("Company_Scene/company_bg_defeat.png", {131, 144, 143, 255},
                              "签约失败！", kFailureToastZ);
        r.toastY = 1359;
        r.lesson = &venue::agencyLesson();
        r.plan = venue::schoolPlan;
        return r;
    }();
    return agency;
}

void CompanyScene::setup() {
    // The selection goes back to the first agent on a new visit, while pageInt is left alone. The
    // page shown may therefore be one that does not hold the selected card.
    isSelectInt = 0;
    buildVenue(false);
    const Row table[] = {{.source = "Company_Scene/company_img_table.png",
                          .place = {802, 1145},
                          .pivot = layout::kLowerLeft,
                          .z = 2}};
    layout::build(*this, table);
    buildServices();
    buildHaterPanel();
    // The panel reports a tapped card through this callback, and pickAgent records it. The
    // callback holds this scene's address, so it must not be called once the scene is gone.
    agents_.build(*this, saveData.root(), [this](std::size_t agent) { pickAgent(agent); });
    buildAgentMenus();
    success_ = Toast(*this, agencyToast("Company_Scene/company_bg_success.png", {88, 190, 255, 255},
                                        "签约成功！", kSuccessToastZ));
}

void CompanyScene::buildServices() {
    Row menu = parkedMenu({0, 0}, 3);
    // parkedMenu starts its menu parked, but the services are what the player sees on arrival, so
    // this one menu is turned back to starting in place.
    menu.startsParked = false;
    const Row rows[] = {
        menu,
        venue::buttonRow("Company_Scene/company_btn_health_0.png",
                         "Company_Scene/company_btn_health_1.png", {163, 233}, layout::kLowerLeft,
                         &CompanyScene::selectMenu1),
        venue::buttonRow("Company_Scene/company_btn_fans_0.png",
                         "Company_Scene/company_btn_fans_1.png", {488, 233}, layout::kLowerLeft,
                         &CompanyScene::selectMenu2),
        venue::buttonRow("Company_Scene/company_btn_recruit_0.png",
                         "Company_Scene/company_btn_recruit_1.png", {812, 233}, layout::kLowerLeft,
                         &CompanyScene::selectMenu3),
        venue::buttonRow(kNarrow, kNarrow, {632, 129}, layout::kCentre, &CompanyScene::menuBack),
        {.kind = Kind::Label,
         .source = "返  回",
         .place = {632, 129},
         .z = 4,
         .parked = layout::parkAt(parking::kMiddle),
         .style = caption()},
    };
    service_ = layout::build(*this, rows);
}

// Builds the bubble with the count and the controls as two groups because they are put away at
// different times. fansBack parks the controls alone; the bubble stays beside the service menu
// until courses or agents are opened.
void CompanyScene::buildHaterPanel() {
    text::Style count = caption();
    count.color = kGrey;
    const Row bubble[] = {
        {.source = "Clothes_Scene/bg_speak.png",
         .place = {284, 1412},
         .pivot = layout::kLowerLeft,
         .z = 2,
         .parked = layout::parkAt(parking::kNear),
         .startsParked = true},
        {.kind = Kind::Label,
         .source = "当前黑粉",
         .place = {461, 1850},
         .pivot = layout::kTopLeft,
         .z = 4,
         .parked = layout::parkAt(parking::kMiddle),
         .style = count,
         .startsParked = true},
    };
    haters_ = layout::build(*this, bubble);
    const Row panel[] = {
        parkedMenu({0, 0}, 3),
        venue::buttonRow("Company_Scene/company_btn_0.png", "Company_Scene/company_btn_1.png",
                         {kMiddle, 452}, layout::kCentre, &CompanyScene::buyfans2),
        venue::buttonRow(kWide, kWide, {868, 135}, layout::kCentre, &CompanyScene::fansEnter),
        venue::buttonRow(kNarrow, kNarrow, {374, 135}, layout::kCentre, &CompanyScene::fansBack),
        parkedLabel("消除100黑粉", {kMiddle, 502}, 4, caption(60)),
        parkedLabel(std::to_string(kRemovalPrice), {kMiddle, 367}, 4, caption(50)),
        parkedLabel("返  回", {374, 135}, 4),
        parkedLabel("确  定", {868, 135}, 4),
    };
    fansPanel_ = layout::build(*this, panel);
}

void CompanyScene::buildAgentMenus() {
    // The arrows and the two buttons share one menu, so agentEnter can disable them together
    // through kMenuRow while the question is open. The cards belong to AgentPanel and are not
    // covered by that.
    const Row menu[] = {
        parkedMenu({0, 0}, 3),
        venue::buttonRow(kWide, kWide, {868, 135}, layout::kCentre, &CompanyScene::agentEnter),
        venue::buttonRow(kNarrow, kNarrow, {374, 135}, layout::kCentre, &CompanyScene::agentBack),
        venue::buttonRow("Clothes_Scene/clothes_btn_left.png",
                         "Clothes_Scene/clothes_btn_left_1.png", {28, 452}, layout::kLowerLeft,
                         &CompanyScene::agentleftItem),
        venue::buttonRow("Clothes_Scene/clothes_btn_right.png",
                         "Clothes_Scene/clothes_btn_right_1.png", {1149, 452}, layout::kLowerLeft,
                         &CompanyScene::agentrightItem),
        parkedLabel("返  回", {374, 135}, 4),
        parkedLabel("确  定", {868, 135}, 4),
    };
    agentMenu_ = layout::build(*this, menu);

    const float middleY = canvas::kCentre.y;
    Row panel{.source = "Company_Scene/agent_bg_menu.png",
              .place = {kMiddle, middleY},
              .z = 19,
              .parked = layout::parkAt(parking::kMiddle),
              .startsParked = true};
    const Row popup[] = {
        panel,
        parkedLabel("", {kMiddle, middleY + 100}, 20, caption(55)),
        parkedMenu({0, 0}, 20),
        venue::buttonRow(kWide, kWide, {kMiddle + 250, 1150}, layout::kCentre,
                         &CompanyScene::agentBuyItem),
        venue::buttonRow(kNarrow, kNarrow, {kMiddle - 250, 1150}, layout::kCentre,
                         &CompanyScene::agentBackItem),
        parkedLabel("确  定", {kMiddle + 250, 1150}, 20),
        parkedLabel("返  回", {kMiddle - 250, 1150}, 20),
    };
    hirePopup_ = layout::build(*this, popup);
}

bool CompanyScene::isOpenAt(int hour) const {
    // The closing hour itself is excluded: 6 and 22 are open, 5 and 23 are closed.
    return hour >= kOpensAt && hour < kClosesAt;
}

void CompanyScene::showMoney() {
    // The amount is read again from the current slot, so this has to follow the edit and the save.
    // Without a top bar or money label there is nothing to refresh.
    if (topBar_ != nullptr && topBar_->moneyLabel != nullptr)
        topBar_->show(topBar_->moneyLabel, currentSlot(saveData).moneyText());
}

void CompanyScene::selectMenu1(engine::MenuItem*) {
    service_.park();
    haters_.park();
    showCourses();
}

void CompanyScene::goCompanyBack(engine::MenuItem*) {
    parkCourses();
    service_.show();
}

void CompanyScene::selectMenu2(engine::MenuItem*) {
    service_.park();
    // The count is written before the bubble comes up, since other actions may have changed it
    // since the label was built.
    haters_.label(kHaterCount)->setText(haterCountText(currentSlot(saveData)));
    haters_.show();
    fansPanel_.show();
}

void CompanyScene::buyfans2(engine::MenuItem*) {
    // The pressed look marks the item as chosen. The value 2 is what fansEnter requires before it
    // sells anything.
    fansPanel_.button(kRemovalItem)->selected();
    selectFansItem = 2;
}

void CompanyScene::fansEnter(engine::MenuItem*) {
    SlotEditor game = editCurrentSlot(saveData);
    // The hour is tested ahead of the selection, so outside opening hours the player is told so
    // even with nothing chosen. In opening hours a confirm without a selection does nothing.
    if (!isOpenAt(game.hour())) {
        failureToast().show("不在营业时间!", {kMiddle, Toast::kUsualHeight});
        return;
    }
    if (selectFansItem != 2) return;
    // Exactly 1000 is enough, and leaves the player with 0.
    if (game.money() < kRemovalPrice) {
        failureToast().show("金币不足", {kMiddle, Toast::kUsualHeight});
        return;
    }
    const long long haters = game.value()[keys::kFansNum3].asInt64();
    if (haters <= 0) {
        failureToast().show("已经没有黑粉了！", {kMiddle, Toast::kUsualHeight});
        return;
    }
    // Taken before the first edit. Taken later, it would already hold part of the purchase, and
    // undoing a failed save would not bring the old state back.
    engine::Value before = saveData.root();
    // The count is stored as text and read with asInt64. It stops at 0: 250 haters become 150,
    // while 40 become 0 at the same full price.
    setKey(*game.editable(), keys::kFansNum3,
           engine::Value(std::to_string(std::max(0LL, haters - kFansRemoved))));
    game.setMoney(game.money() - kRemovalPrice);
    // On a failed save the labels are left alone, and their old figures agree with the restored
    // data.
    if (!saved(std::move(before))) return;
    showMoney();
    haters_.label(kHaterCount)->setText(haterCountText(game));
    success_.show("购买成功！黑粉-100", {kMiddle, Toast::kUsualHeight});
}

void CompanyScene::fansBack(engine::MenuItem*) {
    service_.show();
    fansPanel_.park();
}

void CompanyScene::selectMenu3(engine::MenuItem*) {
    service_.park();
    haters_.park();
    // The panel opens with empty frames, and setInfo then fills in the page, the highlight, the
    // mark and the details.
    agents_.open();
    agentMenu_.show();
    setInfo();
}

void CompanyScene::setInfo() {
    const SlotView slot = currentSlot(saveData);
    engine::log("setAgent %d", agents::hiredNumber(slot.value()));
    // The clamp comes before the cast because a negative int would turn into a huge index. The
    // hired position is optional, so the layout also covers a slot with nobody hired.
    agents_.layOut(pageInt, static_cast<std::size_t>(std::max(isSelectInt, 0)),
                   agents::hiredPosition(saveData.root(), slot.value()));
}

void CompanyScene::pickAgent(std::size_t agent) {
    isSelectInt = static_cast<int>(agent);
    // Repaints the highlight and the details without laying the page out again. The number stored
    // above is the agent that both the question and its confirm will use.
    agents_.select(agent);
}

void CompanyScene::agentleftItem(engine::MenuItem*) {
    // Turning the page leaves isSelectInt as it is, so the details still describe the selected
    // agent when its card is on another page.
    if (pageInt <= 0) return;
    --pageInt;
    setInfo();
}

void CompanyScene::agentrightItem(engine::MenuItem*) {
    // Pages count from 0: with lastPage() at 2, a tap on page 2 changes nothing.
    if (pageInt >= agents_.lastPage()) return;
    ++pageInt;
    setInfo();
}

std::optional<std::string> CompanyScene::hireRefusal() const {
    const SlotView slot = currentSlot(saveData);
    const auto chosen = agents::agentAt(saveData.root(), static_cast<std::size_t>(isSelectInt));
    // An empty string still means refused, but with nothing to tell the player. nullopt at the end
    // is the one result that allows the hire.
    if (!chosen) return std::string();
    // Money is tested before the current contract, so a player who cannot pay sees this message
    // even for the agent already hired. Having exactly the price passes.
    if (slot.money() < chosen->price()) return "金额不足!";
    // By position, as the hire stores it and every screen finds the hired agent: two agents with
    // one stored id are still two agents.
    if (agents::hiredPosition(saveData.root(), slot.value()) == chosen->position())
        return "您已签约当前经纪人";
    return std::nullopt;
}

bool CompanyScene::refuseHire() {
    const auto refusal = hireRefusal();
    if (!refusal) return false;
    // The empty message is refused silently, yet true is still returned, so callers stop before
    // they look up an agent that does not exist.
    if (!refusal->empty()) failureToast().show(*refusal, {kMiddle, Toast::kUsualHeight});
    return true;
}

void CompanyScene::agentEnter(engine::MenuItem*) {
    // Past this test the selected agent is known to exist, which is why its name is read below
    // without another check. Opening hours are tested at the confirm.
    if (refuseHire()) return;
    const engine::Value& root = saveData.root();
    const std::string chosen = agents::agentAt(root, static_cast<std::size_t>(isSelectInt))->name();
    std::string question = "是否签约: " + chosen;
    // With an agent already hired the question names both, so the player sees who will be
    // replaced.
    if (const auto hired = agents::hiredPosition(root, currentSlot(saveData).value()))
        question =
            "当前经纪人: " + agents::agentAt(root, *hired)->name() + "\n\n是否替换为: " + chosen;
    agentMenu_.menu(kMenuRow)->setEnabled(false);
    hirePopup_.label(kPopupText)->setText(question);
    hirePopup_.show();
}

// The cards stay tappable under the pop-up, so its confirm tests again the agent selected now.
void CompanyScene::agentBuyItem(engine::MenuItem*) {
    // Enabled ahead of the tests, so that none of the early returns below leaves the arrows and
    // buttons dead.
    agentMenu_.menu(kMenuRow)->setEnabled(true);
    SlotEditor game = editCurrentSlot(saveData);
    if (!isOpenAt(game.hour())) {
        failureToast().show("已不在营业时间", {kMiddle, Toast::kUsualHeight});
        return;
    }
    if (refuseHire()) return;
    const auto hired = static_cast<std::size_t>(isSelectInt);
    // The snapshot precedes the money, the attribute levels and the agent key, so a failed save
    // takes back the three together.
    engine::Value before = saveData.root();
    // A negative price is charged as nothing, as in the shops.
    const long long price = std::max(0LL, agents::agentAt(saveData.root(), hired)->price());
    game.setMoney(game.money() - price);
    // The old agent is looked up in the slot at this moment, so the swap must come before the new
    // agent is stored. In the other order the new agent's raise would be taken off and put back
    // on, and the old one's would stay.
    swapRaise(agents::hiredPosition(saveData.root(), game.value()), hired);
    setKey(*game.editable(), keys::kSetAgent, agents::setAgentValue(hired));
    if (!saved(std::move(before))) return;
    showMoney();
    success_.show("签约成功", {kMiddle, Toast::kUsualHeight});
    hirePopup_.park();
    // Lays the page out again so the hire mark moves to the new agent's card.
    setInfo();
}

// A purchase the file does not take is taken back and the player told.
bool CompanyScene::saved(engine::Value before) {
    // The snapshot is handed over and used up here, so each purchase needs its own.
    if (shop::saveOrUndo(saveData, std::move(before))) return true;
    failureToast().show(toast_looks::kNotBoughtText, {kMiddle, Toast::kUsualHeight});
    return false;
}

// The old agent's raise comes off (never below level 0), then the new one's goes on.
void CompanyScene::swapRaise(std::optional<std::size_t> old, std::size_t hired) {
    engine::Value* levels = listOf(editCurrentSlot(saveData).editable(), keys::kAttribute);
    const auto change = [&](std::size_t agent, bool adding) {
        const auto record = agents::agentAt(saveData.root(), agent);
        const auto raise = record ? record->raiseTalent() : std::nullopt;
        const auto attribute = raise ? raise->attribute() : std::nullopt;
        // An agent without a raise talent, a raise without an attribute, or a slot without the
        // level list leaves the levels unchanged. The hire itself still goes on.
        if (!attribute || levels == nullptr) return;
        const auto index = static_cast<std::size_t>(*attribute);
        const long long level = levels->at(index).asInt64();
        // Adding stops at the number limit instead of wrapping round. Taking off stops at 0: level
        // 5 less a raise of 8 gives 0, not -3.
        const long long changed =
            adding ? engine::saturatingAdd(level, raise->number())
                   : std::max(0LL, engine::saturatingSub(level, raise->number()));
        levels->setAt(index, engine::Value(changed));
    };
    // The order matters when both raises touch one attribute. From level 2, taking off 5 gives 0
    // and adding 3 gives 3; adding first would give 5 and then 0.
    if (old) change(*old, false);
    change(hired, true);
}

void CompanyScene::agentBackItem(engine::MenuItem*) {
    hirePopup_.park();
    // Undoes what agentEnter disabled. The selection is kept, so confirming again asks about the
    // same agent unless another card was tapped.
    agentMenu_.menu(kMenuRow)->setEnabled(true);
}

void CompanyScene::agentBack(engine::MenuItem*) {
    service_.show();
    // The cards and the menu are separate groups, so both have to be put away. The selected agent
    // and the page stay in their statics, and reopening the pages in this visit shows them again.
    agents_.close();
    agentMenu_.park();
}

void CompanyScene::menuBack(engine::MenuItem*) {
    leaveThroughCover(scene_change::kShortCoverFade, SceneId::Egress,
                      scene_change::Textures::Release);
}
