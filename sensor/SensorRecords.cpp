/*
 * Gives the sensor records their byte-level logic and builds their views over the areas the memory
 * manager hands out. Each ...Of function asks the manager for a pointer to its area and wraps
 * exactly the record's kSize bytes of it. A failed status or a null pointer yields an empty view,
 * whose reads give 0 and whose writes return false. The twilight factors share bytes two groups at
 * a time, so their getter and setter both go through FactorByte and FactorShift.
 */
#include "SensorRecords.h"

#include "CSpeicherEEUWS01.h"
#include "CSpeicherManager.h"
#include "Status.h"
#include "TextHelpers.h"

namespace quillon {
namespace {

using Layout = CSpeicherEEUWS01;

// The views wrap exactly kSize bytes of the area the manager returns, so each record size must
// equal the layout's size for that area; otherwise a view would reach into the next record or miss
// its tail.
static_assert(SensorThresholdHeader::kSize == Layout::kThresholdHeaderSize);
static_assert(SensorGeneralSettings::kSize == Layout::kGeneralSize);
static_assert(SensorThresholdBlock::kSize == Layout::kThresholdBlockSize);
static_assert(SensorCodeEntry::kSize == Layout::kCodeEntrySize);

bool ValidGroup(int group)
{
    return group >= 0 && group < Layout::kGroupCount;
}

// Groups 0 and 1 share the first factor byte, 2 and 3 the next, and 4 uses the third; for example,
// evening and group 3 give byte 5 + 1 = 6.
std::size_t FactorByte(TwilightTime time, int group)
{
    return (time == TwilightTime::Morning ? SensorGeneralSettings::kMorningFactors
                                          : SensorGeneralSettings::kEveningFactors) +
           static_cast<std::size_t>(group >> 1);
}

// Odd groups use the high nibble: group 3 shifts by 4 and group 2 by 0.
int FactorShift(int group)
{
    return (group & 1) != 0 ? 4 : 0;
}

// The area the manager hands out, as the bytes of a record of that size.
template <class View>
View ViewOf(int status, uint8_t* bytes)
{
    if (Failed(status) || bytes == nullptr)
        return View();
    return View(std::span<uint8_t>(bytes, View::kSize));
}

} // namespace

int SensorGeneralSettings::TwilightFactor(TwilightTime time, int group) const
{
    if (!ValidGroup(group))
        return 0;
    return (Byte(FactorByte(time, group)) >> FactorShift(group)) & kFactorMaximum;
}

bool SensorGeneralSettings::SetTwilightFactor(TwilightTime time, int group, int factor)
{
    if (!ValidGroup(group) || factor < 0 || factor > kFactorMaximum)
        return false;
    const std::size_t at = FactorByte(time, group);
    const int shift = FactorShift(group);
    // Only the group's nibble is replaced. For byte 0x25, group 3 and factor 9, the result is
    // (0x25 & 0x0F) | 0x90 = 0x95, and group 2's factor 5 is kept.
    return SetByte(at, static_cast<uint8_t>((Byte(at) & ~(kFactorMaximum << shift)) | (factor << shift)));
}

bool SensorThresholdBlock::SetTwilightOn(TwilightTime time, bool on)
{
    const uint8_t bit = TwilightBit(time);
    // Only this time's bit changes: byte 0x11 with the evening switched off becomes 0x01, and the
    // morning bit stays.
    return SetByte(kTwilight, static_cast<uint8_t>(on ? (Byte(kTwilight) | bit) : (Byte(kTwilight) & ~bit)));
}

bool SensorThresholdBlock::SetWindTenths(int tenths)
{
    // The range check makes the value fit the two bytes, low byte first: 300 tenths (0x12C) stores
    // 0x2C and then 0x01.
    if (tenths < 0 || tenths > 0xFFFF || !Exists())
        return false;
    return SetByte(kWindTenths, static_cast<uint8_t>(tenths & 0xFF)) &&
           SetByte(kWindTenths + 1, static_cast<uint8_t>(tenths >> 8));
}

// The group and row are checked here because TwilightRowOffset receives them unchecked; after the
// check, the evening's pair lies two bytes after the morning's.
TimeOfDay SensorTwilightTimes::Time(int group, int row, TwilightTime time) const
{
    if (!ValidGroup(group) || row < 0 || row >= kDayRows)
        return {};
    // The minute first, the hour after it; the evening's pair follows the morning's.
    const std::size_t at = TwilightRowOffset(group, row) + (time == TwilightTime::Evening ? 2 : 0);
    return {Byte(at + 1), Byte(at)};
}

std::string SensorCodeEntry::AddressText() const
{
    return FormatRadioCode(Byte(0), Byte(1), Byte(2));
}

SensorThresholdHeader ThresholdHeaderOf(CSpeicherManager& manager)
{
    uint8_t* bytes = nullptr;
    const int status = manager.GetSensorThresholdHeader(&bytes);
    return ViewOf<SensorThresholdHeader>(status, bytes);
}

SensorGeneralSettings GeneralSettingsOf(CSpeicherManager& manager)
{
    uint8_t* bytes = nullptr;
    const int status = manager.GetSensorGeneral(&bytes);
    return ViewOf<SensorGeneralSettings>(status, bytes);
}

SensorTwilightTimes TwilightTimesOf(CSpeicherManager& manager)
{
    uint8_t* bytes = nullptr;
    const int status = manager.GetSensorTwilightTimes(&bytes);
    return ViewOf<SensorTwilightTimes>(status, bytes);
}

SensorThresholdBlock ThresholdBlockOf(CSpeicherManager& manager, int group)
{
    uint8_t* bytes = nullptr;
    const int status = manager.GetSensorThreshold(&bytes, group);
    return ViewOf<SensorThresholdBlock>(status, bytes);
}

SensorCodeEntry CodeEntryOf(CSpeicherManager& manager, int entry)
{
    uint8_t* bytes = nullptr;
    const int status = manager.GetSensorCode(entry, &bytes);
    return ViewOf<SensorCodeEntry>(status, bytes);
}

} // namespace quillon
