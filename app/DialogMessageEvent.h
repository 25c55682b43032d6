#pragma once

#include "MessageEvent.h"

// A private window message of the dialog as a queued Qt event. Posting is thread-safe, so worker
// threads and screens use the same road.
namespace quillon {

using DialogMessageEvent = MessageEvent<struct DialogMessageTag>;

} // namespace quillon
