/*
 * Lists the radio codes of the sensors in the device table. Each in-use device word whose address
 * entry starts with the sensor prefix gives one code, in table order, written as three spaced hex
 * bytes.
 */
#include "SensorCandidates.h"

#include "CSpeicherManager.h"
#include "Status.h"

#include <cstdio>

namespace quillon {

namespace {

constexpr uint32_t kDeviceInUse = 0x8000; // bit 7 of the device word's byte 1

} // namespace

std::vector<std::string> SensorCodes(const CSpeicherManager& manager)
{
    std::vector<std::string> codes;
    const int count = manager.GetDeviceWordCount();
    for (int i = 0; i < count; ++i) {
        uint32_t word = 0;
        if (Failed(manager.GetDeviceWord(i, &word)) || (word & kDeviceInUse) == 0)
            continue;
        uint8_t address[3] = {};
        // Bits 16 to 23 of the word index the address table. A word or address that cannot be read
        // is skipped.
        if (Failed(manager.GetDeviceAddress(static_cast<int>((word >> 16) & 0xFF), address)) ||
            address[0] != kSensorAddressPrefix)
            continue;
        char text[9];
        std::snprintf(text, sizeof text, "%02X %02X %02X", address[0], address[1], address[2]);
        codes.emplace_back(text);
    }
    return codes;
}

} // namespace quillon
