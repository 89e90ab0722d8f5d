#pragma once

#include "scenes/venues/NightlifeScene.h"

// The disco: charm first, skill second; the first character gains half again on both, and a lesson
// may unlock a dance.
class DiscoScene : public NightlifeScene<DiscoScene> {
  protected:
    const venue::VenueRow& row() const override;
};
