/*
 * Computes figures from one save slot without changing it: a ranking of fans by gifts, and totals
 * of fans and gifts. Each function reads the slot afresh and keeps no state.
 */
#include "scenes/character/FanBoard.h"

#include <algorithm>
#include <numeric>

#include "engine/base/Saturating.h"
#include "save/Keys.h"

namespace fan_board {

namespace {

constexpr const char* kCountedFans[] = {keys::kFansNum1, keys::kFansNum2, keys::kFansNum3};

}  // namespace

std::vector<Fan> ranking(const engine::Value& slot) {
    std::vector<Fan> fans;
    const engine::Value& pools = slot[keys::kFans];
    for (std::size_t pool = 0; pool < kAudiencePools; ++pool) {
        const engine::ValueList* members = pools.at(pool).list();
        // A missing pool, or one that is not a list, is skipped and the later pools still count.
        if (members == nullptr) continue;
        for (const engine::Value& fan : *members) {
            fans.push_back({fan[keys::kGiftNum].asInt64(), fan[keys::kFansName].asString()});
        }
    }
    std::stable_sort(fans.begin(), fans.end(),
                     [](const Fan& a, const Fan& b) { return a.gifts > b.gifts; });
    return fans;
}

long long fanTotal(const engine::Value& slot) {
    long long total = 0;
    // Saturating addition holds the total at the limit of the type instead of overflowing.
    for (const char* key : kCountedFans) total = engine::saturatingAdd(total, slot[key].asInt64());
    return total;
}

std::vector<long long> giftCounts(const engine::Value& slot) {
    std::vector<long long> counts;
    const engine::Value& list = slot[keys::kGiftList];
    for (std::size_t kind = 0; kind < kGiftKinds; ++kind) counts.push_back(list.at(kind).asInt64());
    return counts;
}

long long giftTotal(const engine::Value& slot) {
    const auto counts = giftCounts(slot);
    // The 0LL makes the running sum a long long; a plain 0 would narrow it to int at every step.
    return std::accumulate(counts.begin(), counts.end(), 0LL, engine::saturatingAdd);
}

}  // namespace fan_board
