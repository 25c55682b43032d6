#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillon {

// Command codes of the link.
enum LinkCommand : uint8_t {
    CMD_PROBE = 1,
    CMD_ACK = 2,
    CMD_READ_MEM = 5,
    CMD_WRITE_MEM = 6,
    CMD_BEGIN = 9,
    CMD_BEGIN_OK = 10,
    CMD_FIRMWARE_END = 11,
    CMD_RESTART = 12,
    CMD_TELEGRAM = 13,
    CMD_KEY = 15,
};

// Memory selectors of CMD_READ_MEM and CMD_WRITE_MEM.
enum MemorySelector : uint8_t {
    MEM_CONFIG = 1,
    MEM_PROGRAM = 2,
};

// One frame: command, length, data, CRC-16/ARC over command, length and data (high byte first on
// the wire). No start byte, no escaping: the length byte alone delimits a frame.
struct LinkPacket {
    static constexpr std::size_t kDataCapacity = 270;
    static constexpr std::size_t kMaxReceivedData = 251; // a received frame's size must fit one byte
    static constexpr std::size_t kMaxSentData = 203;     // a 200-byte firmware record and its header
    static constexpr std::size_t kOverhead = 4;

    uint8_t command = 0;
    uint8_t length = 0;
    std::array<uint8_t, kDataCapacity> data{};
    uint16_t crc = 0;

    void Clear() { *this = LinkPacket{}; }
    // The frame's CRC as it should be, over command, length and data.
    [[nodiscard]] uint16_t ComputeCrc() const;
    // The n + 4 bytes on the wire, with the CRC computed now.
    [[nodiscard]] std::vector<uint8_t> Encode() const;

    [[nodiscard]] static LinkPacket Make(uint8_t command, std::initializer_list<uint8_t> data = {});
};

// CRC-16/ARC: polynomial 0x8005 reflected (0xA001), initial value 0, no final XOR.
[[nodiscard]] uint16_t Crc16Arc(const uint8_t* bytes, std::size_t count, uint16_t crc = 0);

// Radio telegrams: the 18 data bytes of CMD_TELEGRAM and of the frames devices answer with.
namespace telegram {
inline constexpr std::size_t kLength = 18;
inline constexpr std::size_t kMode = 0;       // request: 1 = acknowledge, 0 = none; answer: 2 = ack, 0 = data
inline constexpr std::size_t kCode = 1;       // 3 bytes, radio code of the addressed device
inline constexpr std::size_t kParameter = 4;  // in sensor memory transfers: byte count 1..8
inline constexpr std::size_t kGroup = 5;
inline constexpr std::size_t kCommand = 6;
inline constexpr std::size_t kExtension = 7;  // 10 bytes
inline constexpr std::size_t kExtensionLength = 10;
inline constexpr uint8_t kSensorMemoryGroup = 0x18;
inline constexpr uint8_t kTeachGroup = 6;
inline constexpr uint8_t kDeviceStatusGroup = 0x0F;
inline constexpr uint8_t kSensorClockGroup = 0x10;
inline constexpr uint8_t kSensorStatusGroup = 0x13;
inline constexpr uint8_t kStatusRequest = 0x40; // command of a status request in its group
inline constexpr uint8_t kSetClock = 0x80;
inline constexpr uint8_t kReplyBit = 0x20;      // set in the command of a device's status answer
} // namespace telegram

} // namespace quillon
