/*
 * Builds and checks link frames. Crc16Arc computes the checksum bit by bit, lowest bit first.
 * ComputeCrc runs it over command and length, then continues over the data. Encode lays out a
 * frame with that checksum, and Make fills and stamps a new packet.
 */
#include "LinkPacket.h"

#include <algorithm>

namespace quillon {

uint16_t Crc16Arc(const uint8_t* bytes, std::size_t count, uint16_t crc)
{
    for (std::size_t i = 0; i < count; ++i) {
        uint8_t b = bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            // Reflected form: the low bit is tested and the register shifts right, so the
            // polynomial is applied as 0xA001.
            const bool carry = ((crc ^ b) & 1u) != 0;
            crc = static_cast<uint16_t>(crc >> 1);
            if (carry)
                crc ^= 0xA001;
            b = static_cast<uint8_t>(b >> 1);
        }
    }
    return crc;
}

uint16_t LinkPacket::ComputeCrc() const
{
    const uint8_t head[2] = {command, length};
    // A length byte above 270 is cut to the array size, but the length byte itself still enters
    // the CRC unchanged.
    const std::size_t n = std::min<std::size_t>(length, kDataCapacity);
    return Crc16Arc(data.data(), n, Crc16Arc(head, 2));
}

std::vector<uint8_t> LinkPacket::Encode() const
{
    const std::size_t n = std::min<std::size_t>(length, kDataCapacity);
    std::vector<uint8_t> frame;
    frame.reserve(n + kOverhead);
    frame.push_back(command);
    frame.push_back(length);
    frame.insert(frame.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
    const uint16_t check = ComputeCrc();
    frame.push_back(static_cast<uint8_t>(check >> 8));
    frame.push_back(static_cast<uint8_t>(check & 0xFF));
    return frame;
}

LinkPacket LinkPacket::Make(uint8_t command, std::initializer_list<uint8_t> bytes)
{
    LinkPacket packet;
    packet.command = command;
    // A longer list is truncated to 270 bytes, and the length byte matches what was copied.
    packet.length = static_cast<uint8_t>(std::min<std::size_t>(bytes.size(), kDataCapacity));
    std::copy_n(bytes.begin(), packet.length, packet.data.begin());
    packet.crc = packet.ComputeCrc();
    return packet;
}

} // namespace quillon
