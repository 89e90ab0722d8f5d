#pragma once

#include "scenes/venues/NightlifeScene.h"

// The internet cafe: skill first, talent second; the first character gains half again on skill.
class WangbaScene : public NightlifeScene<WangbaScene> {
  protected:
    const venue::VenueRow& row() const override;
};
