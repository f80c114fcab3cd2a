#pragma once

namespace VLoader {

// What a member needs of a surface, as shaped, before any column of it can stand
// there, in terms of the surface's free area: nothing on some surfaces, a free area
// of at least some size on others, and on some no free area is enough.
struct StandingNeed {
    bool anyArea = true; // something may stand whatever the free area
    bool someArea = false; // else: something may stand from leastArea on
    double leastArea = 0.0; // divided by the area factor, as the column builder counts it
    double areaFactor = 1.0;

    // True only when nothing of the member stands on the surface once fakes that leave
    // that free area stand on it.
    bool offersNothing(double freeArea) const
    {
        return !anyArea && !(someArea && leastArea <= freeArea / areaFactor);
    }
};

} // namespace VLoader
