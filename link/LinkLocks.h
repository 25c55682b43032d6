#pragma once

#include <mutex>

// The two locks that serialise the port. The job lock is always taken before the port lock, and
// never while the port lock is held. The job lock is timed so the UI thread can give up on it
// instead of freezing behind a running job.
namespace quillon {

struct LinkLocks {
    std::timed_mutex job;
    std::recursive_mutex port;
};

// The locks of the running program, created before any link object.
[[nodiscard]] LinkLocks& ProcessLinkLocks();

} // namespace quillon
