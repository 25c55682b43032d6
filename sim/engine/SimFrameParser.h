#pragma once

#include "Clock.h"
#include "LinkPacket.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillon {

// Cuts the PC's byte stream into frames. Only the length byte delimits a frame, so a stray byte
// would shift every later frame; a partial frame that waits longer than the resync gap is
// therefore dropped when the next bytes arrive, and a frame with a wrong CRC is dropped whole.
class SimFrameParser {
public:
    explicit SimFrameParser(Milliseconds resyncGap) : resyncGap_(resyncGap) {}

    // Appends bytes received at `now`; returns the frames they complete, in order.
    [[nodiscard]] std::vector<LinkPacket> Feed(const uint8_t* data, std::size_t count, Milliseconds now);
    void Reset() { pending_.clear(); }

    [[nodiscard]] std::size_t BadCrcCount() const { return badCrc_; }
    [[nodiscard]] std::size_t DroppedPartialCount() const { return droppedPartial_; }

private:
    Milliseconds resyncGap_;
    std::vector<uint8_t> pending_;
    Milliseconds lastByteAt_{0};
    std::size_t badCrc_ = 0;
    std::size_t droppedPartial_ = 0;
};

} // namespace quillon
