#include "DeviceSlots.h"

#include "CSpeicherManager.h"
#include "Status.h"

#include <cstdio>

namespace quillon {

std::string AddressText(const std::array<uint8_t, 3>& address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02X %02X %02X", address[0], address[1], address[2]);
    return text;
}

std::string DeviceName(const CSpeicherManager& manager, uint32_t word, int number)
{
    const uint8_t name = NameNumberOf(word);
    std::string text = manager.GetName(name, false);
    if (name == 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%2.2d", number);
        text += digits;
    }
    return text;
}

std::vector<DeviceSlot> ListDevices(const CSpeicherManager& manager)
{
    std::vector<DeviceSlot> devices;
    for (int i = 0; i < manager.GetDeviceWordCount(); ++i) {
        DeviceSlot slot;
        slot.index = i;
        if (Failed(manager.GetDeviceWord(i, &slot.word)) || !InUse(slot.word))
            continue;
        if (Failed(manager.GetDeviceAddress(RecordIndexOf(slot.word), slot.address.data())))
            continue;
        slot.name = DeviceName(manager, slot.word, slot.Number());
        devices.push_back(std::move(slot));
    }
    return devices;
}

} // namespace quillon
