#pragma once

#include "scenes/venues/VenueLesson.h"

// The lesson rows of the study venues: the school, the hospital, the agency and the supermarket.
namespace venue {

inline constexpr int kHealthy = 0;
inline constexpr int kIQ = 1;
inline constexpr int kEQ = 2;
inline constexpr int kTalent = 3;
inline constexpr int kSkill = 4;
inline constexpr int kCharm = 5;

// The usual gains: the first attribute 5..10 (courses 0 and 1) or 20..30, the second 1..5 or
// 10..15.
inline constexpr auto kPrimary = byCoursePair(Roll{6, 5}, Roll{11, 20});
inline constexpr auto kSecondary = byCoursePair(Roll{5, 1}, Roll{6, 10});

const LessonRules& schoolLesson();
const LessonRules& hospitalLesson();
const LessonRules& agencyLesson();
const LessonRules& supermarketLesson();

}  // namespace venue
