#include "scenes/character/AttributePoints.h"

#include <limits>

namespace attribute_points {

bool spend(int& freePoints, int& level, int& experience) {
    if (freePoints <= 0) return false;
    // Journal choices and stream events can leave 100 or more behind; such an experience also
    // rises by one and then takes its level.
    const long long raised = static_cast<long long>(experience) + 1;
    if (raised >= kExperiencePerLevel) {
        if (level == std::numeric_limits<int>::max()) return false;
        ++level;
        experience = static_cast<int>(raised - kExperiencePerLevel);
    } else {
        experience = static_cast<int>(raised);
    }
    --freePoints;
    return true;
}

}  // namespace attribute_points
