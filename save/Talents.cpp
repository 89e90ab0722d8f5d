/*
 * Finds talents by their position in the root list and counts those a slot owns, keeping ids in 64
 * bits until find has checked their range.
 */
#include "save/Talents.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "save/Keys.h"

std::string TalentRecord::name() const {
    return (*entry_)[keys::kTalenName].asString();
}

std::string TalentRecord::text() const {
    return (*entry_)[keys::kTalenText].asString();
}

int TalentRecord::type() const {
    return (*entry_)[keys::kTalenlType].asInt();
}

namespace talents {

std::optional<TalentRecord> find(const engine::Value& root, long long id) {
    const engine::Value& list = root[keys::kPersonTalent];
    // The cast is reached only for ids from 0 up, so it cannot change the value; with 12 entries,
    // ids 0 to 11 pass.
    if (id < 0 || static_cast<unsigned long long>(id) >= list.size()) {
        engine::log("talent id %lld lies outside %s (%zu entries); skipped", id,
                    keys::kPersonTalent, list.size());
        return std::nullopt;
    }
    return TalentRecord(list.at(static_cast<std::size_t>(id)));
}

std::vector<long long> ownedIds(const engine::Value& slot) {
    std::vector<long long> ids;
    // Without a stored list the result is empty, so ownedCount gives 0.
    if (const engine::ValueList* owned = slot[keys::kHaveTalent].list()) {
        for (const engine::Value& id : *owned) ids.push_back(id.asInt64());
    }
    return ids;
}

int ownedCount(const engine::Value& slot, long long id) {
    // Repeats count: owned ids 3, 5, 3 give 2 for id 3.
    const auto ids = ownedIds(slot);
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
}

}  // namespace talents
