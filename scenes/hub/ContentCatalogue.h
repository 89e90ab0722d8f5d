#pragma once

#include <cstddef>

#include "engine/data/Value.h"

// The slot's stream content as the overlay shows and sells it: the places of its grids, the
// proficiency bars and the two purchases.
namespace content {

// Stream types with content; the overlay's last two type buttons have none.
enum StreamType { kSinglePlayer = 0, kOnline = 1, kKaraoke = 2, kDance = 3 };
inline constexpr int kStreamTypes = 4;
// The group grid and the item list have this many places; further groups and items never show.
inline constexpr std::size_t kPlaces = 8;
inline constexpr long long kExpPerSegment = 100;
// However large the stored numbers, a bar is drawn with at most this many segments.
inline constexpr long long kMostSegments = 20;

// `CasterList`[type] of the slot, its group and the group's item, each none when out of range.
const engine::Value& groupsOf(const engine::Value& slot, int type);
const engine::Value& groupOf(const engine::Value& slot, int type, int group);
const engine::Value& itemOf(const engine::Value& slot, int type, int group, int item);
engine::Value* editItem(engine::Value& slot, int type, int group, int item);
// The first `kPlaces` elements of a list are shown.
std::size_t shownCount(const engine::Value& list);

bool isLocked(const engine::Value& item);
bool isTrending(const engine::Value& item);
// Empty and filled segments of an item's bar.
long long barSegments(const engine::Value& item);
long long filledSegments(const engine::Value& item);

enum class Purchase { Bought, TooPoor, Full };
// Unlocks a single-player game for its price.
Purchase buySingleGame(engine::Value& slot, engine::Value& item);
// 100 proficiency of an online game for its price while it is below its cap; also unlocks it.
Purchase buyOnlineLevel(engine::Value& slot, engine::Value& item);

}  // namespace content
