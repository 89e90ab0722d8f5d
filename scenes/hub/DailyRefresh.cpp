/*
 * Renews a slot's daily state when the game day differs from the one last refreshed: tool
 * allowances, one character's money, and the trending marks on stream types and items. `run` is
 * the entry; it compares the stored refresh time with the current day and calls the helpers in a
 * fixed order. They share only the slot and the random generator, which `run` reseeds first. The
 * new refresh time is written near the end and makes later calls on that day return early.
 */
#include "scenes/hub/DailyRefresh.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Saturating.h"
#include "engine/base/SaturatingCast.h"
#include "save/Keys.h"
#include "save/Slot.h"
#include "scenes/hub/HubValues.h"

namespace daily_refresh {

namespace {

constexpr int kCharacterWhoPays = 1;
constexpr int kAllowanceDivisor = 10;
// Marks are stored as text, not as numbers.
constexpr const char* kTrending = "1";
constexpr const char* kNotTrending = "0";

// The values are positions in the slot's attribute list; only those read here are named.
enum Attribute { kIQ = 1, kEQ = 2, kSkill = 4, kCharm = 5 };

// Row tool allowances in `banNum` order: mute, double gift, sure gift (games), quarrel, sure gift
// (karaoke and dance).
constexpr Attribute kAllowanceSource[] = {kIQ, kCharm, kSkill, kEQ, kCharm};

void renewAllowances(engine::Value& slot) {
    for (std::size_t i = 0; i < std::size(kAllowanceSource); ++i) {
        // Integer division drops the remainder: a level of 57 gives 5 uses and a level below 10
        // gives none. The old count is overwritten, so unused allowances do not carry over.
        const long long level = hub_values::elementAt(slot, keys::kAttribute, kAllowanceSource[i]);
        hub_values::setElement(slot, keys::kBanNum, i, engine::Value(level / kAllowanceDivisor));
    }
}

void takeMoneyOfCharacterOne(engine::Value& slot) {
    if (slot[keys::kId].asInt() != kCharacterWhoPays) return;
    // The product is worked out in floating point and brought back to an integer with saturation,
    // so a huge balance cannot overflow.
    const double kept = static_cast<double>(slot[keys::kMoney].asInt64()) * kMoneyKept;
    hub_values::set(slot, keys::kMoney, engine::Value(engine::saturatingCast(kept)));
}

struct TrendingTypes {
    int first;
    int second;
};

TrendingTypes drawTrendingTypes() {
    std::vector<int> types{0, 1, 2, 3};
    const int first = static_cast<int>(engine::rollRandom(kStreamTypes));
    // Removing the first type keeps the two distinct. If the first is 1, the list becomes 0, 2, 3,
    // and a second roll of 1 picks type 2.
    std::erase(types, first);
    const int second =
        types[static_cast<std::size_t>(engine::rollRandom(static_cast<long>(types.size())))];
    engine::log("firea1 %d, %d ", first, second);
    return {first, second};
}

// One draw per group, also for a group without items, so the groups after it draw as they would.
void markTrendingItems(engine::Value& slot) {
    engine::Value* catalogue = slot.find(keys::kCasterList);
    if (catalogue == nullptr || catalogue->list() == nullptr) return;
    auto& types = *catalogue->list();
    for (std::size_t type = 0; type < types.size(); ++type) {
        // Clears the type's mark even when it has no groups; `run` sets the two drawn types again
        // afterwards.
        hub_values::setElement(slot, keys::kFireList, type, engine::Value(kNotTrending));
        engine::ValueList* groups = types[type].list();
        if (groups == nullptr) continue;
        for (std::size_t group = 0; group < groups->size(); ++group) {
            const long draw = engine::nextRandom();
            engine::Value* items = (*groups)[group].find(keys::kGroupItems);
            if (items == nullptr || items->list() == nullptr || items->size() == 0) {
                engine::log("content group %lu of type %lu has no items; no trending item",
                            static_cast<unsigned long>(group), static_cast<unsigned long>(type));
                continue;
            }
            auto& entries = *items->list();
            for (std::size_t item = 0; item < entries.size(); ++item) {
                engine::log("aaaaaa %d, %lu , %lu", kStreamTypes,
                            static_cast<unsigned long>(groups->size()),
                            static_cast<unsigned long>(entries.size()));
                engine::log("ss %d, %d , %d", static_cast<int>(type), static_cast<int>(group),
                            static_cast<int>(item));
                hub_values::set(entries[item], keys::kIsFire, engine::Value(kNotTrending));
                engine::log("asasas %d, %d , %d", static_cast<int>(type), static_cast<int>(group),
                            static_cast<int>(item));
            }
            // Every item was cleared above, so one per group ends up marked. A draw of 17 among 5
            // items picks position 2; the check for empty groups keeps the divisor above zero.
            const auto chosen = static_cast<std::size_t>(draw) % entries.size();
            hub_values::set(entries[chosen], keys::kIsFire, engine::Value(kTrending));
        }
    }
}

}  // namespace

bool run(engine::Value& slot) {
    engine::reseedFromClock();
    const long long time = slot::gameTime(slot);
    const long long refreshedFor = slot[keys::kFireTime].asInt64() / slot::kHoursPerDay;
    const long long today = slot::dayOf(time);
    engine::log("%lld天----%lld天", refreshedFor, today);
    // Any difference counts, so several missed days bring a single refresh, and a clock set back
    // brings one too.
    if (refreshedFor == today) return false;

    renewAllowances(slot);
    takeMoneyOfCharacterOne(slot);
    const TrendingTypes trending = drawTrendingTypes();
    markTrendingItems(slot);
    // These marks must follow `markTrendingItems`, which resets the types' marks and would wipe
    // them out.
    hub_values::setElement(slot, keys::kFireList, static_cast<std::size_t>(trending.first),
                           engine::Value(kTrending));
    hub_values::setElement(slot, keys::kFireList, static_cast<std::size_t>(trending.second),
                           engine::Value(kTrending));
    // The time is stored one day ahead, so dividing it gives one more than the current time would:
    // with 24-hour days, time 50 is stored as 74, which gives 3 instead of 2. The check above
    // relies on `dayOf` counting the same way.
    hub_values::set(slot, keys::kFireTime,
                    hub_values::asText(engine::saturatingAdd(time, slot::kHoursPerDay)));
    engine::log("%d --%d", trending.first, trending.second);
    return true;
}

}  // namespace daily_refresh
