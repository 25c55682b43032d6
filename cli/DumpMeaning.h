#pragma once

#include <cstdio>

// The part of the dump that reads the configuration as the screens show it: the device slots with
// their names, types and time programs, and the groups with their members and times.
namespace quillon {
class CSpeicherManager;
class DeviceCatalogue;
class ScreenDescription;
} // namespace quillon

namespace quillon::cli {

// Every device slot in use: number, name, the type name of its device and channel in the common
// texts, address, channel, option H, and its two time blocks as the device list shows them.
void PrintDeviceSlots(std::FILE* out, const CSpeicherManager& manager, const DeviceCatalogue& catalogue,
                      const ScreenDescription& commonTexts);
// The nine groups: label, members, the two options and both time sets as the group screens show them.
void PrintGroupsByMeaning(std::FILE* out, const CSpeicherManager& manager);

} // namespace quillon::cli
