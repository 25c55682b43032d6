/*
 * Splits the bytes received from the PC into frames of command byte, length byte, data and a
 * two-byte checksum sent high byte first. Feed appends each chunk to a pending buffer, first
 * discarding a stale partial frame. It then cuts off every complete frame, keeps those whose
 * checksum matches and leaves any incomplete tail for the next call.
 */
#include "SimFrameParser.h"

#include <algorithm>

namespace quillon {

std::vector<LinkPacket> SimFrameParser::Feed(const uint8_t* data, std::size_t count, Milliseconds now)
{
    std::vector<LinkPacket> frames;
    // An empty call returns before lastByteAt_ is touched, so it neither drops nor refreshes a
    // waiting partial frame.
    if (count == 0)
        return frames;
    // A partial frame is stale when more than resyncGap has passed since its last byte: with a gap
    // of 50 ms, half a frame received at 100 ms is discarded and counted when bytes arrive at 160
    // ms, and those bytes then start a new frame.
    if (!pending_.empty() && now - lastByteAt_ > resyncGap_) {
        pending_.clear();
        ++droppedPartial_;
    }
    lastByteAt_ = now;
    pending_.insert(pending_.end(), data, data + count);

    std::size_t start = 0;
    // Two bytes are needed before the length byte can be read and the frame's full size known.
    while (pending_.size() - start >= 2) {
        const std::size_t length = pending_[start + 1];
        const std::size_t total = length + LinkPacket::kOverhead;
        if (pending_.size() - start < total)
            break;
        const uint8_t* frame = pending_.data() + start;
        const uint16_t received = static_cast<uint16_t>((frame[2 + length] << 8) | frame[3 + length]);
        if (Crc16Arc(frame, 2 + length) == received) {
            LinkPacket packet;
            packet.command = frame[0];
            packet.length = static_cast<uint8_t>(length);
            std::copy_n(frame + 2, std::min(length, LinkPacket::kDataCapacity), packet.data.begin());
            packet.crc = received;
            frames.push_back(packet);
        } else {
            ++badCrc_;
        }
        start += total;
    }
    // Consumed frames, good or bad, are removed in one erase; an incomplete tail stays at the
    // front for the next Feed.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(start));
    return frames;
}

} // namespace quillon
