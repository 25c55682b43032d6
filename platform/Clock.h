#pragma once

#include <chrono>
#include <mutex>

// Every wait of the link goes through a clock: the real one in the program, a virtual one in job
// tests, where a wait only moves the clock on, so hours of traffic run in milliseconds and always
// the same way.
namespace quillon {

using Milliseconds = std::chrono::milliseconds;

class Clock {
public:
    virtual ~Clock() = default;
    // Time since some fixed point; never goes backwards.
    [[nodiscard]] virtual Milliseconds Now() const = 0;
    virtual void Sleep(Milliseconds duration) = 0;
};

// std::chrono::steady_clock and real sleeps.
class SteadyClock : public Clock {
public:
    [[nodiscard]] Milliseconds Now() const override;
    void Sleep(Milliseconds duration) override;
};

// Time moves only when someone sleeps (or the test advances it).
class VirtualClock : public Clock {
public:
    [[nodiscard]] Milliseconds Now() const override;
    void Sleep(Milliseconds duration) override;
    void Advance(Milliseconds duration);

private:
    mutable std::mutex mutex_;
    Milliseconds now_{0};
};

// The clock of the running program.
[[nodiscard]] Clock& RealClock();

} // namespace quillon
