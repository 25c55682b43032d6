/*
 * Builds a device's display label from the current image's name table. It uses the device's own
 * name when its word names one in range, and otherwise name 0 followed by the device number.
 */
#include "CentralNames.h"

#include "CSpeicherManager.h"
#include "DeviceSlots.h"

#include <cstdio>

namespace quillon {

namespace {

constexpr int kDeviceBaseName = 0;

bool NameInRange(const CSpeicherManager& memory, int number)
{
    return number < memory.GetNameCount(ImageCopy::Current);
}

} // namespace

std::string DefaultDeviceLabel(const CSpeicherManager& memory, int index)
{
    char number[16];
    // %2.2d pads to at least two digits: index 6 gives "07" and index 99 gives "100". No blank is
    // put between name and number.
    std::snprintf(number, sizeof number, "%2.2d", index + 1);
    return memory.GetName(kDeviceBaseName, ImageCopy::Current) + number;
}

std::string DeviceLabel(const CSpeicherManager& memory, uint32_t word, int index)
{
    const int name = DeviceWord(word).NameNumber();
    // A name number at or beyond the name count falls back to the default label, as name 0 does.
    if (name != kDeviceBaseName && NameInRange(memory, name))
        return memory.GetName(name, ImageCopy::Current);
    return DefaultDeviceLabel(memory, index);
}

} // namespace quillon
