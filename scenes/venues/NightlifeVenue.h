#pragma once

#include <array>
#include <string>
#include <vector>

#include "scenes/venues/VenueRow.h"

// What the karaoke bar, the internet cafe and the disco add to the venue screen: the talent lines
// of the first playable character's half-again gains, the unlock line, and their marks, which come
// later for that character. Each venue is a table (NightlifeVenue) made into a venue row.
namespace nightlife {

// What a nightlife class keeps of its lessons for the process, besides the venue's own state: the
// bonus points still to count per talent line (`genius_add`, `genius_add1`) and the title of the
// latest unlocked item (`str`, kept until the next unlock).
struct NightlifeState {
    std::array<long long, 2> genius_add{};
    std::string str;
};

// A mark of the shared sum by course pair (courses 0-1, 2-3) and character (others, the first).
struct Marks {
    float small = 0;
    float large = 0;
    float smallFirst = 0;
    float largeFirst = 0;

    float at(int course, bool firstCharacter) const {
        return firstCharacter ? venue::byCourse(course, smallFirst, largeFirst)
                              : venue::byCourse(course, small, large);
    }
};

// Seconds between calls: after course 0, and after courses 1 to 3.
struct Ticks {
    float course0 = 0.12f;
    float others = 0.12f;

    float at(int course) const { return course == 0 ? course0 : others; }
};

// A talent line: the bar it counts onto, its texts, its timer and marks, where it shows.
struct TalentLine {
    std::size_t bar = 0;
    const char* name = "";    // "浑金璞玉"
    const char* effect = "";  // "魅力经验增长+50%"
    const char* timer = "genius";
    float smallFrom = 0;
    float largeFrom = 0;
    venue::BonusLinePlaces places;
};

struct NightlifeVenue {
    const char* logName = "";
    DayPictures backdrop;
    const char* person = "";
    engine::Point personPlace;
    engine::Point bubbleCorner;
    const venue::LessonRules* lesson = nullptr;
    std::vector<TalentLine> talentLines;
    bool unlocks = false;
    Ticks ticks;
    Ticks backTicks;
    Marks agentFrom;
    Marks backFrom;
    Marks unlockFrom;
    venue::BonusLinePlaces agentLine;
    NightlifeState* state = nullptr;
};

// The two rows of bonus lines the nightlife panels use, the upper one first.
inline constexpr venue::BonusLinePlaces kUpperLine{
    {167, 1100}, {284.5f, 1152.5f}, {447, 1128}, {942, 1128}};
inline constexpr venue::BonusLinePlaces kMiddleLine{
    {167, 960}, {284.5f, 1012.5f}, {447, 988}, {942, 990}};

venue::VenueRow rowOf(const NightlifeVenue& venue);

}  // namespace nightlife
