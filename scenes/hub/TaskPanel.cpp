/*
 * Builds two views of the work list, the list itself and one entry's detail, and switches between
 * them by moving nodes between their places and parking spots instead of creating or deleting
 * them. build must run first, since the other methods use the nodes and the receive button it
 * stores. openList shows the list and marks finished entries; openDetail hides just part of the
 * list and lays the detail over the rest, so it counts on the list being open. Game state is read
 * from the slot passed in on each call and is not kept.
 */
#include "scenes/hub/TaskPanel.h"

#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "save/Keys.h"
#include "scenes/hub/HubText.h"
#include "scenes/hub/WorkTasks.h"
#include "ui/Parking.h"
#include "ui/Pictures.h"
#include "ui/Placement.h"

namespace {

using namespace hub_text;
using Row = layout::Row<TaskPanel>;
using engine::Point;

constexpr engine::Colour kTaskOutline{97, 128, 198, 255};
// Row numbers in the `list` array of build, counted from 0: the entry labels are 2 to 5 and the
// menu is 7, after the close caption at 6. Adding or moving a row there means changing these.
enum TaskListRow { kFirstTaskLabel = 2, kTaskListMenu = 7 };
// Row numbers in `detailRows`: the headings at 3 and 4 are fixed, while the labels at 5 and 6 have
// no text until openDetail fills them.
enum TaskDetailRow { kTaskDetailText = 5, kTaskRewardLine = 6 };

}  // namespace

// Built whole and parked; nothing in the hub opens it.
void TaskPanel::build(engine::Node& scene, Buttons buttons) {
    const auto parked = layout::parkAt(parking::kMiddle);
    // Gives a label or picture its parking spot and starts it there. The menus carry their own
    // spot, and the buttons have none because they go with their menu.
    const auto piece = [&](Row row) {
        row.parked = layout::parkAt({-2000, -2000});
        row.startsParked = true;
        return row;
    };
    const text::Style heading = outlined(50, text::kStandardOutlineBlue);
    text::Style entry = heading;
    entry.lineHeight = 70;
    text::Style title = text::standard(kFont, 60);
    title.outline = text::Outline{text::kStandardOutlineBlue, text::kStandardOutlineWidth};
    text::Style detail = outlined(47, kTaskOutline);
    detail.lineHeight = 70;
    // Copied after the line height is set, so both styles share 70. This one also wraps at 900,
    // for the requirement text; the reward line keeps the unwrapped style.
    text::Style detailText = detail;
    detailText.lineWidth = 900;
    const Row list[] = {
        piece({.source = "Scene_Room/task_bg.png", .pivot = layout::kLowerLeft, .z = 104}),
        piece({.kind = layout::Kind::Label,
               .source = "工作清单",
               .pivot = layout::kLowerLeft,
               .z = 104,
               .style = title}),
        piece({.kind = layout::Kind::Label,
               .place = {150, 1620},
               .pivot = layout::kLowerLeft,
               .z = 105,
               .style = entry}),
        piece({.kind = layout::Kind::Label,
               .place = {150, 1436},
               .pivot = layout::kLowerLeft,
               .z = 105,
               .style = entry}),
        piece({.kind = layout::Kind::Label,
               .source = "工作清单",
               .place = {150, 1280},
               .pivot = layout::kLowerLeft,
               .z = 105,
               .style = heading}),
        piece({.kind = layout::Kind::Label,
               .source = "工作清单",
               .place = {150, 1096},
               .pivot = layout::kLowerLeft,
               .z = 105,
               .style = heading}),
        piece({.kind = layout::Kind::Label,
               .source = "返  回",
               .z = 105,
               .style = text::plain(kFont, 60)}),
        {.kind = layout::Kind::Menu, .z = 104, .parked = parked, .startsParked = true},
        {.kind = layout::Kind::Button,
         .source = "Scene_Room/task_bg_list.png",
         .place = {114, 1560},
         .pivot = layout::kLowerLeft},
        {.kind = layout::Kind::Button,
         .source = "Scene_Room/task_bg_list.png",
         .place = {114, 1376},
         .pivot = layout::kLowerLeft},
        {.kind = layout::Kind::Button,
         .source = "Scene_Room/task_bg_list1.png",
         .place = {114, 1220},
         .pivot = layout::kLowerLeft},
        {.kind = layout::Kind::Button,
         .source = "Scene_Room/task_bg_list1.png",
         .place = {114, 1036},
         .pivot = layout::kLowerLeft},
        {.kind = layout::Kind::Button,
         .source = pictures::kNarrowButton,
         .place = {439, 744},
         .pivot = layout::kLowerLeft},
    };
    list_ = layout::buildInto(scene, *this, list);
    // This holds buttons only, in row order: 0 to 3 are the entries and 4, at kTaskEntries, is the
    // close button.
    const std::vector<engine::MenuItem*> entries = list_.buttons();
    for (std::size_t i = 0; i < kTaskEntries; ++i)
        entries[i]->setCallback(std::move(buttons.entries[i]));
    entries[kTaskEntries]->setCallback(std::move(buttons.close));
    const Row detailRows[] = {
        {.kind = layout::Kind::Menu, .z = 104, .parked = parked, .startsParked = true},
        {.kind = layout::Kind::Button,
         .source = "Scene_Room/task_btn_receive.png",
         .place = {868, 1052},
         .pivot = layout::kLowerLeft},
        {.kind = layout::Kind::Button,
         .source = pictures::kNarrowButton,
         .place = {439, 744},
         .pivot = layout::kLowerLeft},
        piece({.kind = layout::Kind::Label,
               .source = "工作要求:",
               .place = {136, 1653},
               .pivot = layout::kLowerLeft,
               .z = 105,
               .style = heading}),
        piece({.kind = layout::Kind::Label,
               .source = "工作奖励:",
               .place = {136, 1338},
               .pivot = layout::kLowerLeft,
               .z = 105,
               .style = heading}),
        piece({.kind = layout::Kind::Label,
               .place = {209, 1634},
               .pivot = layout::kTopLeft,
               .z = 105,
               .style = detailText}),
        piece({.kind = layout::Kind::Label,
               .place = {208, 1210},
               .pivot = layout::kLowerLeft,
               .z = 105,
               .style = detail}),
    };
    detail_ = layout::buildInto(scene, *this, detailRows);
    // button() takes the row number, so the menu at row 0 counts: receive is 1 and back is 2.
    receiveButton_ = detail_.button(1);
    receiveButton_->setCallback(std::move(buttons.receive));
    detail_.button(2)->setCallback(std::move(buttons.list));
    // The marks are added to the scene directly and belong to neither list_ nor detail_, so
    // parking those does not move them. Layer 106 puts them over the labels at 105.
    for (engine::Sprite*& mark : doneMarks_) {
        mark = scene.add(placement::pictureAt("Scene_Room/task_icon_over.png", {-2000, -2000},
                                              placement::kLowerLeft),
                         106);
    }
}

// A receive button whose task or instalment lies past the end of its list stays hidden.
void TaskPanel::openDetail(int entry, const engine::Value& slot) {
    // Parking the whole list would also take away the background, the title and the back caption,
    // which the detail goes on using. So just the menu with its buttons and the four entry labels
    // are moved out.
    list_.menu(kTaskListMenu)->setPosition(parking::kMiddle);
    for (std::size_t i = kFirstTaskLabel; i < kFirstTaskLabel + kTaskEntries; ++i) {
        list_.node(i)->setPosition(parking::kMiddle);
    }
    for (engine::Sprite* mark : doneMarks_) mark->setPosition(parking::kMiddle);
    detail_.show();

    // The same place as the receive button's row in build; the two must change together.
    const Point receiveAt{868, 1052};
    engine::Label* text = detail_.label(kTaskDetailText);
    engine::Label* reward = detail_.label(kTaskRewardLine);
    // Entries 0 and 1 are the active tasks, and the number doubles as the task's position; 2 is
    // the instalment, and a higher number shows the debt summary. The entry must not be negative,
    // as the cast would turn it into a huge position.
    if (entry < 2) {
        const engine::Value& task = work_tasks::activeTask(slot, static_cast<std::size_t>(entry));
        receiveButton_->setPosition(work_tasks::isDone(task) ? receiveAt : parking::kMiddle);
        text->setText(task[keys::kTaskText].asString());
        reward->setText(work_tasks::rewardLine(task));
    } else if (entry == 2) {
        const engine::Value& instalment = work_tasks::nextInstalment(slot);
        receiveButton_->setPosition(work_tasks::canPay(slot, instalment) ? receiveAt
                                                                         : parking::kMiddle);
        // Past the last instalment there is no dict to read. The labels are then set to empty
        // text, since they would otherwise keep what an earlier entry wrote.
        text->setText(instalment.isDict() ? work_tasks::instalmentText(slot, instalment) : "");
        reward->setText(instalment.isDict() ? work_tasks::instalmentReward(instalment) : "");
    } else {
        text->setText(work_tasks::debtSummary(slot));
        reward->setText("");
    }
}

// Serves both the first opening and the way back from the detail. Marks are moved in here but not
// out, so it relies on openDetail or close having parked them.
void TaskPanel::openList(const engine::Value& slot) {
    detail_.park();
    list_.show();
    // Places for the two tasks and the instalment, each 44 above its button's y, as 1604 is over
    // 1560. The summary has none, so the loop ends after three and the fourth mark stays parked.
    const Point marks[] = {{917, 1604}, {917, 1420}, {917, 1264}};
    const bool done[] = {work_tasks::isDone(work_tasks::activeTask(slot, 0)),
                         work_tasks::isDone(work_tasks::activeTask(slot, 1)),
                         work_tasks::canPay(slot, work_tasks::nextInstalment(slot))};
    for (std::size_t i = 0; i < std::size(marks); ++i) {
        if (done[i]) doneMarks_[i]->setPosition(marks[i]);
    }
}

// Parks both views, whichever is open, and the marks too, so the next openList starts with none
// showing.
void TaskPanel::close() {
    list_.park();
    detail_.park();
    for (engine::Sprite* mark : doneMarks_) mark->setPosition(parking::kMiddle);
}
