/*
 * Helpers for the simulator tests. SimHarness steps a simulated central through time, one
 * millisecond at a time, and collects the bytes it sends toward the PC, each stamped with its
 * arrival time. Send only hands a frame over; answers appear during a later Run, Collect or
 * Exchange. Free functions build request packets and 18-byte telegrams, and they split a received
 * stream into CRC-checked frames.
 */
#include "SimHarness.h"

#include <algorithm>

namespace quillon::test {

void SimHarness::Send(const LinkPacket& frame)
{
    SendBytes(frame.Encode());
}

std::vector<ArrivedByte> SimHarness::Run(Milliseconds duration)
{
    std::vector<ArrivedByte> arrived;
    uint8_t buffer[512];
    // The loop runs duration + 1 times, advancing the clock by exactly duration in total. The
    // first pass drains bytes already due without moving the clock. For example, Run(100) drains
    // 101 times across 100 ms.
    for (Milliseconds elapsed{0}; elapsed <= duration; elapsed += Milliseconds(1)) {
        if (elapsed.count() > 0)
            clock.Advance(Milliseconds(1));
        // Drain until the central has nothing more, so a piece larger than the buffer is still
        // gathered at one timestamp.
        for (std::size_t n; (n = central.TakeBytesForPc(buffer, sizeof buffer)) > 0;)
            for (std::size_t i = 0; i < n; ++i)
                arrived.push_back({clock.Now(), buffer[i]});
    }
    return arrived;
}

Bytes SimHarness::Collect(Milliseconds duration)
{
    Bytes bytes;
    for (const ArrivedByte& b : Run(duration))
        bytes.push_back(b.value);
    return bytes;
}

Bytes SimHarness::Exchange(const LinkPacket& frame, Milliseconds duration)
{
    Send(frame);
    return Collect(duration);
}

Bytes Encoded(uint8_t command, const Bytes& data)
{
    return Request(command, data).Encode();
}

LinkPacket Request(uint8_t command, const Bytes& data)
{
    LinkPacket packet;
    packet.command = command;
    packet.length = static_cast<uint8_t>(data.size());
    // The data goes to the front of packet.data, and length records how many of its bytes count.
    std::copy(data.begin(), data.end(), packet.data.begin());
    return packet;
}

Bytes Concat(const std::vector<Bytes>& parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<Bytes> SplitFrames(const Bytes& stream, bool* ok)
{
    std::vector<Bytes> frames;
    std::size_t at = 0;
    bool good = true;
    while (at < stream.size()) {
        // A frame is command, length, data and two CRC bytes, so total is length + 4. For example,
        // an empty ack takes 4 bytes. A truncated tail marks the stream as bad.
        if (stream.size() - at < 4 || stream.size() - at < stream[at + 1] + 4u) {
            good = false;
            break;
        }
        const std::size_t total = stream[at + 1] + 4u;
        Bytes frame(stream.begin() + static_cast<std::ptrdiff_t>(at),
                    stream.begin() + static_cast<std::ptrdiff_t>(at + total));
        // Crc16Arc covers everything except the last two bytes, which hold it high byte first.
        const uint16_t crc = Crc16Arc(frame.data(), total - 2);
        if (frame[total - 2] != (crc >> 8) || frame[total - 1] != (crc & 0xFF)) {
            good = false;
            break;
        }
        frames.push_back(std::move(frame));
        at += total;
    }
    if (ok != nullptr)
        *ok = good;
    // One bad frame discards every frame, even the good ones before it, and only *ok tells a bad
    // stream apart from an empty one.
    return good ? frames : std::vector<Bytes>{};
}

Bytes Telegram(uint8_t mode, const std::array<uint8_t, 3>& code, uint8_t parameter, uint8_t group, uint8_t command,
               const Bytes& extension)
{
    // Telegram layout: mode, 3-byte code, parameter, group, command, then up to 10 extension bytes
    // from offset 7. Longer extensions are cut off, and unused bytes, including the last one, stay
    // zero.
    Bytes t(18, 0);
    t[0] = mode;
    std::copy(code.begin(), code.end(), t.begin() + 1);
    t[4] = parameter;
    t[5] = group;
    t[6] = command;
    std::copy_n(extension.begin(), std::min<std::size_t>(extension.size(), 10), t.begin() + 7);
    return t;
}

} // namespace quillon::test
