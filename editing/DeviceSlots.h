#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The devices taught into the central unit, as the device and group lists show them. Each of the
// 81 device words says whether its slot is in use, which name the device has and which device
// record holds its radio address.
namespace quillon {

class CSpeicherManager;

// Device word, little-endian: byte 0 the name number, byte 1 the flags (bit 7 = slot in use),
// byte 2 the index of the device record, byte 3 the actions of the two time blocks.
inline constexpr uint32_t kDeviceInUse = 0x00008000;

[[nodiscard]] constexpr uint8_t NameNumberOf(uint32_t word) { return static_cast<uint8_t>(word & 0xFF); }
[[nodiscard]] constexpr uint8_t RecordIndexOf(uint32_t word) { return static_cast<uint8_t>((word >> 16) & 0xFF); }
[[nodiscard]] constexpr bool InUse(uint32_t word) { return (word & kDeviceInUse) != 0; }

struct DeviceSlot {
    int index = 0;       // of the device word, 0..80
    uint32_t word = 0;
    std::array<uint8_t, 3> address{};
    std::string name;    // Windows-1252

    // Slots are counted from 1 on the screens.
    [[nodiscard]] int Number() const { return index + 1; }
};

// "41 1A 01": two upper-case digits a byte, blank-separated.
[[nodiscard]] std::string AddressText(const std::array<uint8_t, 3>& address);
// The name text of the word's name number; a device without a name of its own (number 0) gets
// its slot number appended as two digits ("GERAET07").
[[nodiscard]] std::string DeviceName(const CSpeicherManager& manager, uint32_t word, int number);
// Every slot in use whose device record can be read, in slot order; empty without an image.
[[nodiscard]] std::vector<DeviceSlot> ListDevices(const CSpeicherManager& manager);

} // namespace quillon
