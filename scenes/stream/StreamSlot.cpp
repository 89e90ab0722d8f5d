/*
 * Looks up records in the save's nested lists by position, once for reading and once for editing.
 * The reading functions chain element(), so a missing level hands none on to the next lookup; the
 * editing ones chain editElement() and stop at the first null, so their callers have to test the
 * pointer.
 */
#include "scenes/stream/StreamSlot.h"

#include <algorithm>

#include "save/Keys.h"

namespace stream {

namespace {

// The list inside a group, under a different key from the outer list of types.
constexpr const char* kCasterList = "casterList";

}  // namespace

const engine::Value& element(const engine::Value& list, int index) {
    // Tested before the cast, which would turn -1 into a huge unsigned position.
    if (index < 0) return engine::Value::none();
    return list.at(static_cast<std::size_t>(index));
}

engine::Value* editElement(engine::Value& list, int index) {
    if (index < 0) return nullptr;
    return list.findAt(static_cast<std::size_t>(index));
}

const engine::Value& contentItem(const engine::Value& slot, int type, int group, int item) {
    const engine::Value& groups = element(slot[keys::kCasterList], type);
    return element(element(groups, group)[kCasterList], item);
}

engine::Value* editContentItem(engine::Value& slot, int type, int group, int item) {
    engine::Value* types = slot.find(keys::kCasterList);
    // Each level is looked up only if the one above was found, so a gap anywhere ends in null.
    engine::Value* groups = types != nullptr ? editElement(*types, type) : nullptr;
    engine::Value* chosen = groups != nullptr ? editElement(*groups, group) : nullptr;
    engine::Value* items = chosen != nullptr ? chosen->find(kCasterList) : nullptr;
    return items != nullptr ? editElement(*items, item) : nullptr;
}

int countOf(const std::vector<long long>& talents, long long id) {
    return static_cast<int>(std::count(talents.begin(), talents.end(), id));
}

const engine::Value& fanRecord(const engine::Value& slot, int pool, int index) {
    return element(element(slot[keys::kFans], pool), index);
}

engine::Value* editFanRecord(engine::Value& slot, int pool, int index) {
    engine::Value* pools = slot.find(keys::kFans);
    engine::Value* fans = pools != nullptr ? editElement(*pools, pool) : nullptr;
    return fans != nullptr ? editElement(*fans, index) : nullptr;
}

const engine::Value& randomEvent(const engine::Value& root, int index) {
    return element(root[keys::kRandEvent], index);
}

}  // namespace stream
