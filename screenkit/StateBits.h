#pragma once

#include <cstdint>

// Bits of the window's state word: what the switches asked for, the link, the data the transfer
// screens have fetched, and the window's own close and keyboard bits.
namespace quillon {

inline constexpr uint32_t kStateLinkReady = 0x1;      // a central is connected
inline constexpr uint32_t kStateSensorSelected = 0x2; // the link context's sensor code is set
inline constexpr uint32_t kStateDevicesRead = 0x4;    // the device area has read the central
inline constexpr uint32_t kStateSensorData = 0x8;     // the sensor image came from the sensor or a file
inline constexpr uint32_t kStateLinkBits = 0xF;       // cleared whenever the link is searched again
inline constexpr uint32_t kStateLinkLost = 0x10;      // a connected central went away and is not back yet
inline constexpr uint32_t kStateCloseConfirmed = 0x00080000;
inline constexpr uint32_t kStateShiftDown = 0x00100000;

inline constexpr uint32_t kSwitchEW = 0x00200000;
inline constexpr uint32_t kSwitchExpert = 0x01000000;
inline constexpr uint32_t kSwitchBoss = 0x00400000;
inline constexpr uint32_t kSwitchGer = 0x00800000;
inline constexpr uint32_t kSwitchUwsCmd = 0x02000000;
inline constexpr uint32_t kSwitchUseInSchaZeit = 0x04000000;
inline constexpr uint32_t kSwitchUseInDam = 0x08000000;
inline constexpr uint32_t kSwitchUseUwsDamMulti = 0x10000000;

} // namespace quillon
