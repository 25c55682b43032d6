/*
 * Checks twilight week programs of a sensor. It covers where each group's day row sits in the
 * twilight table and how DecodeTwilight turns a row's minute and hour bytes, plus a day mask from
 * the threshold block, into a WeekProgram that EncodeTwilight writes back. It also checks how the
 * chosen mode decides which rows an edited time reaches, and how LoadTwilightWeek and
 * StoreTwilightWeek do all this inside a loaded sensor image.
 */
#include "EditingFixture.h"
#include "TwilightWeek.h"

#include "Status.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace quillon {
namespace {

using test::Times;

using Table = std::array<uint8_t, kTwilightTableSize>;
using Threshold = std::array<uint8_t, kThresholdBlockSize>;

struct OffsetCase {
    int group;
    int row;
    std::size_t offset;
};

class TwilightOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(TwilightOffsetTest, RowsLieWhereTheSensorKeepsThem)
{
    EXPECT_EQ(TwilightRowOffset(GetParam().group, GetParam().row), GetParam().offset);
}

// The expected offsets put row 6 of all five groups first, with groups 4 bytes apart, and then
// rows 0 to 5, each 20 bytes further on. For example, group 2 row 4 is at 20 + 4 * 20 + 2 * 4 =
// 108.
INSTANTIATE_TEST_SUITE_P(Rows, TwilightOffsetTest,
                         ::testing::Values(OffsetCase{0, 6, 0}, OffsetCase{4, 6, 16}, OffsetCase{0, 0, 20},
                                           OffsetCase{1, 0, 24}, OffsetCase{2, 4, 108}, OffsetCase{0, 5, 120},
                                           OffsetCase{4, 5, 136}));

// The 35 rows of the table do not overlap and fill it.
TEST(TwilightWeekTest, EveryRowOfEveryGroupHasItsOwnFourBytes)
{
    std::set<std::size_t> offsets;
    for (int g = 0; g < kTwilightGroups; ++g) {
        for (int r = 0; r < kDayRows; ++r) {
            const std::size_t at = TwilightRowOffset(g, r);
            EXPECT_EQ(at % 4, 0u);
            EXPECT_LE(at + 4, kTwilightTableSize);
            offsets.insert(at);
        }
    }
    // Five groups of seven rows, each row at its own four-byte-aligned offset.
    EXPECT_EQ(offsets.size(), 35u);
}

TEST(TwilightWeekTest, MorningAndEveningAreMinuteThenHour)
{
    Table table{};
    Threshold threshold{};
    const std::size_t at = TwilightRowOffset(3, 2);
    table[at] = 15;     // morning minute
    table[at + 1] = 6;  // morning hour
    table[at + 2] = 45; // evening minute
    table[at + 3] = 21; // evening hour
    // Byte 16 of the threshold block is the morning day mask and byte 17 the evening one; 0x03
    // sets bits 0 and 1, and 0x40 sets bit 6.
    threshold[16] = 0x03;
    threshold[17] = 0x40;
    const WeekProgram morning = DecodeTwilight(table, threshold, 4, 3, TwilightTime::Morning);
    const WeekProgram evening = DecodeTwilight(table, threshold, 4, 3, TwilightTime::Evening);
    EXPECT_EQ(morning.FormatTime(2), "6:15");
    EXPECT_EQ(evening.FormatTime(2), "21:45");
    EXPECT_EQ(morning.CoveredRows(), RowBit(6) | RowBit(0)); // bit 0 = row 6, bit 1 = row 0
    // Bit 6 is row 5, because every bit above 0 stands for the row one below its number.
    EXPECT_EQ(evening.CoveredRows(), RowBit(5));
}

TEST(TwilightWeekTest, EncodingTouchesOnlyItsGroupAndTimeOfDay)
{
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        const Table table = test::RandomArray<kTwilightTableSize>(seed);
        const Threshold threshold = test::RandomArray<kThresholdBlockSize>(seed + 100);
        for (int g = 0; g < kTwilightGroups; ++g) {
            for (const TwilightTime time : {TwilightTime::Morning, TwilightTime::Evening}) {
                WeekProgram program = DecodeTwilight(table, threshold, 4, g, time);
                Table copy = table;
                Threshold copyThreshold = threshold;
                EncodeTwilight(program, g, time, copy, copyThreshold);
                // Decoding and then encoding without an edit must leave both blocks byte for byte
                // as they were, even with random contents.
                EXPECT_EQ(copy, table);
                EXPECT_EQ(copyThreshold, threshold);

                program.SetDayRows(kAllRows);
                (void)program.EditTime(0, 0, 0xFFFF);
                // Covering all rows turns the mask byte into 0x7F, and only row 0's pair of bytes
                // takes the 0xFF of the edited time. The morning pair is the slot's first two
                // bytes and the evening pair its last two.
                EncodeTwilight(program, g, time, copy, copyThreshold);
                const std::size_t at = TwilightRowOffset(g, 0) + (time == TwilightTime::Morning ? 0 : 2);
                for (std::size_t i = 0; i < kTwilightTableSize; ++i)
                    EXPECT_EQ(copy[i], i == at || i == at + 1 ? 0xFF : table[i]) << i;
                const std::size_t maskByte = time == TwilightTime::Morning ? 16 : 17;
                for (std::size_t i = 0; i < kThresholdBlockSize; ++i)
                    EXPECT_EQ(copyThreshold[i], i == maskByte ? 0x7F : threshold[i]) << i;
            }
        }
    }
}

struct TwilightEditCase {
    uint8_t mode;
    uint8_t mask;
    int row;
    RowSet written;
};

class TwilightEditTest : public ::testing::TestWithParam<TwilightEditCase> {};

TEST_P(TwilightEditTest, TheModeDecidesTheRowsATimeGoesTo)
{
    Table table = test::RandomArray<kTwilightTableSize>(3);
    Threshold threshold{};
    // Only the evening mask is set, matching the evening program of group 1 decoded below.
    threshold[17] = GetParam().mask;
    WeekProgram program = DecodeTwilight(table, threshold, GetParam().mode, 1, TwilightTime::Evening);
    const std::vector<uint16_t> before = Times(program);
    // 18:05 as hour and minute bytes, which is 0x1205.
    const uint16_t time = ComposeTime(TimeCoding::HourMinuteBytes, {18, 5}, 0);
    EXPECT_EQ(program.EditTime(GetParam().row, 0, time), GetParam().written);
    for (int r = 0; r < kDayRows; ++r)
        EXPECT_EQ(program.Time(r), Contains(GetParam().written, r) ? time : before[static_cast<std::size_t>(r)]) << r;
}

// Mode 1 reaches every row, mode 2 the workday rows and mode 3 the weekend rows, so an edit of row
// 5 in mode 2 writes nothing. In modes 4 and 9 the mask decides, so with 0x01 only an edit of row
// 6 lands.
INSTANTIATE_TEST_SUITE_P(Modes, TwilightEditTest,
                         ::testing::Values(TwilightEditCase{1, 0x7F, 6, kAllRows},
                                           TwilightEditCase{2, 0x7F, 1, kWorkdayRows},
                                           TwilightEditCase{2, 0x7F, 5, kNoRows},
                                           TwilightEditCase{3, 0x7F, 6, kWeekendRows},
                                           TwilightEditCase{4, 0x01, 6, RowBit(6)},
                                           TwilightEditCase{4, 0x01, 0, kNoRows},
                                           TwilightEditCase{4, 0x02, 0, RowBit(0)},
                                           TwilightEditCase{9, 0x02, 0, RowBit(0)}));

TEST(TwilightWeekTest, ModesOneToThreeTurnEveryDayOnWithoutCopyingTimes)
{
    const Table table = test::RandomArray<kTwilightTableSize>(4);
    Threshold threshold{};
    // 0x85 sets bits 0, 2 and 7, and bit 7 lies beyond the seven days.
    threshold[16] = 0x85;
    for (const int mode : {1, 2, 3}) {
        WeekProgram program = DecodeTwilight(table, threshold, 4, 0, TwilightTime::Morning);
        const std::vector<uint16_t> before = Times(program);
        ASSERT_TRUE(program.ChooseMode(mode));
        // Each of these modes rewrites the mask to all seven days but leaves every row's time as
        // it was decoded.
        EXPECT_EQ(program.dayMask(), 0x7F) << mode;
        EXPECT_EQ(program.CoveredRows(), kAllRows) << mode;
        EXPECT_EQ(Times(program), before) << mode;
    }
    WeekProgram program = DecodeTwilight(table, threshold, 2, 0, TwilightTime::Morning);
    ASSERT_TRUE(program.ChooseMode(4));
    // Mode 4 keeps the decoded mask as stored, stray bit 7 included, while CoveredRows sees only
    // rows 6 and 1.
    EXPECT_EQ(program.dayMask(), 0x85);
    EXPECT_EQ(program.CoveredRows(), RowBit(6) | RowBit(1));
    // ChooseMode refuses 0 and 5, while it accepts 1 to 4 above.
    EXPECT_FALSE(program.ChooseMode(0));
    EXPECT_FALSE(program.ChooseMode(5));
}

TEST(TwilightWeekTest, DayButtonsUseTheSensorsBitOrder)
{
    WeekProgram program(kTwilightWeek);
    // Starting from an all-ones mask shows that SetDayRows rebuilds the whole mask, dropping bit
    // 7, rather than adding bits to it.
    program.SetStoredDayMask(0xFF);
    program.SetDayRows(RowBit(0) | RowBit(6));
    EXPECT_EQ(program.dayMask(), 0x03);
    program.SetDayRows(RowBit(5));
    EXPECT_EQ(program.dayMask(), 0x40);
}

class TwilightImageTest : public test::LoadedImages {};

TEST_F(TwilightImageTest, StoresInPlaceAndWritesTheLevelOnlyWhenItChanged)
{
    FillSensor(11);
    const uint8_t zero = 0;
    // Address 0x04BB plus the group number holds each group's mode byte, and a stored 0 loads as
    // mode 1.
    ASSERT_EQ(manager_.StoreSensorData(0x04BB + 2, 1, &zero), kOk); // group 2 never stored a mode
    const std::vector<uint8_t> image = Sensor(0, CSpeicherUWS::kSize);

    WeekProgram program(kTwilightWeek);
    ASSERT_EQ(LoadTwilightWeek(manager_, 2, TwilightTime::Evening, program), kOk);
    EXPECT_EQ(program.mode(), 1);
    ASSERT_EQ(StoreTwilightWeek(manager_, 2, TwilightTime::Evening, program), kOk);
    EXPECT_EQ(Sensor(0, CSpeicherUWS::kSize), image); // nothing edited, nothing changed

    // Mode 3 sends the edit of row 6 to the weekend rows, which the expected bytes below show to
    // be rows 5 and 6.
    ASSERT_TRUE(program.ChooseMode(3));
    (void)program.EditTime(6, 0, ComposeTime(TimeCoding::HourMinuteBytes, {17, 40}, 0));
    ASSERT_EQ(StoreTwilightWeek(manager_, 2, TwilightTime::Evening, program), kOk);

    // The twilight table starts at 0x400 of the sensor image, and the evening minute and hour sit
    // at slot bytes 2 and 3. Threshold blocks lie 22 bytes apart from 0x106.
    std::vector<uint8_t> expected = image;
    expected[0x400 + TwilightRowOffset(2, 5) + 2] = 40;
    expected[0x400 + TwilightRowOffset(2, 5) + 3] = 17;
    expected[0x400 + TwilightRowOffset(2, 6) + 2] = 40;
    expected[0x400 + TwilightRowOffset(2, 6) + 3] = 17;
    expected[0x106 + 22 * 2 + 17] = 0x7F; // evening mask of group 2's threshold block
    expected[0x04BB + 2] = 3;
    const std::vector<uint8_t> after = Sensor(0, CSpeicherUWS::kSize);
    for (uint32_t at = 0; at < CSpeicherUWS::kSize; ++at)
        ASSERT_EQ(after[at], expected[at]) << std::hex << at;

    WeekProgram reloaded(kTwilightWeek);
    ASSERT_EQ(LoadTwilightWeek(manager_, 2, TwilightTime::Evening, reloaded), kOk);
    EXPECT_EQ(reloaded.mode(), 3);
    EXPECT_EQ(reloaded.FormatTime(5), "17:40");
}

TEST_F(TwilightImageTest, GroupsOutsideAToEFail)
{
    WeekProgram program(kTwilightWeek);
    // Groups run from 0 to 4, so both neighbours outside that range must fail for load and for
    // store.
    for (const int group : {-1, 5}) {
        EXPECT_EQ(LoadTwilightWeek(manager_, group, TwilightTime::Morning, program), kFailed) << group;
        EXPECT_EQ(StoreTwilightWeek(manager_, group, TwilightTime::Morning, program), kFailed) << group;
    }
}

TEST_F(TwilightImageTest, WithoutASensorImageNothingIsRead)
{
    // Once the sensor image is deleted, both calls report kFailed.
    manager_.DeleteSensorImage();
    WeekProgram program(kTwilightWeek);
    EXPECT_EQ(LoadTwilightWeek(manager_, 0, TwilightTime::Morning, program), kFailed);
    EXPECT_EQ(StoreTwilightWeek(manager_, 0, TwilightTime::Morning, program), kFailed);
}

} // namespace
} // namespace quillon
