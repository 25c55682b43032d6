/*
 * Lists the codes of used devices whose address begins with 0x69, in DevicesInUse order.
 */
#include "SensorCandidates.h"

#include "DeviceSlots.h"

namespace quillon {

std::vector<std::string> SensorCodes(const CSpeicherManager& manager)
{
    std::vector<std::string> codes;
    for (const DeviceSlot& slot : DevicesInUse(manager))
        if (slot.address[0] == kSensorAddressPrefix)
            codes.push_back(AddressText(slot.address));
    return codes;
}

} // namespace quillon
