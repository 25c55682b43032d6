#pragma once

#include "TimeWord.h"

#include <array>
#include <cstdint>

// How one kind of week program behaves: seven day rows with one or two times each, a day mode
// and, for some, a day mask. What differs between the device blocks, the group sets and the
// sensor's twilight is described here as data, so one WeekProgram serves all three.
namespace quillon {

inline constexpr int kDayRows = 7;
inline constexpr int kMaxTimesPerRow = 2;

// A set of day rows: bit r = row r.
using RowSet = uint8_t;
inline constexpr RowSet kNoRows = 0x00;
inline constexpr RowSet kAllRows = 0x7F;
inline constexpr RowSet kWorkdayRows = 0x1F; // rows 0..4
inline constexpr RowSet kWeekendRows = 0x60; // rows 5 and 6

[[nodiscard]] constexpr RowSet RowBit(int row)
{
    return row >= 0 && row < kDayRows ? static_cast<RowSet>(1u << row) : kNoRows;
}
[[nodiscard]] constexpr bool Contains(RowSet rows, int row) { return (rows & RowBit(row)) != 0; }

// Either a fixed set of rows or whatever rows the day mask holds.
struct RowChoice {
    RowSet rows = kNoRows;
    bool byDayMask = false;
};

inline constexpr int8_t kKeepRow = -1;

// What a day mode means.
struct ModeRule {
    RowChoice covers;   // rows whose times the day list shows
    RowChoice editable; // rows whose time the picker may change
    // A time edited in row r is written to every row of spread[r] (which holds r itself
    // whenever r is editable).
    std::array<RowSet, kDayRows> spread{};
    // Choosing the mode first gives row r the times of row copyFrom[r] (kKeepRow: unchanged).
    std::array<int8_t, kDayRows> copyFrom{};
    bool fillsDayMask = false; // choosing the mode turns on all seven days of the mask
};

struct WeekLayout {
    int timesPerRow = 1;
    TimeCoding coding = TimeCoding::Word;
    bool hasDayMask = false;
    std::array<uint8_t, kDayRows> maskBit{}; // the stored day-mask bit of each row
    uint8_t firstMode = 1;                   // the modes offered: firstMode .. firstMode + 3
    std::array<ModeRule, 4> modes{};
    ModeRule otherMode;                      // what a stored mode outside the offer means
    uint8_t otherModeShownAs = 0;            // the mode radio that shows such a mode

    [[nodiscard]] constexpr bool Offers(int mode) const { return mode >= firstMode && mode < firstMode + 4; }
    [[nodiscard]] constexpr const ModeRule& Rule(int mode) const
    {
        return Offers(mode) ? modes[static_cast<std::size_t>(mode - firstMode)] : otherMode;
    }
};

// Building blocks of the layout descriptions.
[[nodiscard]] constexpr RowChoice Rows(RowSet rows) { return {rows, false}; }
inline constexpr RowChoice kDayMaskRows{kNoRows, true};

[[nodiscard]] constexpr std::array<RowSet, kDayRows> SpreadTo(RowSet rows)
{
    std::array<RowSet, kDayRows> spread{};
    spread.fill(rows);
    return spread;
}
[[nodiscard]] constexpr std::array<RowSet, kDayRows> EachRowAlone()
{
    std::array<RowSet, kDayRows> spread{};
    for (int r = 0; r < kDayRows; ++r)
        spread[static_cast<std::size_t>(r)] = RowBit(r);
    return spread;
}
[[nodiscard]] constexpr std::array<int8_t, kDayRows> CopyAllFrom(int8_t row)
{
    std::array<int8_t, kDayRows> copy{};
    copy.fill(row);
    return copy;
}
inline constexpr std::array<int8_t, kDayRows> kKeepAll{kKeepRow, kKeepRow, kKeepRow, kKeepRow,
                                                       kKeepRow, kKeepRow, kKeepRow};

} // namespace quillon
