/*
 * Converts a device slot's 16-byte time block to a WeekProgram laid out by kDeviceWeek and back:
 * one 16-bit time per day row, a day mask and a mode byte. Decode sets the program's stored values
 * from the raw bytes. Encode writes the program's times, mask and mode to the same byte places.
 * Load and Store wrap the two around the image's block access for block A or B.
 */
#include "DeviceWeek.h"

#include "CSpeicherManager.h"
#include "Status.h"

namespace quillon {
namespace {

// Each row's byte offset in the block: row 0 is at 2, row 5 at 12, and row 6 at 0 because row 6
// comes first.
constexpr std::array<std::size_t, kDayRows> kRowOffset{2, 4, 6, 8, 10, 12, 0};
constexpr std::size_t kMaskByte = 14;
constexpr std::size_t kModeByte = 15;

constexpr WeekLayout DeviceLayout()
{
    WeekLayout layout;
    layout.timesPerRow = 1;
    layout.coding = TimeCoding::Word;
    layout.hasDayMask = true;
    // Row k of the day mask is bit k.
    layout.maskBit = {0, 1, 2, 3, 4, 5, 6};
    // Stored mode numbers count from 1, so the four rules below are modes 1 to 4.
    layout.firstMode = 1;
    // A time goes to every row the mode covers; choosing modes 1..3 first makes the rows equal.
    layout.modes = {
        ModeRule{Rows(kAllRows), Rows(kAllRows), SpreadTo(kAllRows), CopyAllFrom(0), false},
        ModeRule{Rows(kWorkdayRows), Rows(kWorkdayRows), SpreadTo(kWorkdayRows), CopyAllFrom(0), false},
        ModeRule{Rows(kWeekendRows), Rows(kWeekendRows), SpreadTo(kWeekendRows), CopyAllFrom(5), false},
        ModeRule{kDayMaskRows, kDayMaskRows, EachRowAlone(), kKeepAll, false},
    };
    // The radios show an unknown mode as mode 4, yet the list shows no row for it.
    layout.otherMode = ModeRule{Rows(kNoRows), Rows(kNoRows), EachRowAlone(), kKeepAll, false};
    // A mode outside 1..4 uses the empty rule, but it is reported as mode 4.
    layout.otherModeShownAs = 4;
    return layout;
}

} // namespace

// constinit requires this to be set up at compile time, so the layout is ready before any dynamic
// initialisation uses it.
constinit const WeekLayout kDeviceWeek = DeviceLayout();

WeekProgram DecodeTimeBlock(const TimeBlockBytes& block)
{
    WeekProgram program(kDeviceWeek);
    for (int r = 0; r < kDayRows; ++r) {
        const std::size_t at = kRowOffset[static_cast<std::size_t>(r)];
        // Times are stored low byte first: bytes 0x34, 0x12 give 0x1234.
        program.SetStoredTime(r, 0, static_cast<uint16_t>(block[at] | (block[at + 1] << 8)));
    }
    program.SetStoredDayMask(block[kMaskByte]);
    program.SetStoredMode(block[kModeByte]);
    return program;
}

TimeBlockBytes EncodeTimeBlock(const WeekProgram& program)
{
    TimeBlockBytes block{};
    for (int r = 0; r < kDayRows; ++r) {
        const std::size_t at = kRowOffset[static_cast<std::size_t>(r)];
        // Encode writes the program's Time for each row, not the raw stored value that Decode set.
        const uint16_t time = program.Time(r);
        block[at] = static_cast<uint8_t>(time & 0xFF);
        block[at + 1] = static_cast<uint8_t>(time >> 8);
    }
    block[kMaskByte] = program.dayMask();
    block[kModeByte] = program.mode();
    return block;
}

int LoadDeviceWeek(const CSpeicherManager& manager, int slot, TimeBlockKind kind, WeekProgram& program)
{
    TimeBlockBytes block{};
    // The kind converts to the image's `which` argument: A is 0 and B is 1.
    if (Failed(manager.GetTimeBlock(slot, block.data(), static_cast<int>(kind))))
        return kFailed;
    // The program is replaced only when the read succeeds.
    program = DecodeTimeBlock(block);
    return kOk;
}

int StoreDeviceWeek(CSpeicherManager& manager, int slot, TimeBlockKind kind, const WeekProgram& program)
{
    const TimeBlockBytes block = EncodeTimeBlock(program);
    return Failed(manager.SetTimeBlock(slot, block.data(), static_cast<int>(kind))) ? kFailed : kOk;
}

} // namespace quillon
