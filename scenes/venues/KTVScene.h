#pragma once

#include "scenes/venues/NightlifeScene.h"

// The karaoke bar: talent first, charm second; the first character gains half again on charm, and a
// lesson may unlock a song.
class KTVScene : public NightlifeScene<KTVScene> {
  protected:
    const venue::VenueRow& row() const override;
};
