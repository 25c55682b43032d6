/*
 * Maps one twilight time of a sensor threshold group between the sensor image and a WeekProgram
 * laid out by kTwilightWeek. DecodeTwilight and EncodeTwilight work on spans of the 140-byte time
 * table and the 22-byte threshold block. The Load and Store wrappers fetch those places from the
 * manager and add the group's level, which serves as the mode. Morning and evening of a group
 * share that level, so storing either one changes the mode of both.
 */
#include "TwilightWeek.h"

#include "CSpeicherManager.h"
#include "Status.h"

namespace quillon {
namespace {

constexpr std::size_t kMorningMaskByte = 16;
constexpr std::size_t kEveningMaskByte = 17;

constexpr WeekLayout TwilightLayout()
{
    WeekLayout layout;
    layout.timesPerRow = 1;
    layout.coding = TimeCoding::HourMinuteBytes;
    layout.hasDayMask = true;
    // Row r uses mask bit maskBit[r], so a mask of 0x03 holds rows 6 and 0.
    layout.maskBit = {1, 2, 3, 4, 5, 6, 0};
    layout.firstMode = 1;
    // Times are never copied when the mode changes; modes 1..3 leave every day on instead. The
    // picker edits only rows the mode writes, as on the device blocks: a time picked on a
    // Saturday must not land on Monday to Friday alone.
    layout.modes = {
        ModeRule{kDayMaskRows, Rows(kAllRows), SpreadTo(kAllRows), kKeepAll, true},
        ModeRule{kDayMaskRows, Rows(kWorkdayRows), SpreadTo(kWorkdayRows), kKeepAll, true},
        ModeRule{kDayMaskRows, Rows(kWeekendRows), SpreadTo(kWeekendRows), kKeepAll, true},
        ModeRule{kDayMaskRows, kDayMaskRows, EachRowAlone(), kKeepAll, false},
    };
    // A stored level outside 1..4, such as the 0 of a program for a bad group, behaves as mode 4
    // and checks radio 4.
    layout.otherMode = ModeRule{kDayMaskRows, kDayMaskRows, EachRowAlone(), kKeepAll, false};
    layout.otherModeShownAs = 4;
    return layout;
}

constexpr std::size_t MaskByte(TwilightTime time)
{
    return time == TwilightTime::Morning ? kMorningMaskByte : kEveningMaskByte;
}

// The morning's minute and hour take bytes 0 and 1 of a row's four, and the evening's take bytes 2
// and 3.
constexpr std::size_t TimeOffset(TwilightTime time) { return time == TwilightTime::Morning ? 0 : 2; }

bool ValidGroup(int group) { return group >= 0 && group < kTwilightGroups; }

} // namespace

constinit const WeekLayout kTwilightWeek = TwilightLayout();

std::size_t TwilightRowOffset(int group, int row)
{
    const std::size_t g = 4 * static_cast<std::size_t>(group);
    if (row == 6)
        return g;
    if (row == 5)
        return 120 + g;
    // Rows are laid out across all five groups at 20 bytes per row: row 6 first, then rows 0..4,
    // then row 5 at 120. Group 2, row 5 starts at 128, so its evening minute is byte 130 and its
    // hour is byte 131. The last byte used, 139, is group 4's evening hour of row 5.
    return 20 * static_cast<std::size_t>(row + 1) + g;
}

WeekProgram DecodeTwilight(std::span<const uint8_t, kTwilightTableSize> table,
                           std::span<const uint8_t, kThresholdBlockSize> threshold, int mode, int group,
                           TwilightTime time)
{
    WeekProgram program(kTwilightWeek);
    // A group outside 0..4 gives a program with zero times, mask 0 and mode 0.
    if (!ValidGroup(group))
        return program;
    for (int r = 0; r < kDayRows; ++r) {
        const std::size_t at = TwilightRowOffset(group, r) + TimeOffset(time);
        // The minute byte comes first and the hour byte after it, so the hour ends up in the high
        // byte, as HoursAndMinutes expects for this coding.
        program.SetStoredTime(r, 0, static_cast<uint16_t>((table[at + 1] << 8) | table[at]));
    }
    program.SetStoredDayMask(threshold[MaskByte(time)]);
    program.SetStoredMode(static_cast<uint8_t>(mode));
    return program;
}

void EncodeTwilight(const WeekProgram& program, int group, TwilightTime time,
                    std::span<uint8_t, kTwilightTableSize> table, std::span<uint8_t, kThresholdBlockSize> threshold)
{
    if (!ValidGroup(group))
        return;
    for (int r = 0; r < kDayRows; ++r) {
        const std::size_t at = TwilightRowOffset(group, r) + TimeOffset(time);
        const uint16_t value = program.Time(r);
        table[at] = static_cast<uint8_t>(value & 0xFF);
        table[at + 1] = static_cast<uint8_t>(value >> 8);
    }
    threshold[MaskByte(time)] = program.dayMask();
}

namespace {

struct TwilightPlaces {
    uint8_t* table = nullptr;
    uint8_t* threshold = nullptr;
};

int Places(CSpeicherManager& manager, int group, TwilightPlaces& places)
{
    // Each check runs only if the one before it passed, so a bad group asks the manager nothing. A
    // call that succeeds but leaves a null pointer also fails.
    if (!ValidGroup(group) || Failed(manager.GetSensorTwilightTimes(&places.table)) ||
        Failed(manager.GetSensorThreshold(&places.threshold, group)) || places.table == nullptr ||
        places.threshold == nullptr)
        return kFailed;
    return kOk;
}

} // namespace

int LoadTwilightWeek(CSpeicherManager& manager, int group, TwilightTime time, WeekProgram& program)
{
    TwilightPlaces places;
    if (Failed(Places(manager, group, places)))
        return kFailed;
    program = DecodeTwilight(std::span<const uint8_t, kTwilightTableSize>(places.table, kTwilightTableSize),
                             std::span<const uint8_t, kThresholdBlockSize>(places.threshold, kThresholdBlockSize),
                             manager.GetSensorLevel(group), group, time);
    return kOk;
}

int StoreTwilightWeek(CSpeicherManager& manager, int group, TwilightTime time, const WeekProgram& program)
{
    TwilightPlaces places;
    if (Failed(Places(manager, group, places)))
        return kFailed;
    EncodeTwilight(program, group, time, std::span<uint8_t, kTwilightTableSize>(places.table, kTwilightTableSize),
                   std::span<uint8_t, kThresholdBlockSize>(places.threshold, kThresholdBlockSize));
    // A level byte of 0 reads as mode 1; it is left alone until the user picks a mode.
    const int mode = program.mode();
    // The table and mask are already written by this point, so a level that SetSensorLevel does
    // not return as asked still leaves the new times and mask in the image.
    if (mode != manager.GetSensorLevel(group) && mode >= 1 && mode <= 4 &&
        manager.SetSensorLevel(group, mode) != mode)
        return kFailed;
    return kOk;
}

} // namespace quillon
