#pragma once

#include "CSpeicherManager.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the image-file commands share: telling central unit files from sensor files, loading one
// into a manager that holds the shipped data, and showing the items of an image.
namespace quillon::cli {

enum class ImageKind { Central, Sensor, Unknown };

// By extension: ".hex" central unit, ".uwshex" sensor, letter case ignored.
[[nodiscard]] ImageKind KindOfImageFile(std::string_view nativePath);

// Loads the data folder beside the program (the template of every port), then the file: a
// central unit file ported to revision 14, a sensor file as it is. Prints why it failed.
[[nodiscard]] int LoadImageFile(CSpeicherManager& manager, std::string_view nativePath, ImageKind kind);

// A device's radio address is in use unless it is 00 00 00 or FF FF FF.
[[nodiscard]] bool IsDeviceInUse(const CSpeicher& image, int device);
[[nodiscard]] int CountDevicesInUse(const CSpeicher& image);

// Upper-case hex digit pairs separated by blanks: "01 A2 FF".
[[nodiscard]] std::string SpacedHex(std::string_view hex);

// A time word: minutes since midnight in the low 12 bits as "HH:MM" (or "--:--" beyond a day),
// the marker of the high 4 bits after a slash: "07:30/F".
[[nodiscard]] std::string TimeWordText(uint16_t word);

// Image text (Windows-1252) for the terminal.
[[nodiscard]] std::string TerminalText(std::string_view bytes);

} // namespace quillon::cli
