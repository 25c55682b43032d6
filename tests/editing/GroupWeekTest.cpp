/*
 * Tests how a group week block, read with a flags byte, becomes a WeekProgram for one of two time
 * sets and is written back. Per the expected values, each set holds seven day rows of two words,
 * the first set from word 0 and the second from word 14. The flags byte holds the first set's mode
 * in bits 0 and 1 and the second set's mode in bits 2 and 3. Other suites fix the rows each mode
 * lists and edits, the rows a mode change copies, and how a time word is cleared and shown. They
 * also fix how a picked 0:00 is replaced.
 */
#include "EditingFixture.h"
#include "GroupWeek.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillon {
namespace {

using test::Times;

// Word w of the block holds 0x0100 + w, so every word tells where it came from.
GroupWeekBytes NumberedBlock()
{
    // Words are little-endian, so byte 2w holds w and byte 2w + 1 holds 0x01.
    GroupWeekBytes block{};
    for (std::size_t w = 0; w < kGroupWeekSize / 2; ++w) {
        block[2 * w] = static_cast<uint8_t>(w);
        block[2 * w + 1] = 0x01;
    }
    return block;
}

TEST(GroupWeekTest, EachSetHoldsTwoWordsADayRow)
{
    const WeekProgram first = DecodeGroupWeek(NumberedBlock(), 0xB6, TimeSet::First);
    const WeekProgram second = DecodeGroupWeek(NumberedBlock(), 0xB6, TimeSet::Second);
    for (int r = 0; r < kDayRows; ++r) {
        // Row r of the first set takes words 2r and 2r + 1, so row 3 reads 0x0106 and 0x0107; the
        // second set adds 14 words.
        EXPECT_EQ(first.Time(r, 0), 0x0100 + 2 * r) << r;
        EXPECT_EQ(first.Time(r, 1), 0x0100 + 2 * r + 1) << r;
        EXPECT_EQ(second.Time(r, 0), 0x0100 + 14 + 2 * r) << r;
        EXPECT_EQ(second.Time(r, 1), 0x0100 + 14 + 2 * r + 1) << r;
    }
    EXPECT_EQ(first.mode(), 2);  // bits 0..1 of 0xB6
    EXPECT_EQ(second.mode(), 1); // bits 2..3
    EXPECT_EQ(first.Time(0, 2), 0); // no third time
}

TEST(GroupWeekTest, EncodingASetLeavesTheOtherSetAndFlagsAlone)
{
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // One byte more than the block also yields a random flags byte from the same seed.
        const auto original = test::RandomArray<kGroupWeekSize + 1>(seed);
        GroupWeekBytes block{};
        std::copy_n(original.begin(), kGroupWeekSize, block.begin());
        const uint8_t flags = original[kGroupWeekSize];
        for (const TimeSet set : {TimeSet::First, TimeSet::Second}) {
            GroupWeekBytes copy = block;
            uint8_t copyFlags = flags;
            // Decoding and re-encoding either set must return both block and flags unchanged.
            EncodeGroupWeek(DecodeGroupWeek(block, flags, set), set, copy, copyFlags);
            EXPECT_EQ(copy, block) << seed;
            EXPECT_EQ(copyFlags, flags) << seed;
        }
    }
    GroupWeekBytes block = NumberedBlock();
    uint8_t flags = 0xC1;
    WeekProgram second = DecodeGroupWeek(block, flags, TimeSet::Second);
    // Flags 0xC1 give the second set mode 0, so choosing 3 copies nothing. Putting 3 into bits 2
    // and 3 turns 0xC1 into 0xCD.
    ASSERT_TRUE(second.ChooseMode(3));
    (void)second.EditTime(6, 1, 0x1234);
    EncodeGroupWeek(second, TimeSet::Second, block, flags);
    EXPECT_EQ(flags, 0xCD);
    // Row 6, slot 1 of the second set is word 14 + 12 + 1 = 27, stored low byte first.
    EXPECT_EQ(block[2 * 27], 0x34);
    EXPECT_EQ(block[2 * 27 + 1], 0x12);
    GroupWeekBytes expected = NumberedBlock();
    expected[2 * 27] = 0x34;
    expected[2 * 27 + 1] = 0x12;
    EXPECT_EQ(block, expected);
}

struct GroupModeCase {
    uint8_t mode;
    RowSet listed;
};

class GroupModeTest : public ::testing::TestWithParam<GroupModeCase> {};

TEST_P(GroupModeTest, TheModeDecidesTheRowsListed)
{
    const WeekProgram program = DecodeGroupWeek(NumberedBlock(), GetParam().mode, TimeSet::First);
    EXPECT_EQ(program.CoveredRows(), GetParam().listed);
    EXPECT_EQ(program.EditableRows(), GetParam().listed);
    EXPECT_EQ(program.ShownMode(), GetParam().mode);
    // The day list shows those rows in day order, one list row each.
    std::vector<int> rows;
    for (int r = 0; r < kDayRows; ++r)
        if (Contains(GetParam().listed, r))
            rows.push_back(r);
    EXPECT_EQ(ListedDayRows(program), rows);
}

// Mode 0 lists no row, mode 1 row 0 alone, mode 2 rows 0 and 5, and mode 3 all seven.
INSTANTIATE_TEST_SUITE_P(Modes, GroupModeTest,
                         ::testing::Values(GroupModeCase{0, kNoRows}, GroupModeCase{1, RowBit(0)},
                                           GroupModeCase{2, RowBit(0) | RowBit(5)}, GroupModeCase{3, kAllRows}));

struct GroupEditCase {
    uint8_t mode;
    int row;
    int slot;
    RowSet written;
};

class GroupEditTest : public ::testing::TestWithParam<GroupEditCase> {};

TEST_P(GroupEditTest, AnEditedWordIsCopiedOnlyInItsSlot)
{
    WeekProgram program = DecodeGroupWeek(NumberedBlock(), GetParam().mode, TimeSet::First);
    const int other = 1 - GetParam().slot;
    const std::vector<uint16_t> before = Times(program, GetParam().slot);
    const std::vector<uint16_t> otherBefore = Times(program, other);
    const uint16_t time = MakeTimeWord(8, 30, 0);
    EXPECT_EQ(program.EditTime(GetParam().row, GetParam().slot, time), GetParam().written);
    for (int r = 0; r < kDayRows; ++r) {
        EXPECT_EQ(program.Time(r, GetParam().slot),
                  Contains(GetParam().written, r) ? time : before[static_cast<std::size_t>(r)])
            << r;
    }
    // The slot not edited must keep all seven of its words.
    EXPECT_EQ(Times(program, other), otherBefore);
}

// In mode 1 an edit of row 0 reaches all rows. In mode 2 row 0 reaches the workdays and row 5 the
// weekend. In mode 3 an edit reaches only its own row. Mode 0, any other row and slot 2 write
// nothing.
INSTANTIATE_TEST_SUITE_P(Modes, GroupEditTest,
                         ::testing::Values(GroupEditCase{1, 0, 0, kAllRows}, GroupEditCase{1, 0, 1, kAllRows},
                                           GroupEditCase{1, 3, 0, kNoRows}, GroupEditCase{2, 0, 1, kWorkdayRows},
                                           GroupEditCase{2, 5, 0, kWeekendRows}, GroupEditCase{2, 6, 0, kNoRows},
                                           GroupEditCase{3, 4, 1, RowBit(4)}, GroupEditCase{0, 0, 0, kNoRows},
                                           GroupEditCase{3, 4, 2, kNoRows}));

struct GroupCopyCase {
    uint8_t from;
    uint8_t to;
    std::vector<int> sourceOfRow; // day row whose words each row holds afterwards
};

class GroupCopyTest : public ::testing::TestWithParam<GroupCopyCase> {};

TEST_P(GroupCopyTest, ChoosingAModeCopiesBothWords)
{
    WeekProgram program = DecodeGroupWeek(NumberedBlock(), GetParam().from, TimeSet::First);
    ASSERT_TRUE(program.ChooseMode(GetParam().to));
    EXPECT_EQ(program.mode(), GetParam().to);
    for (int r = 0; r < kDayRows; ++r) {
        const int source = GetParam().sourceOfRow[static_cast<std::size_t>(r)];
        EXPECT_EQ(program.Time(r, 0), 0x0100 + 2 * source) << r;
        EXPECT_EQ(program.Time(r, 1), 0x0100 + 2 * source + 1) << r;
    }
}

// Going to mode 1 spreads row 0 to every row. Going to mode 2 fills rows 1 to 4 from row 0 and row
// 6 from row 5. Going to 3 or to 0 leaves every row as it was.
INSTANTIATE_TEST_SUITE_P(Modes, GroupCopyTest,
                         ::testing::Values(GroupCopyCase{3, 1, {0, 0, 0, 0, 0, 0, 0}},
                                           GroupCopyCase{3, 2, {0, 0, 0, 0, 0, 5, 5}},
                                           GroupCopyCase{1, 3, {0, 1, 2, 3, 4, 5, 6}},
                                           GroupCopyCase{2, 0, {0, 1, 2, 3, 4, 5, 6}}));

TEST(GroupWeekTest, OnlyTheFourModesOfTwoBitsAreOffered)
{
    WeekProgram program = DecodeGroupWeek(NumberedBlock(), 3, TimeSet::First);
    // Modes above 3 and negative modes return false and keep mode 3.
    EXPECT_FALSE(program.ChooseMode(4));
    EXPECT_FALSE(program.ChooseMode(-1));
    EXPECT_EQ(program.mode(), 3);
}

struct ClearCase {
    uint16_t previous;
    int slot;
    uint16_t cleared;
};

class ClearedWordTest : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearedWordTest, KeepsTheMinuteAndMarksNoTime)
{
    const uint16_t word = ClearedTimeWord(GetParam().previous, GetParam().slot);
    EXPECT_EQ(word, GetParam().cleared);
    EXPECT_FALSE(HasTime(word));
}

// A cleared word is 24:00 plus the old minute within the hour, with 0x1000 added for slot 1 and
// the old top nibble dropped. For example, 0x0186 (6:30) becomes 0x5BE, 24:30, giving 0x15BE in
// slot 1, and 0xF59F (23:59) becomes 0x15DB.
INSTANTIATE_TEST_SUITE_P(Words, ClearedWordTest,
                         ::testing::Values(ClearCase{0x0186, 1, 0x15BE}, ClearCase{0x0186, 0, 0x05BE},
                                           ClearCase{0xE4B0, 1, 0x15A0}, ClearCase{0x05BB, 0, 0x05BB},
                                           ClearCase{0xF59F, 1, 0x15DB}));

TEST(GroupWeekTest, HourTwentyFourMeansNoTime)
{
    // The low twelve bits count minutes: 0x59F is 1439, 23:59, while 0x5A0 is 1440 and 0xFFF lies
    // beyond it, and both read as no time.
    EXPECT_TRUE(HasTime(0xF59F));  // 23:59
    EXPECT_FALSE(HasTime(0x05A0)); // 24:00
    EXPECT_FALSE(HasTime(0x0FFF));
}

struct EntryCase {
    uint16_t word;
    int slot;
    GroupTimeEntry entry;
};

class ShownEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ShownEntryTest, NoTimeShowsTheSlotsDefault)
{
    const GroupTimeEntry entry = ShownEntry(GetParam().word, GetParam().slot);
    EXPECT_EQ(entry.checked, GetParam().entry.checked);
    EXPECT_EQ(entry.time, GetParam().entry.time);
    EXPECT_EQ(entry.option, GetParam().entry.option);
}

// 0x31FE holds 510 minutes, 8:30, with option 3 in its top nibble, and is checked in either slot.
// 0x35BE is 24:30, no time, so the entry is unchecked and shows the slot's default: 7:00 option 0
// for slot 0, 20:00 option 1 for slot 1.
INSTANTIATE_TEST_SUITE_P(Words, ShownEntryTest,
                         ::testing::Values(EntryCase{0x31FE, 0, {true, {8, 30}, 3}},
                                           EntryCase{0x31FE, 1, {true, {8, 30}, 3}},
                                           EntryCase{0x35BE, 0, {false, {7, 0}, 0}},
                                           EntryCase{0x35BE, 1, {false, {20, 0}, 1}}));

struct MidnightCase {
    TimeOfDay picked;
    TimeOfDay previous;
    TimeOfDay stored;
};

class MidnightTest : public ::testing::TestWithParam<MidnightCase> {};

TEST_P(MidnightTest, MidnightIsNeverStored)
{
    EXPECT_EQ(AcceptPickedTime(GetParam().picked, GetParam().previous), GetParam().stored);
}

// A picked 0:00 becomes 0:01 when the previous minute was 59 and 0:59 otherwise; any other pick,
// 0:30 included, is stored as picked.
INSTANTIATE_TEST_SUITE_P(Times, MidnightTest,
                         ::testing::Values(MidnightCase{{0, 0}, {0, 59}, {0, 1}}, MidnightCase{{0, 0}, {0, 1}, {0, 59}},
                                           MidnightCase{{0, 0}, {23, 59}, {0, 1}},
                                           MidnightCase{{0, 0}, {12, 0}, {0, 59}},
                                           MidnightCase{{7, 15}, {0, 59}, {7, 15}},
                                           MidnightCase{{0, 30}, {0, 59}, {0, 30}}));

} // namespace
} // namespace quillon
