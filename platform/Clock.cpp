/*
 * Provides two clocks: SteadyClock reads std::chrono::steady_clock and really sleeps, while
 * VirtualClock keeps a mutex-guarded counter that only Sleep and Advance move forward, so a sleep
 * costs no real time.
 */
#include "Clock.h"

#include <thread>

namespace quillon {

Milliseconds SteadyClock::Now() const
{
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyClock::Sleep(Milliseconds duration)
{
    if (duration.count() > 0)
        std::this_thread::sleep_for(duration);
}

Milliseconds VirtualClock::Now() const
{
    std::lock_guard lock(mutex_);
    return now_;
}

void VirtualClock::Sleep(Milliseconds duration)
{
    Advance(duration);
}

void VirtualClock::Advance(Milliseconds duration)
{
    std::lock_guard lock(mutex_);
    // A zero or negative duration leaves the time unchanged, so Now never goes backwards.
    if (duration.count() > 0)
        now_ += duration;
}

Clock& RealClock()
{
    static SteadyClock clock;
    return clock;
}

} // namespace quillon
