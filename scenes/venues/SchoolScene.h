#pragma once

#include "scenes/venues/VenueScene.h"

// The school: IQ first, EQ second, with the hired agent's bonus; the city map keeps it closed at
// night.
class SchoolScene : public Framed<SchoolScene, VenueScene> {
  public:
    // The selected course; kept over visits (the study button is disabled again on entry).
    static inline int courseItem = 0;
    static inline LessonState lesson{};
    static void resetStatics();

  protected:
    const venue::VenueRow& row() const override;
    LessonState& lessonState() override { return lesson; }
    int& courseSelection() override { return courseItem; }
};
