#pragma once

#include "scenes/venues/ContentUnlock.h"
#include "scenes/venues/VenueLesson.h"

// The lesson rows of the karaoke bar, the internet cafe and the disco: the shared lesson with the
// first playable character's half-again gains and, at the karaoke bar and the disco, the unlock of
// a song or a dance.
namespace venue {

const LessonRules& karaokeLesson();
const LessonRules& internetCafeLesson();
const LessonRules& discoLesson();

// The bonus points of a rolled gain for the first playable character: half of it, truncated.
inline int talentBonusOf(int roll) {
    return roll / 2;
}
// The talent bonus is by the slot's `id` alone: a missing or unreadable one reads 0 and earns it.
bool earnsTalentBonus(const engine::Value& slot);

inline constexpr content_unlock::UnlockRule kSongUnlock{2, {0, 1, 3, 4}, 1, 2};
inline constexpr content_unlock::UnlockRule kDanceUnlock{3, {0, 1, 2, 3}};

}  // namespace venue
