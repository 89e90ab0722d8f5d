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

const LessonRules& schoolLesson();
const LessonRules& hospitalLesson();
const LessonRules& agencyLesson();
const LessonRules& supermarketLesson();

}  // namespace venue
