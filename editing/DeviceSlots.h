#pragma once

#include "DeviceWeek.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The device slots of the central unit. Each slot has a device word of four bytes, low byte first:
// byte 0 the name number; byte 1 bit 7 (slot in use), bit 4 (the device's own option) and the
// channel; byte 2 the index of the device record that holds the radio address; byte 3 the actions
// of time block B (high nibble) and time block A (low nibble).
namespace quillon {

class CSpeicherManager;

using RadioAddress = std::array<uint8_t, 3>;

class DeviceWord {
public:
    static constexpr uint32_t kInUse = 0x8000;  // byte 1, bit 7
    static constexpr uint32_t kOption = 0x1000; // byte 1, bit 4

    constexpr DeviceWord() = default;
    constexpr explicit DeviceWord(uint32_t value) : value_(value) {}

    [[nodiscard]] constexpr uint32_t value() const { return value_; }
    [[nodiscard]] constexpr uint8_t NameNumber() const { return Byte(0); }
    [[nodiscard]] constexpr bool InUse() const { return (value_ & kInUse) != 0; }
    [[nodiscard]] constexpr bool HasOption() const { return (value_ & kOption) != 0; }
    [[nodiscard]] constexpr uint8_t RecordIndex() const { return Byte(2); }
    // The channel 1..16: the bits below the option bit, so that a device with the option set
    // keeps its channel.
    [[nodiscard]] constexpr int Channel() const { return (Byte(1) & 0x0F) + 1; }
    [[nodiscard]] constexpr uint8_t Action(TimeBlockKind kind) const
    {
        return kind == TimeBlockKind::B ? static_cast<uint8_t>(Byte(3) >> 4) : static_cast<uint8_t>(Byte(3) & 0x0F);
    }

    constexpr void SetOption(bool on) { value_ = on ? (value_ | kOption) : (value_ & ~kOption); }
    constexpr void SetNameNumber(uint8_t number) { value_ = (value_ & ~0xFFu) | number; }
    // Only the block's nibble changes; an action above 15 keeps its low four bits.
    constexpr void SetAction(TimeBlockKind kind, uint8_t action)
    {
        const uint32_t byte3 = Byte(3);
        const uint32_t changed = kind == TimeBlockKind::B ? (byte3 & 0x0F) | ((action & 0x0Fu) << 4)
                                                          : (byte3 & 0xF0) | (action & 0x0Fu);
        value_ = (value_ & 0x00FFFFFFu) | (changed << 24);
    }
    // The slot is free again; the rest of the word and the time blocks stay as they are.
    constexpr void Remove() { value_ &= ~kInUse; }

    friend constexpr bool operator==(DeviceWord, DeviceWord) = default;

private:
    [[nodiscard]] constexpr uint8_t Byte(int n) const { return static_cast<uint8_t>(value_ >> (8 * n)); }

    uint32_t value_ = 0;
};

// The 32-bit code that names a device: its address bytes, then the channel (0 for none), most
// significant first.
[[nodiscard]] constexpr uint32_t DeviceCode(const RadioAddress& address, uint8_t channel = 0)
{
    return (uint32_t{address[0]} << 24) | (uint32_t{address[1]} << 16) | (uint32_t{address[2]} << 8) | channel;
}

struct DeviceSlot {
    int index = 0; // the number of its device word, from 0
    DeviceWord word;
    RadioAddress address{};

    // The code of the device on the slot's channel.
    [[nodiscard]] constexpr uint32_t Code() const { return DeviceCode(address, static_cast<uint8_t>(word.Channel())); }
};

// The slot's word when it can be read and is in use, with the address of its device record.
[[nodiscard]] int LoadDeviceSlot(const CSpeicherManager& manager, int index, DeviceSlot& slot);
// The slots in use whose device record can be read, in slot order.
[[nodiscard]] std::vector<DeviceSlot> DevicesInUse(const CSpeicherManager& manager);

// The name of the slot's device as lists show it: its name text, and for the general name 0 also
// the slot number from 1 ("GERAET 07"), after a blank unless the name ends with one.
[[nodiscard]] std::string DeviceName(const CSpeicherManager& manager, const DeviceSlot& slot);

// Upper-case hexadecimal pairs separated by blanks: "41 1A 01".
[[nodiscard]] std::string AddressText(const RadioAddress& address);

} // namespace quillon
