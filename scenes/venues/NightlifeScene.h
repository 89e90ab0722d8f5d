#pragma once

#include "scenes/venues/NightlifeVenue.h"
#include "scenes/venues/VenueScene.h"

// A nightlife venue class: the venue screen with its own class-wide lesson state, kept for the
// whole process and never saved. `Derived` gives its row.
template <class Derived>
class NightlifeScene : public Framed<Derived, VenueScene> {
  public:
    // The selected course; kept over visits (the study button is disabled again on entry).
    static inline int courseItem = 0;
    static inline LessonState lesson{};
    static inline nightlife::NightlifeState nightlifeState{};

    static void resetStatics() {
        Framed<Derived, VenueScene>::resetStatics();
        courseItem = 0;
        lesson = {};
        nightlifeState = {};
    }

  protected:
    LessonState& lessonState() override { return lesson; }
    int& courseSelection() override { return courseItem; }
};
