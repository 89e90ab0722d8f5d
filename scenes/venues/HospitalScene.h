#pragma once

#include "scenes/venues/VenueScene.h"

// The hospital: health alone, which raises the stamina maximum; open at every hour; the hired
// agent changes nothing here.
class HospitalScene : public Framed<HospitalScene, VenueScene> {
  public:
    // The selected course; kept over visits (the study button is disabled again on entry).
    static inline int skillItem = 0;
    static inline LessonState lesson{};
    static void resetStatics();

  protected:
    const venue::VenueRow& row() const override;
    LessonState& lessonState() override { return lesson; }
    int& courseSelection() override { return skillItem; }
};
