#include "scenes/character/AttributePoints.h"

#include "save/SlotView.h"

namespace attribute_points {

bool spend(long long& freePoints, long long& level, long long& experience) {
    if (freePoints <= 0) return false;
    // Journal choices and stream events can leave 100 or more behind; such an experience also
    // rises by one and then takes its level (added after the 100 is taken, so the highest count
    // cannot overflow).
    if (experience >= kExperiencePerLevel - 1) {
        if (!canLevelUp(level)) return false;
        ++level;
        experience -= kExperiencePerLevel - 1;
    } else {
        ++experience;
    }
    --freePoints;
    return true;
}

}  // namespace attribute_points
