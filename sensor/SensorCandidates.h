#pragma once

#include <string>
#include <vector>

// The environment sensors the current image knows: devices in use whose radio address starts
// with 0x69.
namespace quillon {

class CSpeicherManager;

inline constexpr unsigned char kSensorAddressPrefix = 0x69;

// Their codes in device-word order, as three upper-case hexadecimal pairs ("69 0A 1B").
[[nodiscard]] std::vector<std::string> SensorCodes(const CSpeicherManager& manager);

} // namespace quillon
