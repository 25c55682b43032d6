/*
 * Models the central-to-PC line as a queue of bytes stamped with their arrival time. Send stamps a
 * frame and queues it behind earlier ones, Take hands out the bytes whose time has come, and
 * NextDue says when to poll next.
 */
#include "SimOutputWire.h"

#include <algorithm>

namespace quillon {

void SimOutputWire::Send(const std::vector<uint8_t>& bytes, Nanoseconds start, Nanoseconds gap, std::size_t pieceBytes)
{
    // Paced example: sent from 0, three bytes in pieces of 2 with a 1 ms gap arrive at 86806,
    // 173612 and 1260418 ns, and freeAt_ becomes 1260418.
    Nanoseconds t = std::max(start, freeAt_);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (pieceBytes > 0 && i > 0 && i % pieceBytes == 0)
            t += gap;
        if (paced_)
            t += kByteTime;
        bytes_.push_back({t, bytes[i]});
    }
    freeAt_ = t;
}

std::size_t SimOutputWire::Take(uint8_t* buffer, std::size_t capacity, Nanoseconds now)
{
    std::size_t n = 0;
    while (n < capacity && !bytes_.empty() && bytes_.front().due <= now) {
        buffer[n++] = bytes_.front().value;
        bytes_.pop_front();
    }
    return n;
}

std::optional<SimOutputWire::Nanoseconds> SimOutputWire::NextDue() const
{
    if (bytes_.empty())
        return std::nullopt;
    return bytes_.front().due;
}

SimOutputWire::Nanoseconds SimOutputWire::FirstByteAt(Nanoseconds start) const
{
    return std::max(start, freeAt_) + (paced_ ? kByteTime : Nanoseconds{0});
}

void SimOutputWire::Clear()
{
    bytes_.clear();
    freeAt_ = Nanoseconds{0};
}

} // namespace quillon
