#pragma once

#include <cstdint>
#include <span>

// Which receivers each of the sensor's five threshold groups A..E switches. The group area holds
// five ranges (first, last) of positions in an index list of 45 positions; each position holds the
// number of a code-list entry (a receiver) or 0xFF when it is empty. A group's receivers are those
// at the positions of its range.
namespace quillon {

class CSpeicherManager;

inline constexpr int kThresholdGroupCount = 5;
// The "group" of a receiver that is in none of the five.
inline constexpr int kNoThresholdGroup = 5;
inline constexpr int kIndexPositions = 45;
inline constexpr std::size_t kGroupAreaSize = 10 + kIndexPositions;
inline constexpr uint8_t kEmptyPosition = 0xFF;
// FindCodeListEntry's answer when no entry has the code.
inline constexpr int kNoCodeListEntry = 255;

// What became of an assignment.
enum class AssignOutcome {
    Assigned,     // the receiver is in the group now (also when it was already)
    Rejected,     // group or receiver out of range, or no group area: nothing changed
    Inconsistent, // the ranges did not fit together: the area was reset to the default split
    Full,         // no empty position anywhere: nothing changed
};

// What the user is told when the group area was found inconsistent and reset.
inline constexpr char kInconsistentGroupsText[] =
    "Es wurde ein Fehler in der Grenzwertgruppenzuordnung erkannt.\nDie Gruppen m\xFCssen neu zugewiesen werden.";

using GroupArea = std::span<uint8_t, kGroupAreaSize>;
using ConstGroupArea = std::span<const uint8_t, kGroupAreaSize>;

// The group 0..4 whose range holds entry `entry` at the first position that holds it; 5 when no
// position holds it or that position lies past the last range.
[[nodiscard]] int GroupOfEntry(ConstGroupArea area, int entry);

// True when range 0 starts at 0, every range starts right after the previous one ends, none ends
// before it starts (an empty range ends one before its start) and range 4 ends at 44.
[[nodiscard]] bool GroupRangesConsistent(ConstGroupArea area);

// The ranges (0, 32), (33, 35), (36, 38), (39, 41), (42, 44), every position empty but position 0,
// which holds entry 0 (the sensor itself).
void ResetGroupArea(GroupArea area);

// Moves code-list entry `entry` (0..44) into threshold group `group` (0..4; 5 takes it out of
// every group). A full group grows at its end by taking the first empty position of a later group
// (the groups between shift up by one), else at its start by taking the last empty position of an
// earlier group (the groups between shift down by one); the order of the receivers within each
// group is kept.
[[nodiscard]] AssignOutcome AssignInGroupArea(GroupArea area, int group, int entry);

// The same on the sensor image of the manager; Rejected without a sensor image or design.
[[nodiscard]] AssignOutcome AssignToThresholdGroup(CSpeicherManager& manager, int group, int entry);

// The group 0..4 of code-list entry `entry`, 5 when it is in none, -1 when there is no group area.
[[nodiscard]] int FindThresholdGroup(CSpeicherManager& manager, int entry);

// The first code-list entry 0..44 that is not 00 00 00, whose type code (first byte) lies in
// 0x40..0x7F and whose 3 bytes equal the 3 high bytes of `code`; 255 when there is none.
[[nodiscard]] int FindCodeListEntry(CSpeicherManager& manager, uint32_t code);

} // namespace quillon
