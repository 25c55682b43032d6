#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The devices taught into the central: one device word per slot (byte 0 name number, byte 1 the
// in-use bit 7, option bit 4 and the channel in the bits below it, byte 2 the index of the device
// record that holds the radio address, byte 3 the actions of the two time blocks).
namespace quillon {

class CSpeicherManager;

using RadioAddress = std::array<uint8_t, 3>;

inline constexpr uint8_t kSlotInUseBit = 0x80;    // of word byte 1
inline constexpr uint8_t kSlotOptionBit = 0x10;   // of word byte 1: check box H of the device list
inline constexpr uint8_t kSlotChannelBits = 0x0F; // of word byte 1: the channel - 1

struct DeviceSlot {
    int index = 0; // from 0; the screens number slots from 1
    uint32_t word = 0;
    RadioAddress address{};

    [[nodiscard]] uint8_t Byte(int k) const { return static_cast<uint8_t>(word >> (8 * k)); }
    [[nodiscard]] uint8_t NameNumber() const { return Byte(0); }
    [[nodiscard]] uint8_t RecordIndex() const { return Byte(2); }
    // The channel 1..16: the bits below the option bit, so that a device with option H set keeps
    // its channel.
    [[nodiscard]] int Channel() const { return (Byte(1) & kSlotChannelBits) + 1; }
    // Type code, the two further address bytes and the channel, most significant first.
    [[nodiscard]] uint32_t Code() const;
};

// The slot when its word can be read, is in use and its device record can be read.
[[nodiscard]] std::optional<DeviceSlot> ReadDeviceSlot(const CSpeicherManager& memory, int index);
// Every such slot of the current image, in slot order.
[[nodiscard]] std::vector<DeviceSlot> DeviceSlotsInUse(const CSpeicherManager& memory);
// The slot's name: the name of its name number, followed by the slot number (from 1) as two
// digits when the name number is 0.
[[nodiscard]] std::string DeviceSlotName(const CSpeicherManager& memory, const DeviceSlot& slot);

} // namespace quillon
