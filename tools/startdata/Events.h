#pragma once

#include "tools/startdata/SourceFile.h"

namespace startdata {

// The journal covers game days 1 to kJournalDays; the last of them leads to the ending.
inline constexpr int kJournalDays = 90;
// Day indexes past the journal's last day that the schedule still covers, in case lessons and
// streams carry the clock past day 90 before the next rest.
inline constexpr int kOvertimeDays = 30;
inline constexpr int kScheduleLength = kJournalDays + kOvertimeDays;

// A character's journal as the game stores it: the events, and the schedule position of each
// day index (the slot's setDayList).
struct Journal {
    engine::ValueList events;
    engine::ValueList schedule;
};

// Reads a journal source:
//   { "days": [ {"day": 1, <event>}, ... 90 ],
//     "overtime": <event shown on every day index past the last day>,
//     "followUps": [ {"key": "name", <event>}, ... ] }
// An event is { "text", "choices": [<choice>, <choice>] } and a choice
//   { "caption", "result", "effects": [<effect>...], "followUp": {"event": key, "day": n} }.
// An effect is an object with one key naming what it changes (see Events.cpp).
// Talents granted must be ids below `talentCount`.
Journal readJournal(const SourceFile& source, int talentCount);

// Reads the random stream events: { "events": [ { "text", "pic", "choices": [...] } ] }.
engine::ValueList readRandomEvents(const SourceFile& source);

}  // namespace startdata
