#pragma once

#include <cstdint>
#include <string>

// How the name pages label a device: its own name, or the general device name with its number.
// Texts are Windows-1252. (Group labels and the bytes of group records and device words are
// editing/GroupEntry and editing/DeviceSlots.)
namespace quillon {

class CSpeicherManager;

// A device's name: its own name (a name number other than 0), otherwise name 0 and the device's
// number (word index + 1) in two digits.
[[nodiscard]] std::string DeviceLabel(const CSpeicherManager& memory, uint32_t word, int index);
[[nodiscard]] std::string DefaultDeviceLabel(const CSpeicherManager& memory, int index);

} // namespace quillon
