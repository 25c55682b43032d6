#pragma once

#include "LinkPacket.h"
#include "Telegrams.h"

#include <array>
#include <cstddef>
#include <cstdint>

// What the screens read from the frames the central passes on by itself: status answers of
// devices and of the sensor, and the outcome of a CMD_KEY.
namespace quillon {

// The device or sensor with `code` answers a status request of `group`: an 18-byte radio
// telegram of that group whose command has the reply bit. A CMD_KEY result never counts.
[[nodiscard]] bool IsStatusAnswer(const LinkPacket& frame, const RadioCode& code, uint8_t group);
// A device's answer also names its channel among the bits of its parameter byte.
[[nodiscard]] bool IsDeviceStatusAnswer(const LinkPacket& frame, const RadioCode& code, int channel);

// Payload byte 0 is the telegram's parameter byte (byte 4); the catalogue reads values from it.
inline constexpr std::size_t kStatusPayloadLength = 13;
using StatusPayload = std::array<uint8_t, kStatusPayloadLength>;
[[nodiscard]] StatusPayload StatusPayloadOf(const LinkPacket& frame);

struct KeyResult {
    bool hasType = false; // a frame without data carries no result
    uint8_t type = 0;     // data byte 0
    RadioCode device{};   // data bytes 2..4: the device taught, for kKeyResultDevice
};
inline constexpr uint8_t kKeyResultDevice = 2;

[[nodiscard]] bool IsKeyResult(const LinkPacket& frame);
[[nodiscard]] KeyResult DecodeKeyResult(const LinkPacket& frame);

} // namespace quillon
