#include "DeviceSlots.h"

#include "CSpeicherManager.h"
#include "Status.h"

#include <cstdio>

namespace quillon {

uint32_t DeviceSlot::Code() const
{
    return static_cast<uint32_t>(address[0]) << 24 | static_cast<uint32_t>(address[1]) << 16
        | static_cast<uint32_t>(address[2]) << 8 | static_cast<uint32_t>(Channel());
}

std::optional<DeviceSlot> ReadDeviceSlot(const CSpeicherManager& memory, int index)
{
    DeviceSlot slot;
    slot.index = index;
    if (Failed(memory.GetDeviceWord(index, &slot.word)) || (slot.Byte(1) & kSlotInUseBit) == 0
        || Failed(memory.GetDeviceAddress(slot.RecordIndex(), slot.address.data())))
        return std::nullopt;
    return slot;
}

std::vector<DeviceSlot> DeviceSlotsInUse(const CSpeicherManager& memory)
{
    std::vector<DeviceSlot> slots;
    for (int i = 0; i < memory.GetDeviceWordCount(); ++i) {
        if (const std::optional<DeviceSlot> slot = ReadDeviceSlot(memory, i))
            slots.push_back(*slot);
    }
    return slots;
}

std::string DeviceSlotName(const CSpeicherManager& memory, const DeviceSlot& slot)
{
    std::string name = memory.GetName(slot.NameNumber(), false);
    if (slot.NameNumber() == 0) {
        char number[16];
        std::snprintf(number, sizeof number, "%2.2d", slot.index + 1);
        name += number;
    }
    return name;
}

} // namespace quillon
