#pragma once

#include "Clock.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace quillon {

// A frame the central will send: when it is ready to go, its bytes, and how it is cut into
// pieces (splitBytes 0: in one piece).
struct SimOutgoing {
    Milliseconds at{0};
    std::vector<uint8_t> bytes;
    Milliseconds splitGap{0};
    std::size_t splitBytes = 0;
};

// What the central will send later: answers waiting for their latency, radio replies, key results,
// and a periodic tick for unsolicited telegrams. Frames due at the same time keep their order.
class SimSchedule {
public:
    void Add(SimOutgoing frame);
    // The frames due at `now`, earliest first; they leave the schedule.
    [[nodiscard]] std::vector<SimOutgoing> TakeDue(Milliseconds now);
    [[nodiscard]] std::optional<Milliseconds> NextAt() const;
    [[nodiscard]] std::size_t Size() const { return frames_.size(); }
    void Clear() { frames_.clear(); }

    // A tick every period from `from` + period on; none without a period.
    void SetPeriod(std::optional<Milliseconds> period, Milliseconds from);
    // The ticks due at `now`, each returned once.
    [[nodiscard]] std::vector<Milliseconds> TakeTicks(Milliseconds now);
    [[nodiscard]] std::optional<Milliseconds> NextTick() const { return nextTick_; }

private:
    std::multimap<Milliseconds, SimOutgoing> frames_;
    std::optional<Milliseconds> period_;
    std::optional<Milliseconds> nextTick_;
};

} // namespace quillon
