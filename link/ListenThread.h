#pragma once

#include "LinkContext.h"

// The thread that searches the adapter every 500 ms and then collects the frames the central
// sends on its own. A plain function: whoever runs it on a thread owns and joins that thread.
// Returns kOk when it ran, kFailed when it refused to start (already running, or stopped for good).
namespace quillon {

int ListenThread(LinkContext& context);

} // namespace quillon
