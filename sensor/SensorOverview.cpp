/*
 * Builds the overview in words. BuildOverviewRows goes through the threshold groups, skips those
 * without a saved name, and writes each remaining group's block through a RowWriter that appends
 * rows and fills their cells with texts of object 2. GroupSettings writes brightness, sun
 * position, temperature, morning and evening twilight, wind and rain in that order; each condition
 * starts its own row and adds value rows only while it is active. GroupRows cuts one group back
 * out of the rows, and OverviewReceivers reads the code list for the printout.
 */
#include "SensorOverview.h"

#include "CSpeicherManager.h"
#include "ScreenDescription.h"
#include "SensorRecords.h"
#include "Status.h"
#include "TextHelpers.h"
#include "ThresholdGroups.h"
#include "TwilightWeek.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quillon {
namespace {

// Object of the overview's description that words the rows.
constexpr int kRowTexts = 2;

// Texts of object 2 by role.
enum RowText : int {
    kBrightness = 0,
    kSunPosition = 1,
    kTemperature = 2,
    kMorning = 3,
    kEvening = 4,
    kWind = 5,
    kRain = 6,
    kActive = 7,
    kInactive = 8,
    kBrightnessValue = 9,
    kFirstDelay = 10,
    kSecondDelay = 11,
    kNoAzimuth = 12,
    kAzimuthRange = 13,
    kNoElevation = 14,
    kElevationRange = 15,
    kTemperatureValue = 16,
    // Deliberately equal to kTemperatureValue: day bit b maps to text 16 + b, so bit 1 gives text
    // 17 and bit 6 text 22.
    kDayBeforeFirst = 16, // day names of rows 0..5 are texts 17..22 (day-mask bits 1..6)
    kDayOfRow6 = 23,
    kNoDay = 24,
    kWindValue = 25,
    kRainValue = 26,
};

std::string Number(int value)
{
    return std::to_string(value);
}

std::string OneDecimal(double value)
{
    return FormatReal("%1.1f", value);
}

class RowWriter {
public:
    RowWriter(std::vector<OverviewRow>& rows, const ScreenDescription& texts) : rows_(rows), texts_(texts) {}

    [[nodiscard]] std::string Text(int role) const { return texts_.GetText(kRowTexts, role); }
    [[nodiscard]] std::string Filled(int role, const std::string& d, const std::string& e = {}) const
    {
        return FillPlaceholders(Text(role), {{"%d", d}, {"%e", e}});
    }
    void NewRow() { rows_.emplace_back(); }
    // Writes into the last row, so a NewRow must come first.
    void Set(int column, std::string text) { rows_.back().cells[static_cast<std::size_t>(column)] = std::move(text); }
    // A new row holding only a value.
    void Value(std::string text)
    {
        NewRow();
        Set(4, std::move(text));
    }
    // Column 2 names the setting, column 3 says whether it is on; true when it is.
    bool Condition(int role, bool active)
    {
        Set(2, Text(role));
        Set(3, Text(active ? kActive : kInactive));
        return active;
    }

private:
    std::vector<OverviewRow>& rows_;
    const ScreenDescription& texts_;
};

std::string AzimuthText(const RowWriter& out, const SensorThresholdBlock& block)
{
    // Width 0 means no range. Both values are in steps of 22.5 degrees: Direction 4 with width 2
    // gives 90 ± 45, shown as 45.0 to 135.0.
    const int width = block.Get(ThresholdSetting::DirectionWidth);
    if (width == 0)
        return out.Text(kNoAzimuth);
    const double centre = block.Get(ThresholdSetting::Direction) * 22.5;
    const double half = width * 22.5;
    // Directions are shown within 0..360; bytes beyond what the threshold page stores would
    // otherwise give angles past a full turn.
    const auto turn = [](double angle) {
        // fmod keeps the sign, so a negative angle is shifted up a full turn: Direction 0 with
        // width 2 gives 315.0 to 45.0.
        angle = std::fmod(angle, 360.0);
        return angle < 0 ? angle + 360.0 : angle;
    };
    const double from = turn(centre - half);
    const double to = turn(centre + half);
    return out.Filled(kAzimuthRange, OneDecimal(from), OneDecimal(to));
}

std::string ElevationText(const RowWriter& out, const SensorThresholdBlock& block)
{
    // The centre is in 22.5-degree steps but the half width in 8-degree steps, and the ends are
    // clamped to -90..90; HeightCentre 2 with width 3 gives 21.0 to 69.0, centre 4 with width 1
    // gives 82.0 to 90.0.
    const int width = block.Get(ThresholdSetting::HeightWidth);
    if (width == 0)
        return out.Text(kNoElevation);
    const double centre = block.Get(ThresholdSetting::HeightCentre) * 22.5;
    const double half = width * 8.0;
    return out.Filled(kElevationRange, OneDecimal(std::max(centre - half, -90.0)),
                      OneDecimal(std::min(centre + half, 90.0)));
}

std::string DayName(const RowWriter& out, int bit)
{
    // Bit 0 names the day of row 6; bits 1..6 name the days of rows 0..5.
    return out.Text(bit == 0 ? kDayOfRow6 : kDayBeforeFirst + bit);
}

// Rows of one twilight condition: the day string, the brightness, then the time of each set day.
void Twilight(RowWriter& out, CSpeicherManager& manager, const SensorThresholdBlock& block, int group,
              TwilightTime time)
{
    const bool evening = time == TwilightTime::Evening;
    out.NewRow();
    // An inactive condition keeps its row with columns 2 and 3 filled but adds no days, brightness
    // or times.
    if (!out.Condition(evening ? kEvening : kMorning, block.TwilightOn(time)))
        return;
    const uint8_t mask = block.Get(SensorThresholdBlock::TwilightDays(time));
    std::string days;
    // Seven entries separated by spaces, bits 1..6 first and bit 0 last, each either the day's
    // name or the no-day text.
    for (int bit = 1; bit <= 6; ++bit)
        days += ((mask >> bit) & 1 ? DayName(out, bit) : out.Text(kNoDay)) + " ";
    days += (mask & 1) ? DayName(out, 0) : out.Text(kNoDay);
    out.Set(4, days);
    // The stored brightness is one less than shown: a stored 9 prints "10 Lux".
    out.Value(Number(block.Get(SensorThresholdBlock::TwilightBrightness(time)) + 1) + " Lux");

    const SensorTwilightTimes table = TwilightTimesOf(manager);
    // Without a twilight table the time stays empty; otherwise hour unpadded, minute two digits,
    // e.g. 7:05.
    const auto timeOf = [&](int row) {
        if (!table.Exists())
            return std::string();
        const TimeOfDay at = table.Time(group, row, time);
        return FormatInt("%d", at.hour) + ":" + FormatInt("%02d", at.minute);
    };
    // Bits 1..6 read table rows 0..5 and bit 0 reads row 6, in the same order as the days string.
    for (int bit = 1; bit <= 6; ++bit)
        if ((mask >> bit) & 1)
            out.Value(DayName(out, bit) + ": " + timeOf(bit - 1));
    if (mask & 1)
        out.Value(DayName(out, 0) + ": " + timeOf(6));
}

void GroupSettings(RowWriter& out, CSpeicherManager& manager, const SensorThresholdBlock& block, int group)
{
    if (out.Condition(kBrightness, block.IsOn(ThresholdSwitch::Brightness))) {
        // Brightness and both delays are stored one less than shown; below, temperature is stored
        // 5 higher (25 shows 20), and wind in tenths is divided with truncation (57 shows 5).
        out.Set(4, out.Filled(kBrightnessValue, Number(block.Get(ThresholdSetting::Brightness) + 1)));
        out.Value(out.Filled(kFirstDelay, Number(block.Get(ThresholdSetting::FirstDelay) + 1)));
        out.Value(out.Filled(kSecondDelay, Number(block.Get(ThresholdSetting::SecondDelay) + 1)));
    }
    out.NewRow();
    if (out.Condition(kSunPosition, block.IsOn(ThresholdSwitch::Sun))) {
        out.Set(4, AzimuthText(out, block));
        out.Value(ElevationText(out, block));
    }
    out.NewRow();
    if (out.Condition(kTemperature, block.IsOn(ThresholdSwitch::Temperature)))
        out.Set(4, out.Filled(kTemperatureValue, Number(block.Get(ThresholdSetting::Temperature) - 5)));
    Twilight(out, manager, block, group, TwilightTime::Morning);
    Twilight(out, manager, block, group, TwilightTime::Evening);
    out.NewRow();
    if (out.Condition(kWind, block.IsOn(ThresholdSwitch::Wind)))
        out.Set(4, out.Filled(kWindValue, Number(block.WindTenths() / 10)));
    out.NewRow();
    if (out.Condition(kRain, block.IsOn(ThresholdSwitch::Rain)))
        out.Set(4, out.Text(kRainValue));
    // The empty row closes the group.
    out.NewRow();
}

} // namespace

uint32_t ThresholdGroupKey(std::string_view sensorCodeText, int group)
{
    // Group 2 of sensor "69 0A 1B" parses the text "69 0A 1B 0C".
    return ParseHex32(std::string(sensorCodeText) + " 0" + static_cast<char>('A' + group));
}

std::string SavedGroupName(const DescribeCode& describe, std::string_view sensorCodeText, int group)
{
    const DeviceDescription named = describe(ThresholdGroupKey(sensorCodeText, group), NameSource::SavedNameOnly);
    // An Unknown description yields an empty name, so the caller skips the group.
    return named.quality == DescriptionQuality::Unknown ? std::string() : named.description;
}

std::vector<OverviewRow> BuildOverviewRows(CSpeicherManager& manager, std::string_view sensorCodeText,
                                           const DescribeCode& describe, const ScreenDescription& texts)
{
    std::vector<OverviewRow> rows;
    if (sensorCodeText.empty())
        return rows;
    RowWriter out(rows, texts);
    for (int group = 0; group < kThresholdGroupCount; ++group) {
        const std::string name = SavedGroupName(describe, sensorCodeText, group);
        if (name.empty())
            continue;
        out.NewRow();
        out.Set(0, Number(group));
        const SensorThresholdBlock block = ThresholdBlockOf(manager, group);
        // A named group without a block keeps a row holding only its number; that row still starts
        // a group.
        if (!block.Exists())
            continue;
        out.Set(1, name);
        GroupSettings(out, manager, block, group);
    }
    return rows;
}

std::vector<OverviewRow> GroupRows(const std::vector<OverviewRow>& rows, std::size_t first)
{
    std::vector<OverviewRow> group;
    // The first row is always taken even though it starts a group; the loop stops at the next
    // group's first row.
    for (std::size_t row = first; row < rows.size() && (row == first || !rows[row].StartsGroup()); ++row)
        group.push_back(rows[row]);
    return group;
}

std::vector<OverviewReceiver> OverviewReceivers(CSpeicherManager& manager, const DescribeCode& describe)
{
    std::vector<OverviewReceiver> receivers;
    for (int entry = 0; entry < manager.GetSensorCodeCount(); ++entry) {
        const SensorCodeEntry code = CodeEntryOf(manager, entry);
        // Entries that name no receiver are skipped, but entry still counts every position of the
        // code list.
        if (!code.NamesReceiver())
            continue;
        OverviewReceiver receiver;
        receiver.entry = entry;
        receiver.group = FindThresholdGroup(manager, entry);
        receiver.address = code.AddressText();
        receiver.description = describe(code.DeviceKey(), NameSource::AnySource);
        receivers.push_back(std::move(receiver));
    }
    return receivers;
}

} // namespace quillon
