/*
 * Tests how a device's time block becomes a WeekProgram of seven day rows and is encoded back. It
 * checks how mode and day mask decide the rows shown and the rows an edit or mode change writes.
 * It also checks how LoadDeviceWeek and StoreDeviceWeek move one block between the current image
 * and a program. Per the expected bytes, the block holds row 6 first, then rows 0 to 5, each as a
 * little-endian word, then the mask byte and the mode byte. The image tests fill the image with
 * seeded random bytes, so a stray write shows.
 */
#include "DeviceWeek.h"
#include "EditingFixture.h"

#include "Status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace quillon {
namespace {

using test::Times;

// A block whose rows hold distinct times: row r = (r + 1):00 with option 14, mask and mode given.
TimeBlockBytes Block(uint8_t mask, uint8_t mode)
{
    WeekProgram program(kDeviceWeek);
    // Rows get distinct times 1:00 to 7:00 before mask and mode are set, so any later copy between
    // rows can be seen.
    for (int r = 0; r < kDayRows; ++r)
        program.SetStoredTime(r, 0, MakeTimeWord(r + 1, 0, 14));
    program.SetStoredDayMask(mask);
    program.SetStoredMode(mode);
    return EncodeTimeBlock(program);
}

TEST(DeviceWeekTest, RowSixComesFirstInTheBlock)
{
    // Bytes 0 and 1 give row 6 (0xE006) and bytes 2 to 13 give rows 0 to 5. Byte 14 is the mask
    // 0x15, bits 0, 2 and 4, which mode 4 turns into the covered rows.
    const TimeBlockBytes block{0x06, 0xE0, 0x00, 0xE0, 0x01, 0xE0, 0x02, 0xE0, 0x03, 0xE0,
                               0x04, 0xE0, 0x05, 0xE0, 0x15, 0x04};
    const WeekProgram program = DecodeTimeBlock(block);
    EXPECT_EQ(Times(program), (std::vector<uint16_t>{0xE000, 0xE001, 0xE002, 0xE003, 0xE004, 0xE005, 0xE006}));
    EXPECT_EQ(program.dayMask(), 0x15);
    EXPECT_EQ(program.mode(), 4);
    EXPECT_EQ(program.CoveredRows(), RowBit(0) | RowBit(2) | RowBit(4));
}

TEST(DeviceWeekTest, AnyBlockComesBackByteForByte)
{
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        const auto block = test::RandomArray<kTimeBlockSize>(seed);
        // Decoding must keep every bit of any random block, unknown modes and mask bit 7 included,
        // or re-encoding would alter bytes nobody edited.
        EXPECT_EQ(EncodeTimeBlock(DecodeTimeBlock(block)), block) << seed;
    }
}

// radio is the mode ShownMode reports; modes outside 1 to 4 show as 4 yet cover no row.
struct CoverCase {
    uint8_t mode;
    uint8_t mask;
    RowSet covered;
    uint8_t radio;
};

class DeviceCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(DeviceCoverTest, ModeAndMaskDecideTheRowsShown)
{
    const WeekProgram program = DecodeTimeBlock(Block(GetParam().mask, GetParam().mode));
    EXPECT_EQ(program.CoveredRows(), GetParam().covered);
    // Editable rows are expected to equal covered rows in every case listed.
    EXPECT_EQ(program.EditableRows(), GetParam().covered);
    EXPECT_EQ(program.ShownMode(), GetParam().radio);
    for (int r = 0; r < kDayRows; ++r)
        EXPECT_EQ(program.Covers(r), Contains(GetParam().covered, r)) << r;
}

// Modes 1, 2 and 3 cover all rows, workdays and the weekend whatever the mask. Mode 4 takes the
// mask's low seven bits, so 0x25 gives rows 0, 2 and 5, and 0xFF gives all seven.
INSTANTIATE_TEST_SUITE_P(Modes, DeviceCoverTest,
                         ::testing::Values(CoverCase{1, 0x00, kAllRows, 1}, CoverCase{2, 0x7F, kWorkdayRows, 2},
                                           CoverCase{3, 0x00, kWeekendRows, 3}, CoverCase{4, 0x25, 0x25, 4},
                                           CoverCase{4, 0xFF, kAllRows, 4}, // bit 7 is no day
                                           CoverCase{0, 0x7F, kNoRows, 4}, CoverCase{5, 0x7F, kNoRows, 4},
                                           CoverCase{0xFF, 0x7F, kNoRows, 4}));

// written is both the set EditTime returns and the rows that end up holding the new time; every
// other row keeps its old time.
struct EditCase {
    uint8_t mode;
    uint8_t mask;
    int row;
    RowSet written;
};

class DeviceEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(DeviceEditTest, ATimeGoesToTheRowsOfTheMode)
{
    WeekProgram program = DecodeTimeBlock(Block(GetParam().mask, GetParam().mode));
    const std::vector<uint16_t> before = Times(program);
    const uint16_t time = MakeTimeWord(6, 30, 14);
    EXPECT_EQ(program.EditTime(GetParam().row, 0, time), GetParam().written);
    for (int r = 0; r < kDayRows; ++r)
        EXPECT_EQ(program.Time(r), Contains(GetParam().written, r) ? time : before[static_cast<std::size_t>(r)]) << r;
}

// An edit writes nothing in a row the mode does not cover, in an unknown mode, or in row 7 or -1.
// In mode 4 with mask 0x04, only row 2 changes.
INSTANTIATE_TEST_SUITE_P(Modes, DeviceEditTest,
                         ::testing::Values(EditCase{1, 0x00, 3, kAllRows}, EditCase{2, 0x00, 2, kWorkdayRows},
                                           EditCase{2, 0x00, 5, kNoRows}, EditCase{3, 0x00, 6, kWeekendRows},
                                           EditCase{4, 0x04, 2, RowBit(2)}, EditCase{4, 0x04, 3, kNoRows},
                                           EditCase{7, 0x7F, 2, kNoRows}, EditCase{1, 0x00, 7, kNoRows},
                                           EditCase{1, 0x00, -1, kNoRows}));

TEST(DeviceWeekTest, SixThirtyInModeTwoFillsMondayToFridayOfBlockB)
{
    WeekProgram program = DecodeTimeBlock(Block(0x00, 2));
    const uint16_t time = ComposeTime(TimeCoding::Word, {6, 30}, DefaultTimeOption(TimeBlockKind::B));
    // 6:30 is 390 minutes, 0x186; with option 14 in the top four bits the word is 0xE186, the same
    // layout as 0xE1D1 for 7:45 further down.
    ASSERT_EQ(time, 0xE186);
    (void)program.EditTime(2, 0, time);
    const TimeBlockBytes block = EncodeTimeBlock(program);
    const TimeBlockBytes before = Block(0x00, 2);
    // Rows 0 to 4 sit at bytes 2 to 11, so mode 2 writes 0xE186, low byte first, into each of
    // those pairs.
    for (std::size_t at = 2; at < 12; at += 2) {
        EXPECT_EQ(block[at], 0x86) << at;
        EXPECT_EQ(block[at + 1], 0xE1) << at;
    }
    // Row 6 (bytes 0 and 1), row 5 (bytes 12 and 13), the mask and the mode must be as before.
    for (const std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{12}, std::size_t{13},
                                 std::size_t{14}, std::size_t{15}})
        EXPECT_EQ(block[at], before[at]) << at;
    EXPECT_EQ(program.FormatTime(5), "6:00"); // row 5 kept its own time
    EXPECT_FALSE(program.Covers(5));
}

struct ModeChangeCase {
    int mode;
    int copiedFrom; // -1: times unchanged
};

class DeviceModeChangeTest : public ::testing::TestWithParam<ModeChangeCase> {};

TEST_P(DeviceModeChangeTest, MakesTheTimesEqualBeforeTheModeIsStored)
{
    // Mask 0x29 covers rows 0, 3 and 5. Choosing mode 1 or 2 copies row 0 into all seven rows,
    // mode 3 copies row 5, and mode 4 keeps every row; the mask is never touched.
    WeekProgram program = DecodeTimeBlock(Block(0x29, 4));
    const std::vector<uint16_t> before = Times(program);
    ASSERT_TRUE(program.ChooseMode(GetParam().mode));
    EXPECT_EQ(program.mode(), GetParam().mode);
    EXPECT_EQ(program.dayMask(), 0x29);
    const std::vector<uint16_t> expected =
        GetParam().copiedFrom < 0 ? before
                                  : std::vector<uint16_t>(kDayRows, before[static_cast<std::size_t>(GetParam().copiedFrom)]);
    EXPECT_EQ(Times(program), expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, DeviceModeChangeTest,
                         ::testing::Values(ModeChangeCase{1, 0}, ModeChangeCase{2, 0}, ModeChangeCase{3, 5},
                                           ModeChangeCase{4, -1}));

TEST(DeviceWeekTest, ModesOutsideTheRadiosAreRefused)
{
    // Values outside 1 to 4 return false and leave the block byte for byte as it was.
    for (const int mode : {0, 5, 255, -1}) {
        WeekProgram program = DecodeTimeBlock(Block(0x29, 4));
        EXPECT_FALSE(program.ChooseMode(mode)) << mode;
        EXPECT_EQ(EncodeTimeBlock(program), Block(0x29, 4)) << mode;
    }
}

TEST(DeviceWeekTest, DayButtonsRewriteTheWholeMask)
{
    WeekProgram program = DecodeTimeBlock(Block(0xFF, 4));
    // Rows 0, 2 and 6 give 0x45, and bit 7 of the old 0xFF is gone, so the mask is replaced rather
    // than merged.
    program.SetDayRows(RowBit(0) | RowBit(2) | RowBit(6));
    EXPECT_EQ(program.dayMask(), 0x45);
    EXPECT_EQ(program.CoveredRows(), RowBit(0) | RowBit(2) | RowBit(6));
}

class DeviceWeekImageTest : public test::LoadedImages {
protected:
    // Starts of the A and B block tables; each slot's block lies 16 bytes further on.
    static constexpr uint32_t kBlocksA = 0x0680;
    static constexpr uint32_t kBlocksB = 0x0BC0;

    [[nodiscard]] TimeBlockBytes BlockAt(uint32_t address) const
    {
        const std::vector<uint8_t> bytes = Current(address, kTimeBlockSize);
        TimeBlockBytes block{};
        std::copy(bytes.begin(), bytes.end(), block.begin());
        return block;
    }
};

TEST_F(DeviceWeekImageTest, StoresOnlyTheChosenBlockOfTheSlot)
{
    FillCurrent(7);
    WeekProgram program(kDeviceWeek);
    // Slot 3, block B, is read from kBlocksB + 48.
    ASSERT_EQ(LoadDeviceWeek(manager_, 3, TimeBlockKind::B, program), kOk);
    EXPECT_EQ(EncodeTimeBlock(program), BlockAt(kBlocksB + 16 * 3));

    const std::vector<uint8_t> image = Current(0, CSpeicher::kSize);
    // Mode 1 makes the edit of row 0 reach all seven rows, which the reload checks.
    ASSERT_TRUE(program.ChooseMode(1));
    (void)program.EditTime(0, 0, MakeTimeWord(7, 45, 14));
    ASSERT_EQ(StoreDeviceWeek(manager_, 3, TimeBlockKind::B, program), kOk);

    const std::vector<uint8_t> after = Current(0, CSpeicher::kSize);
    const TimeBlockBytes stored = EncodeTimeBlock(program);
    // Every byte outside 0x0BF0 to 0x0BFF, slot 3's B block, must match the image taken before the
    // store.
    for (uint32_t at = 0; at < CSpeicher::kSize; ++at) {
        const bool inBlock = at >= kBlocksB + 16 * 3 && at < kBlocksB + 16 * 4;
        ASSERT_EQ(after[at], inBlock ? stored[at - (kBlocksB + 16 * 3)] : image[at]) << std::hex << at;
    }
    WeekProgram reloaded(kDeviceWeek);
    ASSERT_EQ(LoadDeviceWeek(manager_, 3, TimeBlockKind::B, reloaded), kOk);
    EXPECT_EQ(Times(reloaded), std::vector<uint16_t>(kDayRows, 0xE1D1)); // 7:45 = 465 minutes, option 14
    EXPECT_EQ(reloaded.mode(), 1);
}

TEST_F(DeviceWeekImageTest, BlockAIsTheOtherBlock)
{
    FillCurrent(8);
    WeekProgram program(kDeviceWeek);
    ASSERT_EQ(LoadDeviceWeek(manager_, 0, TimeBlockKind::A, program), kOk);
    EXPECT_EQ(EncodeTimeBlock(program), BlockAt(kBlocksA));
    EXPECT_NE(BlockAt(kBlocksA), BlockAt(kBlocksB)); // random bytes: a mix-up would show
}

TEST_F(DeviceWeekImageTest, SlotsOutsideTheTableFail)
{
    WeekProgram program(kDeviceWeek);
    // Negative slots and slots from 81 up are refused with kFailed by both load and store.
    for (const int slot : {-1, 81, 1000}) {
        EXPECT_EQ(LoadDeviceWeek(manager_, slot, TimeBlockKind::B, program), kFailed) << slot;
        EXPECT_EQ(StoreDeviceWeek(manager_, slot, TimeBlockKind::A, program), kFailed) << slot;
    }
}

} // namespace
} // namespace quillon
