#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/Value.h"

// A talent of the root `personTalent`; its position there is its id. A view: it lives no longer
// than the list entry it reads.
class TalentRecord {
  public:
    // `talenlType` 1: the stream lists the talent on its talent panel.
    static constexpr int kListedOnStream = 1;

    explicit TalentRecord(const engine::Value& entry) : entry_(&entry) {}
    // A view of a temporary would dangle.
    explicit TalentRecord(const engine::Value&& entry) = delete;

    std::string name() const;
    std::string text() const;
    int type() const;
    bool listedOnStream() const { return type() == kListedOnStream; }

  private:
    const engine::Value* entry_;
};

namespace talents {

// `personTalent`[id]; none, with a log line, when the id lies outside the list.
std::optional<TalentRecord> find(const engine::Value& root, long long id);
// The slot's `haveTalent`, each read as an integer, in gathering order, repeats kept.
std::vector<long long> ownedIds(const engine::Value& slot);
// How often the slot owns talent `id`.
int ownedCount(const engine::Value& slot, long long id);

}  // namespace talents
