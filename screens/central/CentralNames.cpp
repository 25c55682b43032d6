/*
 * Builds the display names of groups and devices, and reads and writes single bytes of group
 * records. A group or device with a usable name number of its own is named by that text from the
 * current name table. Otherwise a base name is combined with its 1-based number.
 */
#include "CentralNames.h"

#include "CSpeicherManager.h"

#include <cstdio>

namespace quillon {

namespace {

// Record bytes 0..7 map to the 8-byte field, 8 and 9 to the low and high byte of the 16-bit word,
// and 10 to the flags.
constexpr int kFieldBytes = 8;
constexpr int kWordLow = 8;
constexpr int kWordHigh = 9;
constexpr int kFlagByte = 10;
constexpr int kDeviceBaseName = 0;
constexpr int kGroupBaseName = 1;
constexpr int kFirstOwnGroupName = 2;

bool NameInRange(const CSpeicherManager& memory, int number)
{
    // Only the upper bound is checked here; each caller first rules out its own default numbers
    // below it.
    return number < memory.GetNameCount(false);
}

} // namespace

uint8_t GroupByte(const GroupRecord& record, int i)
{
    if (i >= 0 && i < kFieldBytes)
        return record.field[static_cast<std::size_t>(i)];
    if (i == kWordLow)
        return static_cast<uint8_t>(record.word & 0xFF);
    if (i == kWordHigh)
        return static_cast<uint8_t>(record.word >> 8);
    // Any index beyond 10 reads as 0, and SetGroupByte ignores it.
    return i == kFlagByte ? record.flags : 0;
}

void SetGroupByte(GroupRecord& record, int i, uint8_t value)
{
    if (i >= 0 && i < kFieldBytes)
        record.field[static_cast<std::size_t>(i)] = value;
    else if (i == kWordLow)
        record.word = static_cast<uint16_t>((record.word & 0xFF00) | value);
    else if (i == kWordHigh)
        record.word = static_cast<uint16_t>((record.word & 0x00FF) | (value << 8));
    else if (i == kFlagByte)
        record.flags = value;
}

std::string DefaultGroupLabel(const CSpeicherManager& memory, int g, const char* separator)
{
    // For example, g 2 with separator " " gives name 1, a space, then "3".
    return memory.GetName(kGroupBaseName, false) + separator + std::to_string(g + 1);
}

std::string GroupLabel(const CSpeicherManager& memory, const GroupRecord& record, int g, const char* separator)
{
    const int name = GroupByte(record, 0);
    if (name >= kFirstOwnGroupName && NameInRange(memory, name))
        return memory.GetName(name, false);
    return DefaultGroupLabel(memory, g, separator);
}

std::string DefaultDeviceLabel(const CSpeicherManager& memory, int index)
{
    char number[16];
    // The number has at least two digits: index 4 gives "05", and index 99 gives "100".
    std::snprintf(number, sizeof number, "%2.2d", index + 1);
    return memory.GetName(kDeviceBaseName, false) + number;
}

std::string DeviceLabel(const CSpeicherManager& memory, uint32_t word, int index)
{
    const int name = DeviceNameNumber(word);
    // Name 0 is the device base name itself, so a device holding 0 gets the default label.
    if (name != kDeviceBaseName && NameInRange(memory, name))
        return memory.GetName(name, false);
    return DefaultDeviceLabel(memory, index);
}

} // namespace quillon
