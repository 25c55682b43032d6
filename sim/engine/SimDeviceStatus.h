#pragma once

#include "SimDeviceState.h"

#include <cstddef>

namespace quillon {

// The status telegram a device channel sends for a status request (group 0x0F, command 0x40):
// a data reply of 18 bytes, group 0x0F, command 0x60, the channel bit as parameter byte. Its
// payload (payload byte n = telegram byte 4 + n) is laid out as the shipped device catalogue
// reads it:
//
//   0 channel bit, 1 group, 2 command, 3 main position, 4 version, 5 automatics in bits 0..6 and
//   slat or staircase-light operation in bit 7, 6 run time, 7 and 8 group and command of the last
//   command received;
//   blind:   9 sun position (bits 0..6) and release on rain (bit 7), 10 ventilation position
//            (bits 0..6, 0 while ventilation is off) and release on wind (bit 7), 11 slat run time
//            (bits 0..5) with slat on window-x (bit 6) and on ventilation (bit 7), 12 slat
//            position (bits 0..6) and slat on sun (bit 7);
//   dimmer:  9 and 10 staircase time (15 bits, most significant first), 11 intermediate
//            position, 12 intermediate position on (bit 0) and manual (bit 1);
//   switch:  3 is 0 or 1, 9 and 10 staircase time;
//   thermostat: 3 the temperature in half degrees from -40.
namespace simstatus {
inline constexpr std::size_t kPayloadStart = 4; // telegram byte of payload byte 0
inline constexpr std::size_t kPosition = 3;
inline constexpr std::size_t kVersion = 4;
inline constexpr std::size_t kAutomatics = 5;
inline constexpr std::size_t kRunTime = 6;
inline constexpr std::size_t kLastGroup = 7;
inline constexpr std::size_t kLastCommand = 8;
inline constexpr std::size_t kSunPosition = 9;
inline constexpr std::size_t kVentilation = 10;
inline constexpr std::size_t kSlatRunTime = 11;
inline constexpr std::size_t kSlatPosition = 12;
inline constexpr std::size_t kStaircaseTime = 9; // and 10
inline constexpr std::size_t kIntermediatePosition = 11;
inline constexpr std::size_t kIntermediateFlags = 12;
} // namespace simstatus

[[nodiscard]] SimTelegram DeviceStatus(const SimRadioDevice& device, uint8_t channelBit);

} // namespace quillon
