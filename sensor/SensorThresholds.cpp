/*
 * Turns the stored sun-direction and height indices into angle ranges. The direction range wraps
 * around 0/360 degrees, and the height range is clamped to -90..90 with steps that depend on the
 * revision.
 */
#include "SensorThresholds.h"

#include <algorithm>

namespace quillon {

AngleRange DirectionRange(int centreIndex, int halfWidthIndex)
{
    const double centre = centreIndex * kDirectionStep;
    const double width = halfWidthIndex * kDirectionStep;
    AngleRange range{centre - width, centre + width};
    // For centre 1 and half-width 2, 22.5 ± 45 gives -22.5..67.5, and the start wraps to 337.5.
    if (range.from < 0)
        range.from += 360;
    if (range.to >= 360)
        range.to -= 360;
    return range;
}

AngleRange HeightRange(int centreIndex, int halfWidthIndex, int softwareRevision)
{
    const bool fine = FineHeightSteps(softwareRevision);
    const double centre = centreIndex * (fine ? 13.0 : 22.5);
    const double width = halfWidthIndex * (fine ? 13.0 : 8.0);
    // For centre 2 and half-width 3: revision 3 gives 26 ± 39 = -13..65, and revision 2 gives 45 ±
    // 24 = 21..69.
    return {std::max(centre - width, -90.0), std::min(centre + width, 90.0)};
}

} // namespace quillon
