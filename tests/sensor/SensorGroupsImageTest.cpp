/*
 * Checks the group lookups over the sample image. FindCodeListEntry matches the upper three bytes
 * of a 32-bit code against the code list. FindThresholdGroup reports which group holds an entry.
 * AssignToThresholdGroup moves an entry into a group's first free position. Area reads the group
 * area straight from sensor memory, so the test sees the exact bytes an assignment wrote.
 */
#include "SensorOverviewFixture.h"
#include "ThresholdGroups.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

// The sensor address of the group area. Area reads kGroupAreaSize bytes starting here.
constexpr uint32_t kGroupArea = 0x500;

class SensorGroupsImageTest : public test::SensorOverviewFixture {
protected:
    [[nodiscard]] test::Bytes Area() const
    {
        test::Bytes bytes(kGroupAreaSize);
        EXPECT_EQ(manager_.ReadSensor(kGroupArea, kGroupAreaSize, bytes.data()), kOk);
        return bytes;
    }
};

TEST_F(SensorGroupsImageTest, CodeListEntriesAreFoundByTheirThreeHighBytes)
{
    EXPECT_EQ(FindCodeListEntry(manager_, 0x411A0100), 1);
    // Only the top three bytes are compared, so 0x451A03FF still finds entry 3.
    EXPECT_EQ(FindCodeListEntry(manager_, 0x451A03FF), 3) << "the low byte does not count";
    EXPECT_EQ(FindCodeListEntry(manager_, 0x690A1B00), 0);
    EXPECT_EQ(FindCodeListEntry(manager_, 0x471A0400), kNoCodeListEntry);
    // An erased entry holds FF FF FF, and the code 0xFFFFFF00 must not match it. A zero code
    // matches nothing either.
    EXPECT_EQ(FindCodeListEntry(manager_, 0xFFFFFF00), kNoCodeListEntry) << "erased entries are no receivers";
    EXPECT_EQ(FindCodeListEntry(manager_, 0x00000000), kNoCodeListEntry);
}

TEST_F(SensorGroupsImageTest, ThresholdGroupOfTheSampleReceivers)
{
    for (int entry = 0; entry <= 3; ++entry)
        EXPECT_EQ(FindThresholdGroup(manager_, entry), 0) << entry;
    EXPECT_EQ(FindThresholdGroup(manager_, 4), kNoThresholdGroup);
    // Once the image is deleted, the lookup returns -1 rather than kNoThresholdGroup, and
    // assignment is rejected.
    manager_.DeleteSensorImage();
    EXPECT_EQ(FindThresholdGroup(manager_, 1), -1);
    EXPECT_EQ(AssignToThresholdGroup(manager_, 1, 1), AssignOutcome::Rejected);
}

TEST_F(SensorGroupsImageTest, AssignmentsLandInTheGroupArea)
{
    // Ranges A 0..8, B 9..17, C 18..26, D 27..35, E 36..44; A holds entries 0..3 at 0..3.
    ASSERT_EQ(AssignToThresholdGroup(manager_, 2, 3), AssignOutcome::Assigned);
    const test::Bytes area = Area();
    // Positions start at byte 10 of the area. Entry 3's old position in group A is emptied, and
    // the entry lands at position 18, the first of group C.
    EXPECT_EQ(area[10 + 3], kEmptyPosition);
    EXPECT_EQ(area[10 + 18], 3) << "first position of group C";
    EXPECT_EQ(FindThresholdGroup(manager_, 3), 2);
}

} // namespace
} // namespace quillon
