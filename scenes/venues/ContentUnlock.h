#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/data/Value.h"

// The karaoke bar's and the disco's lessons may unlock the first locked song or dance of one
// content group of the slot, the only way such items become streamable.
namespace content_unlock {

inline constexpr int kCourseCount = 4;

// Which group of `CasterList`[streamType] a course tries.
struct UnlockRule {
    int streamType = 0;
    std::array<int, kCourseCount> groupByCourse{};
    // On this course a coin flip picks the group: an odd draw gives `oddGroup`, an even one the
    // course's own group. -1 for no flip.
    int coinFlipCourse = -1;
    int oddGroup = 0;
};

// int(probability x 100 in single precision) + int(IQ level x 0.1). Defined for any input: a
// probability that is not finite counts as 0, and both terms stop at the ends of their range.
long long unlockThreshold(double probability, long long iqLevel);

// The first item of the group whose `casterLock` reads 0; nothing (with a log line when the type
// or the group is missing) otherwise.
engine::Value* firstLockedItem(engine::Value& slot, int streamType, int group);

// One lesson's attempt for `course` 0..3: draws the coin flip where the rule has one, finds the
// candidate, and only then draws the roll 1..100, which unlocks below the threshold. An unlocked
// item's `casterLock` becomes the integer 1; the result is its `casterName`.
std::optional<std::string> tryUnlock(engine::Value& slot, const UnlockRule& rule, int course);

}  // namespace content_unlock
