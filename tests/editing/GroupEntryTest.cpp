/*
 * Tests GroupEntry as the eleven-byte view of a group record, and LoadGroupEntries and
 * StoreGroupEntries, which carry records between the current image and a GroupEntries array. It
 * also tests the label GroupLabel picks. Per the expected values, byte 0 is the name number, byte
 * 1 the flags and bytes 2 to 10 the nine member slots. Each slot value is nine more than the
 * device word index it names.
 */
#include "EditingFixture.h"
#include "GroupEntry.h"

#include "CSpeicher.h"
#include "Status.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

// Group records start here and lie 16 bytes apart.
constexpr uint32_t kGroupRecords = 0x1100;
constexpr uint32_t kGroupRecordStride = 16;

TEST(GroupEntryTest, TheElevenBytesAreTheRecordsFieldsInOrder)
{
    GroupRecord record;
    // The eight field bytes give name, flags and slots 0 to 5. Word 0x100F gives slot 6 from its
    // low byte and slot 7 from its high byte, and flags gives slot 8, so the slots read 0x09 to
    // 0x11.
    record.field = {0x03, 0x8D, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E};
    record.word = 0x100F;
    record.flags = 0x11;
    const GroupEntry entry = GroupEntry::FromRecord(record);
    EXPECT_EQ(entry.nameNumber(), 0x03);
    EXPECT_EQ(entry.flags(), 0x8D);
    for (int slot = 0; slot < kMemberSlots; ++slot)
        EXPECT_EQ(entry.Slot(slot), 0x09 + slot) << slot;
    // Slot numbers outside 0 to 8 read as 0.
    EXPECT_EQ(entry.Slot(9), 0);
    EXPECT_EQ(entry.Slot(-1), 0);
    const GroupRecord back = entry.ToRecord();
    EXPECT_EQ(back.field, record.field);
    EXPECT_EQ(back.word, record.word);
    EXPECT_EQ(back.flags, record.flags);
}

TEST(GroupEntryTest, ASlotNamesTheDeviceWordNineBelowItsValue)
{
    GroupEntry entry;
    // 0xFF and values below 9 name no device. Other values map to value minus nine with no upper
    // bound, so 0xFE gives 0xF5.
    const std::vector<std::pair<uint8_t, int>> cases{{0x09, 0}, {0x0A, 1}, {0x59, 80}, {0xFF, -1},
                                                     {0x08, -1}, {0x00, -1}, {0xFE, 0xF5}};
    for (const auto& [value, index] : cases) {
        entry.SetSlot(4, value);
        EXPECT_EQ(entry.MemberIndex(4), index) << int(value);
    }
    EXPECT_EQ(GroupEntry::SlotValueOf(0), 0x09);
    EXPECT_EQ(GroupEntry().MemberIndex(0), -1) << "a fresh entry has nine empty slots";
}

class GroupEntryImageTest : public test::LoadedImages {};

TEST_F(GroupEntryImageTest, StoringWhatWasLoadedChangesNoByte)
{
    // For five random images, loading then storing must leave every byte as it was.
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        FillCurrent(seed);
        const std::vector<uint8_t> before = Current(0, CSpeicher::kSize);
        GroupEntries entries;
        ASSERT_EQ(LoadGroupEntries(manager_, entries), kOk);
        ASSERT_EQ(StoreGroupEntries(manager_, entries), kOk);
        EXPECT_EQ(Current(0, CSpeicher::kSize), before) << seed;
    }
}

TEST_F(GroupEntryImageTest, AnEditReachesOnlyItsByteOfItsRecord)
{
    FillCurrent(7);
    std::vector<uint8_t> expected = Current(0, CSpeicher::kSize);
    GroupEntries entries;
    ASSERT_EQ(LoadGroupEntries(manager_, entries), kOk);
    entries[4].SetSlot(8, 0x2A);
    entries[4].SetNameNumber(0x05);
    entries[8].SetFlag(kGroupHasMembers, true);
    ASSERT_EQ(StoreGroupEntries(manager_, entries), kOk);
    // Slot 8 is record byte 10, the name is byte 0 and the flags byte 1; the flag is ORed in, so
    // the other flag bits stay.
    expected[kGroupRecords + 4 * kGroupRecordStride + 10] = 0x2A;
    expected[kGroupRecords + 4 * kGroupRecordStride + 0] = 0x05;
    expected[kGroupRecords + 8 * kGroupRecordStride + 1] |= kGroupHasMembers;
    EXPECT_EQ(Current(0, CSpeicher::kSize), expected);
}

TEST_F(GroupEntryImageTest, WithoutAnImageNothingIsLoadedOrStored)
{
    manager_.DeleteCurrentImage();
    GroupEntries entries;
    entries[2].SetNameNumber(9);
    const GroupEntries before = entries;
    // Without a current image both calls fail, and the failed load leaves the array untouched.
    EXPECT_EQ(LoadGroupEntries(manager_, entries), kFailed);
    EXPECT_EQ(entries, before);
    EXPECT_EQ(StoreGroupEntries(manager_, entries), kFailed);
}

struct LabelCase {
    uint8_t nameNumber;
    int group;
    const char* label;
};

class GroupLabelTest : public test::LoadedImages, public ::testing::WithParamInterface<LabelCase> {};

// The shipped German names: 1 "GRUPPE " (the blank before its comment is part of it),
// 2 "WOHNZIMMER", 59 "WINTER"; there are 60 names.
TEST_P(GroupLabelTest, OwnNameOrTheDefaultNameWithTheGroupNumber)
{
    EXPECT_EQ(GroupLabel(manager_, GetParam().nameNumber, GetParam().group), GetParam().label);
}

// Number 0, and numbers past the 60 names such as 60 and 0xFF, fall back to the default name with
// group + 1, so group 3 gives GRUPPE 4. Names 2 and 59 stand alone.
INSTANTIATE_TEST_SUITE_P(Names, GroupLabelTest,
                         ::testing::Values(LabelCase{0, 3, "GRUPPE 4"}, LabelCase{1, 0, "GRUPPE 1"},
                                           LabelCase{2, 8, "WOHNZIMMER"}, LabelCase{59, 1, "WINTER"},
                                           LabelCase{60, 5, "GRUPPE 6"}, LabelCase{0xFF, 8, "GRUPPE 9"}));

} // namespace
} // namespace quillon
