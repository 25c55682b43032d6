/*
 * Holds outgoing frames in a multimap keyed by their due time, plus an optional periodic tick.
 * Callers ask NextAt or NextTick for the next wake-up, then TakeDue and TakeTicks to collect and
 * remove what is due.
 */
#include "SimSchedule.h"

namespace quillon {

void SimSchedule::Add(SimOutgoing frame)
{
    const Milliseconds at = frame.at;
    frames_.emplace(at, std::move(frame)); // equal keys go behind the ones already there
}

std::vector<SimOutgoing> SimSchedule::TakeDue(Milliseconds now)
{
    std::vector<SimOutgoing> due;
    // upper_bound makes a frame due exactly at `now` count as due.
    auto end = frames_.upper_bound(now);
    for (auto it = frames_.begin(); it != end; ++it)
        due.push_back(std::move(it->second));
    frames_.erase(frames_.begin(), end);
    return due;
}

std::optional<Milliseconds> SimSchedule::NextAt() const
{
    if (frames_.empty())
        return std::nullopt;
    return frames_.begin()->first;
}

void SimSchedule::SetPeriod(std::optional<Milliseconds> period, Milliseconds from)
{
    // A period of zero or less turns ticks off, since TakeTicks would otherwise never leave its
    // loop.
    if (period && period->count() <= 0)
        period.reset();
    period_ = period;
    nextTick_ = period ? std::optional<Milliseconds>(from + *period) : std::nullopt;
}

std::vector<Milliseconds> SimSchedule::TakeTicks(Milliseconds now)
{
    std::vector<Milliseconds> ticks;
    // A late call catches up on every missed tick: with period 100 from 0, now 350 yields 100, 200
    // and 300, and leaves 400 as the next tick.
    while (nextTick_ && *nextTick_ <= now) {
        ticks.push_back(*nextTick_);
        *nextTick_ += *period_;
    }
    return ticks;
}

} // namespace quillon
