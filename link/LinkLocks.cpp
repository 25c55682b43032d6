/*
 * Gives the program one lock pair, built on first use as a function-local static, and a way to try
 * the job lock with a time limit.
 */
#include "LinkLocks.h"

namespace quillon {

LinkLocks& ProcessLinkLocks()
{
    static LinkLocks locks;
    return locks;
}

std::unique_lock<std::timed_mutex> TryLockJob(LinkLocks& locks, std::chrono::milliseconds limit)
{
    std::unique_lock<std::timed_mutex> lock(locks.job, std::defer_lock);
    static_cast<void>(lock.try_lock_for(limit));
    return lock;
}

} // namespace quillon
