/*
 * Reads device slots from the current image. LoadDeviceSlot pairs a slot's device word with the
 * radio address of the device record that the word points to. DevicesInUse collects every in-use
 * slot that can be read. The naming helpers turn a slot or an address into display text.
 */
#include "DeviceSlots.h"

#include "CSpeicherManager.h"
#include "Status.h"
#include "TextHelpers.h"

#include <cstdio>

namespace quillon {

int LoadDeviceSlot(const CSpeicherManager& manager, int index, DeviceSlot& slot)
{
    uint32_t value = 0;
    if (Failed(manager.GetDeviceWord(index, &value)))
        return kFailed;
    const DeviceWord word(value);
    RadioAddress address{};
    // A free slot returns kFailed just as a read error does. The address is read only for a slot
    // in use.
    if (!word.InUse() || Failed(manager.GetDeviceAddress(word.RecordIndex(), address.data())))
        return kFailed;
    // The out parameter is written only on success, so on failure it keeps its old contents.
    slot = DeviceSlot{index, word, address};
    return kOk;
}

std::vector<DeviceSlot> DevicesInUse(const CSpeicherManager& manager)
{
    std::vector<DeviceSlot> slots;
    const int count = manager.GetDeviceWordCount();
    for (int i = 0; i < count; ++i) {
        DeviceSlot slot;
        // Free and unreadable slots are skipped alike. The kept slots keep their word index, so
        // the numbering can have gaps.
        if (!Failed(LoadDeviceSlot(manager, i, slot)))
            slots.push_back(slot);
    }
    return slots;
}

std::string DeviceName(const CSpeicherManager& manager, const DeviceSlot& slot)
{
    std::string name = manager.GetName(slot.word.NameNumber(), ImageCopy::Current);
    if (slot.word.NameNumber() != 0)
        return name;
    char number[16];
    std::snprintf(number, sizeof number, "%2.2d", slot.index + 1);
    // Name "GERAET" with index 6 gives "GERAET 07", and "GERAET " gives the same with no second
    // blank. An empty name gives just "07".
    if (!name.empty() && name.back() != ' ')
        name += ' ';
    return name + number;
}

std::string AddressText(const RadioAddress& address)
{
    return FormatRadioCode(address[0], address[1], address[2]);
}

} // namespace quillon
