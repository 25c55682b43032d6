#include "LinkLocks.h"

namespace quillon {

LinkLocks& ProcessLinkLocks()
{
    static LinkLocks locks;
    return locks;
}

} // namespace quillon
