#include "ThresholdGroups.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace quillon {
namespace {

using Ranges = std::array<uint8_t, 10>;
using Positions = std::map<int, uint8_t>; // position -> entry; every other position is empty

std::array<uint8_t, kGroupAreaSize> MakeArea(const Ranges& ranges, const Positions& positions)
{
    std::array<uint8_t, kGroupAreaSize> area{};
    std::copy(ranges.begin(), ranges.end(), area.begin());
    std::fill(area.begin() + 10, area.end(), kEmptyPosition);
    for (const auto& [position, entry] : positions)
        area[10 + static_cast<std::size_t>(position)] = entry;
    return area;
}

// Positions 0..n-1 holding the entries given in order.
Positions Filled(int from, std::initializer_list<uint8_t> entries, Positions more = {})
{
    for (const uint8_t entry : entries)
        more[from++] = entry;
    return more;
}

constexpr Ranges kDefault = {0, 32, 33, 35, 36, 38, 39, 41, 42, 44};

struct AssignCase {
    const char* name;
    Ranges ranges;
    Positions positions;
    int group;
    int entry;
    AssignOutcome outcome;
    Ranges rangesAfter;
    Positions positionsAfter;
};

// Every position 0..44 in use: entries 0..43, with 43 twice, so entry 44 is in no group.
Positions AllTaken()
{
    Positions all;
    for (int position = 0; position < kIndexPositions; ++position)
        all[position] = static_cast<uint8_t>(std::min(position, 43));
    return all;
}

// The same with one position empty.
Positions AllBut(int empty)
{
    Positions all = AllTaken();
    all.erase(empty);
    return all;
}

const AssignCase kCases[] = {
    {"AlreadyInTheGroup", kDefault, {{0, 0}, {33, 7}}, 1, 7, AssignOutcome::Assigned, kDefault, {{0, 0}, {33, 7}}},
    {"FirstEmptyPositionOfTheGroup", kDefault, {{0, 0}, {33, 1}}, 1, 7, AssignOutcome::Assigned, kDefault,
     {{0, 0}, {33, 1}, {34, 7}}},
    {"MovedOutOfItsOldGroup", kDefault, {{0, 0}, {1, 7}, {2, 8}}, 3, 7, AssignOutcome::Assigned, kDefault,
     {{0, 0}, {2, 8}, {39, 7}}},
    {"OutOfEveryGroupKeepsTheRanges", kDefault, {{0, 0}, {1, 7}, {40, 7}}, kNoThresholdGroup, 7,
     AssignOutcome::Assigned, kDefault, {{0, 0}}},
    // B is full and C has room: B grows by one at its end, C starts one later.
    {"GrowsIntoTheNextGroup", kDefault, Filled(33, {1, 2, 3, 4}, {{0, 0}}), 1, 7, AssignOutcome::Assigned,
     {0, 32, 33, 36, 37, 38, 39, 41, 42, 44}, Filled(33, {1, 2, 3, 7, 4}, {{0, 0}})},
    // B and C are full, E has room: C and D shift up by one, each keeping its order.
    {"GrowsThroughFullGroupsToALaterOne", kDefault, Filled(33, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11}, {{0, 0}}), 1, 7,
     AssignOutcome::Assigned, {0, 32, 33, 36, 37, 39, 40, 42, 43, 44},
     Filled(33, {1, 2, 3, 7, 4, 5, 6, 8, 9, 10, 11}, {{0, 0}})},
    // D and E are full, only C has room (at its end): D shifts down, E grows at its start.
    {"TakesAnEarlierGroupsEmptyPosition", kDefault, Filled(36, {4, 5}, Filled(39, {8, 9, 10, 11, 12, 13}, AllBut(38))),
     4, 44, AssignOutcome::Assigned, {0, 32, 33, 35, 36, 37, 38, 40, 41, 44},
     Filled(36, {4, 5, 8, 9, 10, 44, 11, 12, 13}, AllBut(38))},
    {"FullTableChangesNothing", kDefault, AllTaken(), 2, 44, AssignOutcome::Full, kDefault, AllTaken()},
    // Range C does not start after range B: the area goes back to the default split.
    {"InconsistentRangesAreReset", {0, 32, 33, 35, 35, 38, 39, 41, 42, 44}, {{0, 0}, {33, 7}}, 2, 7,
     AssignOutcome::Inconsistent, kDefault, {{0, 0}}},
    {"RangeEndingBeforeItsStartIsInconsistent", {0, 32, 33, 30, 31, 38, 39, 41, 42, 44}, {{0, 0}}, 2, 7,
     AssignOutcome::Inconsistent, kDefault, {{0, 0}}},
    {"LastRangeMustEndAt44", {0, 32, 33, 35, 36, 38, 39, 41, 42, 43}, {{0, 0}}, 2, 7, AssignOutcome::Inconsistent,
     kDefault, {{0, 0}}},
    // A receiver the group page lists with group -1 (the sensor itself) is never moved.
    {"NegativeGroupIsRejected", kDefault, {{0, 0}}, -1, 0, AssignOutcome::Rejected, kDefault, {{0, 0}}},
    {"EntryPastTheCodeListIsRejected", kDefault, {{0, 0}}, 1, 45, AssignOutcome::Rejected, kDefault, {{0, 0}}},
    {"GroupPastNoGroupIsRejected", kDefault, {{0, 0}}, 6, 7, AssignOutcome::Rejected, kDefault, {{0, 0}}},
};

class AssignToThresholdGroupTest : public ::testing::TestWithParam<AssignCase> {};

TEST_P(AssignToThresholdGroupTest, MovesTheReceiver)
{
    const AssignCase& c = GetParam();
    auto area = MakeArea(c.ranges, c.positions);
    EXPECT_EQ(AssignInGroupArea(GroupArea(area), c.group, c.entry), c.outcome);
    EXPECT_EQ(area, MakeArea(c.rangesAfter, c.positionsAfter));
    if (c.outcome == AssignOutcome::Assigned && c.group >= 0 && c.group < kThresholdGroupCount) {
        EXPECT_EQ(GroupOfEntry(ConstGroupArea(area), c.entry), c.group);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AssignToThresholdGroupTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AssignCase>& info) { return std::string(info.param.name); });

TEST(GroupOfEntryTest, FirstPositionHoldingTheEntryDecides)
{
    const auto area = MakeArea(kDefault, {{0, 0}, {36, 9}, {40, 9}, {44, 3}});
    EXPECT_EQ(GroupOfEntry(ConstGroupArea(area), 9), 2);
    EXPECT_EQ(GroupOfEntry(ConstGroupArea(area), 3), 4);
    EXPECT_EQ(GroupOfEntry(ConstGroupArea(area), 0), 0);
    EXPECT_EQ(GroupOfEntry(ConstGroupArea(area), 5), kNoThresholdGroup);
}

TEST(GroupOfEntryTest, PositionPastTheLastRangeIsInNoGroup)
{
    const auto area = MakeArea({0, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {{30, 5}});
    EXPECT_EQ(GroupOfEntry(ConstGroupArea(area), 5), kNoThresholdGroup);
}

} // namespace
} // namespace quillon
