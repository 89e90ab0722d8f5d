#pragma once

#include "engine/data/Value.h"
#include "scenes/stream/StreamState.h"

// The end of a stream: the hired agent's hours, the gift tasks, the income, and the write-back of
// the outcome into the slot.
namespace stream {

// Adds the streamed hours to the hired agent's experience; its level follows up to level 10.
void advanceAgent(const engine::Value& root, engine::Value& slot, int playTime);
// The two active tasks that count gifts of one kind take this stream's gifts of that kind.
void advanceGiftTasks(engine::Value& slot, const StreamState& state);

// The streamer's share of the gift value, cut toward zero.
long long income(const StreamState& state);
// The share in whole percent.
int sharePercent(const StreamState& state);

// The stream's outcome into the slot: fans, gifts, allowances left, best audience, money,
// proficiency, stamina and clock. The proficiency of every stream but online games is capped
// at its maximum first (in the state too).
void writeBack(StreamState& state, engine::Value& slot);

}  // namespace stream
