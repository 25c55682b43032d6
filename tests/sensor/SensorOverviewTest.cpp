/*
 * Checks BuildOverviewRows. For each named threshold group of a sensor it lists rows of five cells
 * (group number, group name, condition, state, value), then one empty closing row. GroupRows cuts
 * the list from one group's first row to the next group's first row. OverviewReceivers lists the
 * used code-list entries with their groups. The tests set bytes in a group's threshold block and
 * in the twilight table through the manager, then compare cells with the German texts of object 2.
 */
#include "SensorOverviewFixture.h"

#include "TwilightWeek.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace quillon {
namespace {

constexpr int kRowTexts = 2;

class SensorOverviewTest : public test::SensorOverviewFixture {
protected:
    [[nodiscard]] std::vector<OverviewRow> Rows(const std::string& sensorCode = test::kSampleSensor)
    {
        return BuildOverviewRows(manager_, sensorCode, Describer(), texts_);
    }
    [[nodiscard]] std::string RowText(int line) const { return Text(kRowTexts, line); }
    // Every condition of the group off.
    void AllOff(int group) { std::fill(Block(group), Block(group) + 22, uint8_t{0}); }
    // The value column of the rows, in order.
    static std::vector<std::string> Values(const std::vector<OverviewRow>& rows)
    {
        std::vector<std::string> values;
        for (const OverviewRow& row : rows)
            values.push_back(row.cells[4]);
        return values;
    }
};

TEST_F(SensorOverviewTest, OnlyNamedGroupsHaveRowsEachClosedByAnEmptyRow)
{
    // Only groups 1 and 3 are named, so groups 0, 2 and 4 have no rows.
    NameGroup(1, "Süd");
    NameGroup(3, "Nord");
    AllOff(1);
    AllOff(3);
    const std::vector<OverviewRow> rows = Rows();
    // Seven conditions and the closing row per group.
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0].cells[0], "1");
    EXPECT_EQ(rows[0].cells[1], "Süd");
    EXPECT_EQ(rows[8].cells[0], "3");
    EXPECT_EQ(rows[8].cells[1], "Nord");
    // The closing rows equal a default row, with all cells empty.
    EXPECT_EQ(rows[7], OverviewRow{});
    EXPECT_EQ(rows[15], OverviewRow{});
    const int conditions[] = {0, 1, 2, 3, 4, 5, 6};
    for (int k : conditions) {
        EXPECT_EQ(rows[static_cast<std::size_t>(k)].cells[2], RowText(k));
        EXPECT_EQ(rows[static_cast<std::size_t>(k)].cells[3], RowText(8)) << "inactive";
        EXPECT_EQ(rows[static_cast<std::size_t>(k)].cells[4], "");
    }
}

TEST_F(SensorOverviewTest, WithoutSensorCodeThereAreNoRows)
{
    NameGroup(0, "A");
    EXPECT_TRUE(Rows("").empty());
}

TEST_F(SensorOverviewTest, ActiveConditionsShowTheirValues)
{
    NameGroup(0, "Dach");
    AllOff(0);
    uint8_t* block = Block(0);
    // Byte 1 switches brightness on. Bytes 7, 12 and 13 are shown one higher than stored, so 49, 2
    // and 29 read as 50, 3 and 30.
    block[1] = 1;  // brightness 50, delays 3 and 30
    block[7] = 49;
    block[12] = 2;
    block[13] = 29;
    // Byte 0 switches the sun condition on, and bytes 8 to 11 set its direction. The azimuth range
    // runs from 337.5 - 45 = 292.5 to 337.5 + 45 - 360 = 22.5, so it wraps past 360 degrees.
    block[0] = 1;  // azimuth 337.5 ± 45, elevation 45 ± 16
    block[8] = 15;
    block[9] = 2;
    block[10] = 2;
    block[11] = 2;
    // Byte 6 switches temperature on, and a stored 0 in byte 20 is shown as -5 °C.
    block[6] = 1;  // -5 °C
    block[20] = 0;
    // Byte 3 switches wind on. Bytes 18 and 19 hold 0x0140 low byte first, which is 320 tenths and
    // shows as 32. Byte 4 switches rain on.
    block[3] = 1;  // 32.0 units of wind
    block[18] = 0x40;
    block[19] = 0x01;
    block[4] = 1;
    const std::vector<std::string> values = Values(Rows());
    // Active conditions can take more than one row, so there are more values here than conditions.
    // The empty values belong to conditions that are off and to the closing row.
    const std::vector<std::string> expected = {
        "Helligkeitsschwelle 50", "Verz\xF6gerung 1: 3", "Verz\xF6gerung 2: 30",
        "Azimut von 292.5\xB0 bis 22.5\xB0", "H\xF6he von 29.0\xB0 bis 61.0\xB0",
        "Temperaturschwelle -5 \xB0" "C", "", "", "Windschwelle 32 m/s", "schaltet bei Regen", ""};
    EXPECT_EQ(values, expected);
}

TEST_F(SensorOverviewTest, MorningTwilightListsItsDaysBrightnessAndTimes)
{
    NameGroup(2, "Flur");
    AllOff(2);
    uint8_t* block = Block(2);
    // Bit 0 of byte 2 switches morning twilight on. Byte 16 is the day mask, and 0x03 selects rows
    // 0 and 6. Byte 14 is the brightness, shown one higher as 20 Lux.
    block[2] = 0x01;
    block[16] = 0x03; // rows 0 and 6
    block[14] = 19;
    uint8_t* table = nullptr;
    ASSERT_EQ(manager_.GetSensorTwilightTimes(&table), kOk);
    // Each table place holds the minute, then the hour.
    table[TwilightRowOffset(2, 0)] = 5; // row 0: 6:05
    table[TwilightRowOffset(2, 0) + 1] = 6;
    table[TwilightRowOffset(2, 6)] = 30; // row 6: 8:30
    table[TwilightRowOffset(2, 6) + 1] = 8;
    const std::vector<OverviewRow> rows = Rows();
    ASSERT_GE(rows.size(), 7u);
    // Morning twilight takes rows 3 to 6: days, brightness, then one time for each selected day.
    EXPECT_EQ(rows[3].cells[2], RowText(3));
    EXPECT_EQ(rows[3].cells[3], RowText(7));
    EXPECT_EQ(rows[3].cells[4], "Mo -- -- -- -- -- So");
    EXPECT_EQ(rows[4].cells[4], "20 Lux");
    EXPECT_EQ(rows[5].cells[4], "Mo: 6:05");
    EXPECT_EQ(rows[6].cells[4], "So: 8:30");
    EXPECT_EQ(rows[7].cells[2], RowText(4)) << "evening twilight follows";
}

TEST_F(SensorOverviewTest, GroupRowsRunToTheNextGroupsFirstRow)
{
    NameGroup(0, "A");
    NameGroup(4, "E");
    const std::vector<OverviewRow> rows = Rows();
    // The search starts after row 0, which begins group A, and finds where group E begins.
    const auto second = std::find_if(rows.begin() + 1, rows.end(), [](const OverviewRow& r) { return r.StartsGroup(); });
    ASSERT_NE(second, rows.end());
    const auto split = static_cast<std::size_t>(second - rows.begin());
    EXPECT_EQ(GroupRows(rows, 0).size(), split);
    EXPECT_EQ(GroupRows(rows, split).size(), rows.size() - split);
    EXPECT_EQ(GroupRows(rows, split).front().cells[1], "E");
}

TEST_F(SensorOverviewTest, ReceiversAreTheUsedEntriesWithTheirGroups)
{
    const std::vector<OverviewReceiver> receivers = OverviewReceivers(manager_, Describer());
    // Entries 4..44 of the sample are erased (FF FF FF): no receivers.
    ASSERT_EQ(receivers.size(), 4u);
    EXPECT_EQ(receivers[1].address, "41 1A 01");
    EXPECT_EQ(receivers[1].group, 0);
    EXPECT_EQ(receivers[3].description.description, "Empf\xE4nger 451A03");
}

} // namespace
} // namespace quillon
