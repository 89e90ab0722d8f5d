#pragma once

#include <vector>

#include "engine/data/Value.h"

// What the stream reads from the save and where it writes, in one place. Every position comes
// from the file and is checked: a missing record reads as none (empty texts, zero numbers) and an
// edit of one finds nothing.
namespace stream {

// The element at `index`, none when `index` is negative or past the end.
const engine::Value& element(const engine::Value& list, int index);
engine::Value* editElement(engine::Value& list, int index);

// `CasterList`[type][group]`casterList`[item].
const engine::Value& contentItem(const engine::Value& slot, int type, int group, int item);
engine::Value* editContentItem(engine::Value& slot, int type, int group, int item);

// How often `id` appears among owned talent ids.
int countOf(const std::vector<long long>& talents, long long id);

const engine::Value& fanRecord(const engine::Value& slot, int pool, int index);
engine::Value* editFanRecord(engine::Value& slot, int pool, int index);

const engine::Value& randomEvent(const engine::Value& root, int index);

}  // namespace stream
