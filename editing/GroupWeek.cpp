/*
 * Converts a group's time sets between the 56-byte block and a WeekProgram laid out by kGroupWeek,
 * and gives the screens the rules for showing, clearing and picking a time word. DecodeGroupWeek
 * reads one set's fourteen words and two mode bits, the screens edit the program, and
 * EncodeGroupWeek writes those same words and bits back. The other set and the other flag bits are
 * left untouched.
 */
#include "GroupWeek.h"

namespace quillon {
namespace {

// Seven rows of two words make 14 words, or 28 bytes, per set, so the two sets fill the 56-byte
// block.
constexpr int kWordsPerSet = kDayRows * 2;
constexpr TimeOfDay kDefaultTime1{7, 0};
constexpr TimeOfDay kDefaultTime2{20, 0};

constexpr WeekLayout GroupLayout()
{
    WeekLayout layout;
    layout.timesPerRow = 2;
    layout.coding = TimeCoding::Word;
    layout.hasDayMask = false;
    layout.firstMode = 0;
    constexpr RowSet kTwoRows = RowBit(0) | RowBit(5);
    std::array<RowSet, kDayRows> twoRowSpread = EachRowAlone();
    // In mode 2, an edit of row 0 reaches the workdays and an edit of row 5 reaches the weekend;
    // in mode 1, row 0 reaches all seven days.
    twoRowSpread[0] = kWorkdayRows;
    twoRowSpread[5] = kWeekendRows;
    std::array<RowSet, kDayRows> oneRowSpread = EachRowAlone();
    oneRowSpread[0] = kAllRows;
    // The list holds only the rows a mode uses; an edit and a mode change copy them onward.
    layout.modes = {
        ModeRule{Rows(kNoRows), Rows(kNoRows), EachRowAlone(), kKeepAll, false},
        ModeRule{Rows(RowBit(0)), Rows(RowBit(0)), oneRowSpread, CopyAllFrom(0), false},
        ModeRule{Rows(kTwoRows), Rows(kTwoRows), twoRowSpread, {0, 0, 0, 0, 0, 5, 5}, false},
        ModeRule{Rows(kAllRows), Rows(kAllRows), EachRowAlone(), kKeepAll, false},
    };
    return layout;
}

// The first set's mode sits in flag bits 0..1 and the second set's in bits 2..3.
constexpr int ModeShift(TimeSet set) { return set == TimeSet::First ? 0 : 2; }

constexpr std::size_t WordOffset(TimeSet set, int row, int slot)
{
    // Byte offset of a word, stored low byte first: set Second, row 3, slot 1 gives 2 * (14 + 6 +
    // 1) = 42, so bytes 42 and 43.
    return 2 * static_cast<std::size_t>(static_cast<int>(set) * kWordsPerSet + 2 * row + slot);
}

} // namespace

constinit const WeekLayout kGroupWeek = GroupLayout();

uint16_t ClearedTimeWord(uint16_t previous, int slot)
{
    // Hour 24 plus the old minute: a cleared 7:30 becomes 1470 minutes, which HasTime reads as no
    // time while the minute survives.
    const int minutes = MinutesOf(previous) % 60 + kNoTimeHour * 60;
    return WithOption(static_cast<uint16_t>(minutes), slot == 0 ? 0 : 1);
}

GroupTimeEntry ShownEntry(uint16_t word, int slot)
{
    if (!HasTime(word))
        return {false, slot == 0 ? kDefaultTime1 : kDefaultTime2, static_cast<uint8_t>(slot == 0 ? 0 : 1)};
    return {true, HoursAndMinutes(TimeCoding::Word, word), OptionOf(word)};
}

TimeOfDay AcceptPickedTime(TimeOfDay picked, TimeOfDay previous)
{
    if (picked.hour != 0 || picked.minute != 0)
        return picked;
    return {0, previous.minute == 59 ? 1 : 59};
}

std::vector<int> ListedDayRows(const WeekProgram& program)
{
    std::vector<int> rows;
    for (int r = 0; r < kDayRows; ++r)
        if (program.Covers(r))
            rows.push_back(r);
    return rows;
}

WeekProgram DecodeGroupWeek(const GroupWeekBytes& block, uint8_t flags, TimeSet set)
{
    WeekProgram program(kGroupWeek);
    for (int r = 0; r < kDayRows; ++r) {
        for (int slot = 0; slot < 2; ++slot) {
            const std::size_t at = WordOffset(set, r, slot);
            program.SetStoredTime(r, slot, static_cast<uint16_t>(block[at] | (block[at + 1] << 8)));
        }
    }
    program.SetStoredMode(static_cast<uint8_t>((flags >> ModeShift(set)) & 0x03));
    return program;
}

void EncodeGroupWeek(const WeekProgram& program, TimeSet set, GroupWeekBytes& block, uint8_t& flags)
{
    for (int r = 0; r < kDayRows; ++r) {
        for (int slot = 0; slot < 2; ++slot) {
            const std::size_t at = WordOffset(set, r, slot);
            const uint16_t word = program.Time(r, slot);
            block[at] = static_cast<uint8_t>(word & 0xFF);
            block[at + 1] = static_cast<uint8_t>(word >> 8);
        }
    }
    const int shift = ModeShift(set);
    // Only this set's two bits are cleared and set: flags 0x8D, second set, mode 2 gives 0x81 |
    // 0x08 = 0x89.
    flags = static_cast<uint8_t>((flags & ~(0x03 << shift)) | ((program.mode() & 0x03) << shift));
}

} // namespace quillon
