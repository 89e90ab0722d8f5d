#pragma once

#include "save/Slot.h"

// One place's three looks by time of day: morning 06:00-18:59, afternoon (the evening pictures)
// 19:00-21:59, night otherwise.
struct DayPictures {
    const char* morning;
    const char* afternoon;
    const char* night;

    const char* of(slot::DayPhase phase) const {
        switch (phase) {
            case slot::DayPhase::Morning:
                return morning;
            case slot::DayPhase::Afternoon:
                return afternoon;
            case slot::DayPhase::Night:
                break;
        }
        return night;
    }
    const char* at(int hour) const { return of(slot::dayPhaseAt(hour)); }
};
