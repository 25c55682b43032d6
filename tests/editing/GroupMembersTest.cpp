#include "EditingFixture.h"
#include "GroupMembers.h"
#include "Status.h"

#include <gtest/gtest.h>

namespace quillon::test {
namespace {

// The 11 bytes of a group record: name number, flags, then the nine member slots in order.
TEST(GroupMembersTest, ReadsTheRecordBytesInOrderAndWritesThemBack)
{
    GroupRecord record;
    record.field = {12, 0xCE, 9, 10, 11, 12, 13, 14};
    record.word = 0x100F; // slots 7 and 8: 0x0F, 0x10
    record.flags = 0x11;  // slot 9
    const GroupMembers group = ReadGroupMembers(record);
    EXPECT_EQ(group.nameNumber, 12);
    EXPECT_EQ(group.flags, 0xCE);
    EXPECT_EQ(group.members, (std::array<uint8_t, kGroupMemberSlots>{9, 10, 11, 12, 13, 14, 0x0F, 0x10, 0x11}));
    const GroupRecord back = ToGroupRecord(group);
    EXPECT_EQ(back.field, record.field);
    EXPECT_EQ(back.word, record.word);
    EXPECT_EQ(back.flags, record.flags);
}

TEST(GroupMembersTest, AMemberValueNamesTheDeviceWordNineBelowIt)
{
    EXPECT_EQ(MemberWordIndex(9), 0);    // slot 1
    EXPECT_EQ(MemberWordIndex(89), 80);  // the last of 81 slots
    EXPECT_EQ(MemberWordIndex(kNoMember), std::nullopt);
    EXPECT_EQ(MemberWordIndex(8), std::nullopt);
    EXPECT_EQ(MemberWordIndex(0), std::nullopt);
    EXPECT_EQ(MemberValue(0), 9);
}

class GroupLabelTest : public LoadedImages {};

TEST_F(GroupLabelTest, OwnNameFromTwoOnElseNameOneWithTheGroupNumber)
{
    ASSERT_EQ(manager_.SetName(1, "Gruppe "), kOk);
    ASSERT_EQ(manager_.SetName(2, "Wohnen"), kOk);
    ASSERT_EQ(manager_.SetName(59, "Keller"), kOk);
    EXPECT_EQ(GroupLabel(manager_, 3, 0), "Gruppe 4");
    EXPECT_EQ(GroupLabel(manager_, 0, 1), "Gruppe 1");
    EXPECT_EQ(GroupLabel(manager_, 8, 2), "Wohnen");
    EXPECT_EQ(GroupLabel(manager_, 1, 59), "Keller");
    EXPECT_EQ(GroupLabel(manager_, 1, 60), "Gruppe 2"); // beyond the names
}

} // namespace
} // namespace quillon::test
