#pragma once

#include "WeekProgram.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The weekly times of a group: a 56-byte block of two time sets, seven day rows each, two time
// words a row. A set's mode is two bits of the group record's flag byte (byte 1).
namespace quillon {

enum class TimeSet : int { First = 0, Second = 1 };

inline constexpr std::size_t kGroupWeekSize = 56;
using GroupWeekBytes = std::array<uint8_t, kGroupWeekSize>;

// Modes 0 = no times, 1 = one row for all days, 2 = row 0 for days 0..4 and row 5 for days 5 and
// 6, 3 = seven rows.
extern const WeekLayout kGroupWeek;

inline constexpr int kNoTimeHour = 24; // a word of this hour or later holds no time

[[nodiscard]] constexpr bool HasTime(uint16_t word) { return MinutesOf(word) / 60 < kNoTimeHour; }
// What unchecking a time stores: no time, keeping the old minute; option 0 for time 1 (slot 0)
// and 1 for time 2 (slot 1).
[[nodiscard]] uint16_t ClearedTimeWord(uint16_t previous, int slot);

// What the editing controls show for a time word of a slot.
struct GroupTimeEntry {
    bool checked = false;
    TimeOfDay time;
    uint8_t option = 0;
};
// A word without a time shows unchecked at 7:00 option 0 (time 1) or 20:00 option 1 (time 2).
[[nodiscard]] GroupTimeEntry ShownEntry(uint16_t word, int slot);
// The central unit takes 00:00 for no time, so the picker never stores it: it becomes 00:01
// when the previous minute was 59 (the picker went forward) and 00:59 otherwise.
[[nodiscard]] TimeOfDay AcceptPickedTime(TimeOfDay picked, TimeOfDay previous);

// The day rows the day list shows, in order: the rows the set's mode covers (row 0; rows 0 and 5;
// all seven; none).
[[nodiscard]] std::vector<int> ListedDayRows(const WeekProgram& program);

// flags is byte 1 of the group record.
[[nodiscard]] WeekProgram DecodeGroupWeek(const GroupWeekBytes& block, uint8_t flags, TimeSet set);
// Writes the set's words into block and its mode into the two bits of flags; the other set and
// the other flag bits stay as they are.
void EncodeGroupWeek(const WeekProgram& program, TimeSet set, GroupWeekBytes& block, uint8_t& flags);

} // namespace quillon
