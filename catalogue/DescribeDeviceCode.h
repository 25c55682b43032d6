#pragma once

#include "DeviceDescription.h"

#include <cstdint>

// How the program names a radio code wherever it shows one: from the central's own device list,
// from the names the user saved for sensor groups and receivers, or by the device type.
namespace quillon {

class CSpeicherManager;
class DeviceCatalogue;
class ScreenDescription;
class SensorNameList;

// What a description is made from; any of them may be missing (null): it then names nothing.
struct DescriptionSources {
    const DeviceCatalogue* catalogue = nullptr;
    const CSpeicherManager* memory = nullptr; // its current image
    const SensorNameList* savedNames = nullptr;
    const ScreenDescription* commonTexts = nullptr; // of the active language
};

// `code`: type code, two further address bytes and the channel (1..8, 0 for any), most
// significant first. NameSource::SavedNameOnly looks at the saved name alone.
[[nodiscard]] DeviceDescription DescribeDeviceCode(const DescriptionSources& sources, uint32_t code,
                                                   NameSource source);

} // namespace quillon
