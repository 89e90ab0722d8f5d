/*
 * Turns a finished stream's running values into lasting entries of the save slot. advanceAgent and
 * advanceGiftTasks move progress that builds up over several streams, and writeBack stores the
 * rest, taking the money earned from income. Agent hours, task progress, gift totals and money are
 * added to what the slot already holds, so a second call for the same stream would count it twice.
 * Fan counts, allowances, stamina and clock simply replace the old entries.
 */
#include "scenes/stream/StreamEnd.h"

#include <algorithm>
#include <optional>
#include <string>

#include "save/Agents.h"
#include "save/Keys.h"
#include "save/SaveStore.h"
#include "scenes/stream/CommentRows.h"
#include "scenes/stream/StreamMath.h"
#include "scenes/stream/StreamSetup.h"
#include "scenes/stream/StreamSlot.h"

namespace stream {

namespace {

constexpr int kHoursPerAgentLevel = 100;
constexpr int kLastCountedAgentLevel = 10;
constexpr int kGiftTaskType = 0;
constexpr int kTaskSlots = 2;
constexpr int kSinglePlayerSureGift = 2;
constexpr int kShowSureGift = 4;
enum AllowanceEntry { kMuteEntry = 0, kDoubleEntry = 1, kQuarrelEntry = 3 };

std::string decimal(long long value) {
    return std::to_string(value);
}

void setElement(engine::Value& slot, const char* list, int index, engine::Value value) {
    engine::Value* values = slot.find(list);
    engine::Value* element = values != nullptr ? editElement(*values, index) : nullptr;
    // If the list is absent or editElement gives no entry, the value is dropped and the rest of
    // the write-back goes on.
    if (element != nullptr) *element = std::move(value);
}

void writeAllowances(const StreamState& state, engine::Value& slot) {
    const int type = state.selectFirstType;
    if (type >= 0 && type < kStreamTypes) {
        // The sure gift's allowance sits in entry 2 for game streams and in entry 4 for the
        // others, so the stream type decides which one is replaced. With a type out of range
        // neither is touched.
        setElement(slot, keys::kBanNum, isGameStream(type) ? kSinglePlayerSureGift : kShowSureGift,
                   state.banUnknownInt);
    }
    setElement(slot, keys::kBanNum, kMuteEntry, state.banStopInt);
    setElement(slot, keys::kBanNum, kDoubleEntry, state.banDoubleInt);
    setElement(slot, keys::kBanNum, kQuarrelEntry, state.banQuarrelInt);
}

void writeProficiency(StreamState& state, engine::Value& slot) {
    if (state.selectFirstType != kOnlineGames) {
        state.selectTypeExp = std::min(state.selectTypeExp, state.selectTypeMaxExp);
    }
    engine::Value* item =
        editContentItem(slot, state.selectFirstType, state.selectSecondType, state.selectThirdType);
    // Stores the value after the cap above, under the item that the three selection indices pick
    // out.
    if (item != nullptr) setKey(*item, "casterExp", decimal(state.selectTypeExp));
}

}  // namespace

void advanceAgent(const engine::Value& root, engine::Value& slot, int playTime) {
    const std::optional<std::size_t> hired = agents::hiredPosition(root, slot);
    // Without a hired agent, or without a progress record for one, the slot stays as it is.
    engine::Value* progress = hired ? agents::editProgress(slot, *hired) : nullptr;
    if (progress == nullptr) return;
    const long long hours = addWide((*progress)[keys::kAgentExp].asInt64(), playTime);
    setKey(*progress, keys::kAgentExp, engine::Value(hours));
    // Hours keep adding up once the stored level is above 10, but the level is then left alone.
    // Below that it is recomputed from the total instead of counted up, so one long stream can
    // raise it by several: 250 hours give 250 / 100 + 1 = 3.
    if ((*progress)[keys::kAgentLv].asInt() <= kLastCountedAgentLevel) {
        setKey(*progress, keys::kAgentLv, decimal(hours / kHoursPerAgentLevel + 1));
    }
}

void advanceGiftTasks(engine::Value& slot, const StreamState& state) {
    engine::Value* tasks = slot.find(keys::kTaskList);
    if (tasks == nullptr) return;
    for (int j = 0; j < kTaskSlots; ++j) {
        // The set-task list holds positions in the task list, so each slot is looked up in two
        // steps.
        engine::Value* task = editElement(*tasks, element(slot[keys::kSetTask], j).asInt());
        if (task == nullptr || (*task)["taskType"].asInt() != kGiftTaskType) continue;
        const int kind = (*task)["taskAttributeType"].asInt();
        // The kind indexes the gifts array below, so anything outside it is passed over.
        if (kind < 0 || kind >= kGiftKinds) continue;
        const long long progress = addWide((*task)["taskResultText"].asInt64(),
                                           state.gifts[static_cast<std::size_t>(kind)]);
        setKey(*task, "taskResultText", engine::Value(progress));
        // The progress is stored uncapped. With 8 stored, 5 new gifts and a target of 10, the task
        // keeps 13 and its state becomes "1"; reaching the target exactly is enough.
        if (progress >= (*task)["taskNumType"].asInt64()) setKey(*task, "taskState", "1");
    }
}

long long income(const StreamState& state) {
    // isDiscount is a fraction: at 0.5, gifts worth 1001 give 500.5, which is cut to 500.
    return truncateWide(state.isDiscount * static_cast<float>(giftValue(state)));
}

int sharePercent(const StreamState& state) {
    return truncate(state.isDiscount * 100.0f);
}

void writeBack(StreamState& state, engine::Value& slot) {
    setKey(slot, keys::kFansNum1, decimal(state.fansNum1));
    setKey(slot, keys::kFansNum2, decimal(state.fansNum2));
    setKey(slot, keys::kFansNum3, decimal(state.fansNum3));

    for (int k = 0; k < kGiftKinds; ++k) {
        const long long total = addWide(element(slot[keys::kGiftList], k).asInt64(),
                                        state.gifts[static_cast<std::size_t>(k)]);
        setElement(slot, keys::kGiftList, k, decimal(total));
    }

    writeAllowances(state, slot);

    // The slot keeps the largest audience so far, so a smaller one leaves the record alone.
    if (state.allPeopleNum > slot[keys::kPeopleNum].asInt64()) {
        setKey(slot, keys::kPeopleNum, decimal(state.allPeopleNum));
    }

    // Added in whole money to the 64-bit balance, so a large balance is not rounded.
    const long long money =
        std::max<long long>(addWide(slot[keys::kMoney].asInt64(), income(state)), 0);
    setKey(slot, keys::kMoney, decimal(money));

    writeProficiency(state, slot);

    // Random events can push the stamina below 0 during the stream, so the floor is applied here,
    // before it is saved.
    setKey(slot, keys::kPower, decimal(std::max(state.powerInt, 0LL)));
    setKey(slot, keys::kTime, decimal(state.timeInt));
}

}  // namespace stream
