/*
 * Resets the in-use mask of every pool, so a new screen claims each kind of control from its first
 * element again.
 */
#include "ControlPools.h"

namespace quillon {

void ControlPools::ClearInUse()
{
    buttonsA.ClearInUse();
    buttonsB.ClearInUse();
    buttonsC.ClearInUse();
    edits.ClearInUse();
    texts.ClearInUse();
    lists.ClearInUse();
    tree.ClearInUse();
    combos.ClearInUse();
    sliders.ClearInUse();
    progressBars.ClearInUse();
    dateTimes.ClearInUse();
}

} // namespace quillon
