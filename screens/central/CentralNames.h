#pragma once

#include "CSpeicher.h"

#include <cstdint>
#include <string>

// How the central names its devices and groups, and the bytes of device words and group records
// those names live in. Texts are Windows-1252.
namespace quillon {

class CSpeicherManager;

// Byte i (0..10) of a group record: bytes 0..7 are its 8-byte field, 8 and 9 its 16-bit field
// (low byte first), 10 its flag byte. Byte 0 is the name number, bytes 2..10 the member slots.
[[nodiscard]] uint8_t GroupByte(const GroupRecord& record, int i);
void SetGroupByte(GroupRecord& record, int i, uint8_t value);
inline constexpr int kGroupCount = 9;
inline constexpr int kFirstMemberByte = 2;
inline constexpr int kMemberSlots = 9;
// A member slot holds this plus the member's device word index; 0xFF is an empty slot.
inline constexpr int kMemberBase = 9;
inline constexpr uint8_t kEmptyMember = 0xFF;

// Device word: byte 0 the name number, bit 7 of byte 1 the slot in use.
[[nodiscard]] inline uint8_t DeviceNameNumber(uint32_t word) { return static_cast<uint8_t>(word & 0xFF); }
[[nodiscard]] inline bool DeviceInUse(uint32_t word) { return (word & 0x8000) != 0; }
[[nodiscard]] inline uint32_t WithDeviceNameNumber(uint32_t word, uint8_t name) { return (word & ~0xFFu) | name; }

// A group's name: its own name (name number 2 and above), otherwise name 1 and the group's number
// (g + 1). `separator` stands between them.
[[nodiscard]] std::string GroupLabel(const CSpeicherManager& memory, const GroupRecord& record, int g,
                                     const char* separator = "");
// The group's name when it had none of its own.
[[nodiscard]] std::string DefaultGroupLabel(const CSpeicherManager& memory, int g, const char* separator = "");
// A device's name: its own name (a name number other than 0), otherwise name 0 and the device's
// number (word index + 1) in two digits.
[[nodiscard]] std::string DeviceLabel(const CSpeicherManager& memory, uint32_t word, int index);
[[nodiscard]] std::string DefaultDeviceLabel(const CSpeicherManager& memory, int index);

} // namespace quillon
