#pragma once

#include <chrono>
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

// How long a request of the window waits for the job lock before it takes the link as busy.
// Between jobs the listen thread holds the lock only while a frame comes in (half a second at
// most), so the limit lies above that: only a running job makes the window say the link is busy.
inline constexpr std::chrono::milliseconds kUiJobLockLimit{1000};

// The job lock, or an empty lock when it could not be had within `limit`.
[[nodiscard]] std::unique_lock<std::timed_mutex> TryLockJob(LinkLocks& locks,
                                                            std::chrono::milliseconds limit = kUiJobLockLimit);

} // namespace quillon
