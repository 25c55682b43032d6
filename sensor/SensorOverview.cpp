#include "SensorOverview.h"

#include "CSpeicherManager.h"
#include "ScreenDescription.h"
#include "Status.h"
#include "TextHelpers.h"
#include "ThresholdGroups.h"
#include "TwilightWeek.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quillon {
namespace {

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
    char text[32];
    std::snprintf(text, sizeof text, "%1.1f", value);
    return text;
}

class RowWriter {
public:
    RowWriter(std::vector<OverviewRow>& rows, const ScreenDescription& texts) : rows_(rows), texts_(texts) {}

    [[nodiscard]] std::string Text(int role) const { return texts_.GetText(kRowTexts, role); }
    [[nodiscard]] std::string Filled(int role, const std::string& d, const std::string& e = {}) const
    {
        std::string text = Text(role);
        ReplaceAll(text, "%d", d);
        ReplaceAll(text, "%e", e);
        return text;
    }
    void NewRow() { rows_.emplace_back(); }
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

std::string AzimuthText(const RowWriter& out, const uint8_t* block)
{
    if (block[9] == 0)
        return out.Text(kNoAzimuth);
    const double centre = block[8] * 22.5;
    const double half = block[9] * 22.5;
    // Directions are shown within 0..360; bytes beyond what the threshold page stores would
    // otherwise give angles past a full turn.
    const auto turn = [](double angle) {
        angle = std::fmod(angle, 360.0);
        return angle < 0 ? angle + 360.0 : angle;
    };
    const double from = turn(centre - half);
    const double to = turn(centre + half);
    return out.Filled(kAzimuthRange, OneDecimal(from), OneDecimal(to));
}

std::string ElevationText(const RowWriter& out, const uint8_t* block)
{
    if (block[11] == 0)
        return out.Text(kNoElevation);
    const double centre = block[10] * 22.5;
    const double half = block[11] * 8.0;
    return out.Filled(kElevationRange, OneDecimal(std::max(centre - half, -90.0)),
                      OneDecimal(std::min(centre + half, 90.0)));
}

std::string DayName(const RowWriter& out, int bit)
{
    return out.Text(bit == 0 ? kDayOfRow6 : kDayBeforeFirst + bit);
}

// Rows of one twilight condition: the day string, the brightness, then the time of each set day.
void Twilight(RowWriter& out, CSpeicherManager& manager, const uint8_t* block, int group, TwilightTime time)
{
    const bool evening = time == TwilightTime::Evening;
    out.NewRow();
    if (!out.Condition(evening ? kEvening : kMorning, (block[2] & (evening ? 0x10 : 0x01)) != 0))
        return;
    const uint8_t mask = block[evening ? 17 : 16];
    std::string days;
    for (int bit = 1; bit <= 6; ++bit)
        days += ((mask >> bit) & 1 ? DayName(out, bit) : out.Text(kNoDay)) + " ";
    days += (mask & 1) ? DayName(out, 0) : out.Text(kNoDay);
    out.Set(4, days);
    out.Value(Number(block[evening ? 15 : 14] + 1) + " Lux");

    uint8_t* table = nullptr;
    const bool haveTable = Succeeded(manager.GetSensorArea400(&table)) && table != nullptr;
    const auto timeOf = [&](int row) {
        if (!haveTable)
            return std::string();
        const uint8_t* at = table + TwilightRowOffset(group, row) + (evening ? 2 : 0);
        char text[16];
        std::snprintf(text, sizeof text, "%d:%02d", at[1], at[0]);
        return std::string(text);
    };
    for (int bit = 1; bit <= 6; ++bit)
        if ((mask >> bit) & 1)
            out.Value(DayName(out, bit) + ": " + timeOf(bit - 1));
    if (mask & 1)
        out.Value(DayName(out, 0) + ": " + timeOf(6));
}

void GroupSettings(RowWriter& out, CSpeicherManager& manager, const uint8_t* block, int group)
{
    if (out.Condition(kBrightness, block[1] != 0)) {
        out.Set(4, out.Filled(kBrightnessValue, Number(block[7] + 1)));
        out.Value(out.Filled(kFirstDelay, Number(block[12] + 1)));
        out.Value(out.Filled(kSecondDelay, Number(block[13] + 1)));
    }
    out.NewRow();
    if (out.Condition(kSunPosition, block[0] != 0)) {
        out.Set(4, AzimuthText(out, block));
        out.Value(ElevationText(out, block));
    }
    out.NewRow();
    if (out.Condition(kTemperature, block[6] != 0))
        out.Set(4, out.Filled(kTemperatureValue, Number(block[20] - 5)));
    Twilight(out, manager, block, group, TwilightTime::Morning);
    Twilight(out, manager, block, group, TwilightTime::Evening);
    out.NewRow();
    if (out.Condition(kWind, block[3] != 0))
        out.Set(4, out.Filled(kWindValue, Number((block[18] | (block[19] << 8)) / 10)));
    out.NewRow();
    if (out.Condition(kRain, block[4] != 0))
        out.Set(4, out.Text(kRainValue));
    out.NewRow();
}

} // namespace

bool IsReceiverAddress(const uint8_t* code)
{
    const bool erased = code[0] == 0xFF && code[1] == 0xFF && code[2] == 0xFF;
    return (code[0] | code[1] | code[2]) != 0 && !erased;
}

uint32_t ThresholdGroupKey(std::string_view sensorCodeText, int group)
{
    return ParseHex32(std::string(sensorCodeText) + " 0" + static_cast<char>('A' + group));
}

std::string SavedGroupName(const DescribeCode& describe, std::string_view sensorCodeText, int group)
{
    const DeviceDescription named = describe(ThresholdGroupKey(sensorCodeText, group), NameSource::SavedNameOnly);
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
        uint8_t* block = nullptr;
        if (Failed(manager.GetSensorThreshold(&block, group)) || block == nullptr)
            continue;
        out.Set(1, name);
        GroupSettings(out, manager, block, group);
    }
    return rows;
}

std::vector<OverviewRow> GroupRows(const std::vector<OverviewRow>& rows, std::size_t first)
{
    std::vector<OverviewRow> group;
    for (std::size_t row = first; row < rows.size() && (row == first || !rows[row].StartsGroup()); ++row)
        group.push_back(rows[row]);
    return group;
}

std::vector<OverviewReceiver> OverviewReceivers(CSpeicherManager& manager, const DescribeCode& describe)
{
    std::vector<OverviewReceiver> receivers;
    for (int entry = 0; entry < manager.GetSensorCodeCount(); ++entry) {
        uint8_t* code = nullptr;
        if (Failed(manager.GetSensorCode(entry, &code)) || code == nullptr || !IsReceiverAddress(code))
            continue;
        OverviewReceiver receiver;
        receiver.entry = entry;
        receiver.group = FindThresholdGroup(manager, entry);
        char address[16];
        std::snprintf(address, sizeof address, "%02X %02X %02X", code[0], code[1], code[2]);
        receiver.address = address;
        receiver.description =
            describe((static_cast<uint32_t>(code[0]) << 24) | (code[1] << 16) | (code[2] << 8), NameSource::AnySource);
        receivers.push_back(std::move(receiver));
    }
    return receivers;
}

} // namespace quillon
