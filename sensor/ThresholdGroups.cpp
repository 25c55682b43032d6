/*
 * Keeps the sensor's threshold-group area in order: ten bytes of (first, last) range bounds, then
 * 45 list positions holding code-list entry numbers. GroupOfEntry finds an entry's group by
 * walking the positions against the ranges. AssignInGroupArea clears the entry everywhere and then
 * places it in the target group, using an empty position of that group if there is one; otherwise
 * it shifts neighbouring ranges so the group gains a position. An area whose ranges do not fit
 * together is reset to the default split before any move. The manager functions fetch the area's
 * pointer and wrap it in a fixed-size span.
 */
#include "ThresholdGroups.h"

#include "CSpeicherManager.h"
#include "SensorRecords.h"
#include "Status.h"

#include <algorithm>

namespace quillon {
namespace {

// Position p of the index list lives at byte 10 + p, after the five range pairs.
constexpr std::size_t kListStart = 10;

int First(ConstGroupArea area, int group)
{
    return area[static_cast<std::size_t>(2 * group)];
}

int Last(ConstGroupArea area, int group)
{
    return area[static_cast<std::size_t>(2 * group + 1)];
}

uint8_t& Position(GroupArea area, int position)
{
    return area[kListStart + static_cast<std::size_t>(position)];
}

void SetFirst(GroupArea area, int group, int value)
{
    area[static_cast<std::size_t>(2 * group)] = static_cast<uint8_t>(value);
}

void SetLast(GroupArea area, int group, int value)
{
    area[static_cast<std::size_t>(2 * group + 1)] = static_cast<uint8_t>(value);
}

void ClearEntry(GroupArea area, int entry)
{
    // Every position holding the entry is emptied, so a duplicate cannot survive a move.
    for (int position = 0; position < kIndexPositions; ++position)
        if (Position(area, position) == entry)
            Position(area, position) = kEmptyPosition;
}

// The first empty position of the group's range, -1 when it has none.
int FirstEmpty(GroupArea area, int group)
{
    for (int position = First(area, group); position <= Last(area, group); ++position)
        if (Position(area, position) == kEmptyPosition)
            return position;
    return -1;
}

int LastEmpty(GroupArea area, int group)
{
    for (int position = Last(area, group); position >= First(area, group); --position)
        if (Position(area, position) == kEmptyPosition)
            return position;
    return -1;
}

// Grows the group at its end by the empty position `empty` of the later group `from`: each group
// between shifts its receivers up by one and gives its first position to the group before it.
// Returns the group's new last position.
int GrowAtEnd(GroupArea area, int group, int from, int empty)
{
    // Example: ranges (0,32), (33,35), (36,38), groups 0 and 1 full, position 37 empty, growing
    // group 0 from group 2. Group 2 shifts 36 into 37, frees 36 and becomes (37,38), so group 1
    // ends at 36. Group 1 then shifts 33..35 into 34..36, frees 33 and becomes (34,36), so group 0
    // ends at 33. The function returns 33.
    for (int g = from; g > group; --g) {
        for (int position = empty; position > First(area, g); --position)
            Position(area, position) = Position(area, position - 1);
        empty = First(area, g);
        Position(area, empty) = kEmptyPosition;
        SetFirst(area, g, First(area, g) + 1);
        SetLast(area, g - 1, Last(area, g - 1) + 1);
    }
    return empty;
}

// Grows the group at its start by the empty position of the earlier group `from`. Returns the
// group's new first position.
int GrowAtStart(GroupArea area, int group, int from, int empty)
{
    // This mirrors GrowAtEnd. Each group from `from` up to the one before `group` shifts its
    // receivers down into the freed position and gives up its last position, and the next group
    // then starts one position earlier.
    for (int g = from; g < group; ++g) {
        for (int position = empty; position < Last(area, g); ++position)
            Position(area, position) = Position(area, position + 1);
        empty = Last(area, g);
        Position(area, empty) = kEmptyPosition;
        SetLast(area, g, Last(area, g) - 1);
        SetFirst(area, g + 1, First(area, g + 1) - 1);
    }
    return empty;
}

bool HasGroupArea(CSpeicherManager& manager, uint8_t** area)
{
    return Succeeded(manager.GetSensorGroups(area)) && *area != nullptr;
}

} // namespace

int GroupOfEntry(ConstGroupArea area, int entry)
{
    int group = 0;
    for (int position = 0; position < kIndexPositions; ++position) {
        // Ranges that end before this position are skipped, including empty ones (last = first -
        // 1). Past range 4 the group stays at 5, which is kNoThresholdGroup.
        while (group < kThresholdGroupCount && Last(area, group) < position)
            ++group;
        if (area[kListStart + static_cast<std::size_t>(position)] == entry)
            return group;
    }
    return kNoThresholdGroup;
}

bool GroupRangesConsistent(ConstGroupArea area)
{
    // Together with the loop, this requires the ranges to cover positions 0..44 with no gap and no
    // overlap.
    if (First(area, 0) != 0 || Last(area, kThresholdGroupCount - 1) != kIndexPositions - 1)
        return false;
    for (int group = 0; group < kThresholdGroupCount; ++group) {
        if (Last(area, group) < First(area, group) - 1)
            return false;
        if (group > 0 && First(area, group) != Last(area, group - 1) + 1)
            return false;
    }
    return true;
}

void ResetGroupArea(GroupArea area)
{
    // Group 0 gets 33 positions and each other group gets 3.
    constexpr uint8_t kDefaultRanges[10] = {0, 32, 33, 35, 36, 38, 39, 41, 42, 44};
    std::copy(std::begin(kDefaultRanges), std::end(kDefaultRanges), area.begin());
    std::fill(area.begin() + kListStart, area.end(), kEmptyPosition);
    Position(area, 0) = 0;
}

AssignOutcome AssignInGroupArea(GroupArea area, int group, int entry)
{
    if (entry < 0 || entry >= kIndexPositions || group < 0 || group > kNoThresholdGroup)
        return AssignOutcome::Rejected;
    const int current = GroupOfEntry(area, entry);
    // An entry already in the target group, or an entry being taken out of every group, needs no
    // check of the ranges.
    if (current == group)
        return AssignOutcome::Assigned;
    if (group == kNoThresholdGroup) {
        ClearEntry(area, entry);
        return AssignOutcome::Assigned;
    }
    // Only moves into a group reach this point. An inconsistent area is reset and the entry stays
    // unassigned, so it must be assigned again.
    if (!GroupRangesConsistent(area)) {
        ResetGroupArea(area);
        return AssignOutcome::Inconsistent;
    }
    // Clearing first frees the entry's old position, which a grow step may then take. Because of
    // this, Full occurs only when the entry held no position and all 45 positions are used.
    ClearEntry(area, entry);
    if (const int empty = FirstEmpty(area, group); empty >= 0) {
        Position(area, empty) = static_cast<uint8_t>(entry);
        return AssignOutcome::Assigned;
    }
    // Later groups are tried nearest first, then earlier groups nearest first, so as few ranges as
    // possible shift.
    for (int later = group + 1; later < kThresholdGroupCount; ++later) {
        if (const int empty = FirstEmpty(area, later); empty >= 0) {
            Position(area, GrowAtEnd(area, group, later, empty)) = static_cast<uint8_t>(entry);
            return AssignOutcome::Assigned;
        }
    }
    for (int earlier = group - 1; earlier >= 0; --earlier) {
        if (const int empty = LastEmpty(area, earlier); empty >= 0) {
            Position(area, GrowAtStart(area, group, earlier, empty)) = static_cast<uint8_t>(entry);
            return AssignOutcome::Assigned;
        }
    }
    return AssignOutcome::Full;
}

AssignOutcome AssignToThresholdGroup(CSpeicherManager& manager, int group, int entry)
{
    uint8_t* area = nullptr;
    // The arguments are checked before the area is fetched, so a bad argument never reaches the
    // manager.
    if (entry < 0 || entry >= kIndexPositions || group < 0 || group > kNoThresholdGroup
        || !HasGroupArea(manager, &area))
        return AssignOutcome::Rejected;
    return AssignInGroupArea(GroupArea(area, kGroupAreaSize), group, entry);
}

int FindThresholdGroup(CSpeicherManager& manager, int entry)
{
    uint8_t* area = nullptr;
    if (!HasGroupArea(manager, &area))
        return -1;
    return GroupOfEntry(ConstGroupArea(area, kGroupAreaSize), entry);
}

int FindCodeListEntry(CSpeicherManager& manager, uint32_t code)
{
    // The scan covers at most the 45 entries that an index position can name.
    const int count = std::min(manager.GetSensorCodeCount(), kIndexPositions);
    for (int i = 0; i < count; ++i) {
        const SensorCodeEntry entry = CodeEntryOf(manager, i);
        // The low byte of `code` is ignored: 0x411A01xx matches an entry holding 41 1A 01, because
        // DeviceKey shifts the three bytes up by one byte.
        if (entry.NamesRadioDevice() && entry.DeviceKey() == (code & 0xFFFFFF00u))
            return i;
    }
    return kNoCodeListEntry;
}

} // namespace quillon
