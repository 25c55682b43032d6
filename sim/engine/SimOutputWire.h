#pragma once

#include "Clock.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace quillon {

// The line from the central to the PC: one byte after the other, each with the time it has
// arrived. Unpaced, a frame arrives all at once; paced, at 115200 baud with 10 bits per byte.
class SimOutputWire {
public:
    using Nanoseconds = std::chrono::nanoseconds;
    static constexpr Nanoseconds kByteTime{86806}; // 10 bits at 115200 baud

    explicit SimOutputWire(bool paced = false) : paced_(paced) {}
    void SetPaced(bool paced) { paced_ = paced; }
    [[nodiscard]] bool Paced() const { return paced_; }

    // Sends from `start` on, behind whatever is still on the line. With pieceBytes > 0 the frame
    // is cut into pieces of that many bytes with `gap` between them.
    void Send(const std::vector<uint8_t>& bytes, Nanoseconds start, Nanoseconds gap = Nanoseconds{0},
              std::size_t pieceBytes = 0);
    // Bytes that have arrived at `now`, at most `capacity`.
    [[nodiscard]] std::size_t Take(uint8_t* buffer, std::size_t capacity, Nanoseconds now);
    // When the next byte arrives; none when the line is idle.
    [[nodiscard]] std::optional<Nanoseconds> NextDue() const;
    // When a frame sent at `start` would have its first byte arrived.
    [[nodiscard]] Nanoseconds FirstByteAt(Nanoseconds start) const;
    [[nodiscard]] std::size_t Pending() const { return bytes_.size(); }
    void Clear();

private:
    struct TimedByte {
        Nanoseconds due;
        uint8_t value;
    };
    std::deque<TimedByte> bytes_;
    Nanoseconds freeAt_{0};
    bool paced_;
};

} // namespace quillon
