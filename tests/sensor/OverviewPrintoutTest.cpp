/*
 * Checks BuildOverviewPrintout. It turns the sample sensor's overview rows into a printout with
 * one section per named threshold group, holding that group's rows, receivers and closing line.
 * The printout also has a page heading, a print date line, page-number text and a numbered list of
 * all receivers with their group labels. Build fixes the clock so the date line can be compared
 * exactly. The tests edit the group area through the manager before building.
 */
#include "OverviewPrintout.h"
#include "SensorOverviewFixture.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

constexpr int kPrintTexts = 5;

class OverviewPrintoutTest : public test::SensorOverviewFixture {
protected:
    OverviewPrintout Build(bool fromSensorOrFile)
    {
        const std::vector<OverviewRow> rows = BuildOverviewRows(manager_, test::kSampleSensor, Describer(), texts_);
        // tm_mon counts from zero, so 4 prints as month 05. Minutes print with two digits, so 5
        // prints as 05.
        std::tm now{};
        now.tm_mday = 3;
        now.tm_mon = 4;
        now.tm_year = 126;
        now.tm_hour = 7;
        now.tm_min = 5;
        return BuildOverviewPrintout(manager_, test::kSampleSensor, Describer(), texts_, rows, fromSensorOrFile, now);
    }
};

TEST_F(OverviewPrintoutTest, OneSectionPerNamedGroupWithItsRowsAndReceivers)
{
    // The name holds doubled backslashes. The heading and the rows keep them as they are; only the
    // closing line halves them.
    NameGroup(0, "Dach\\\\Nord");
    NameGroup(3, "Keller");
    // Entry 2 moves to group D.
    uint8_t* area = nullptr;
    ASSERT_EQ(manager_.GetSensorGroups(&area), kOk);
    // Group positions start at byte 10 of the area. Position 2 of group A is emptied with 0xFF,
    // and position 27, the first of group D, gets entry 2. Receiver 43 1A 02 then shows under the
    // group named at index 3.
    area[10 + 2] = 0xFF;
    area[10 + 27] = 2;
    const OverviewPrintout printout = Build(true);

    ASSERT_EQ(printout.groups.size(), 2u);
    const PrintedGroup& roof = printout.groups[0];
    EXPECT_EQ(roof.heading, "Grenzwertgruppe Dach\\\\Nord");
    EXPECT_EQ(roof.rows.front()[0], "Dach\\\\Nord");
    EXPECT_EQ(roof.rows.front()[1], "Helligkeit");
    // Group A keeps entries 0, 1 and 3, the sensor's own code first. The type is the code's top
    // byte in decimal, so 0x69 prints as 105.
    EXPECT_EQ(roof.receivers, (std::vector<std::string>{"Empf\xE4nger 690A1B (Typ 105), Adresse 69 0A 1B",
                                                         "Empf\xE4nger 411A01 (Typ 65), Adresse 41 1A 01",
                                                         "Empf\xE4nger 451A03 (Typ 69), Adresse 45 1A 03"}));
    EXPECT_EQ(roof.closing, "Die Werte der Gruppe Dach\\Nord stammen aus dem Sensor oder aus einer Datei.")
        << "doubled backslashes become single ones in the closing line";
    // Only the moved entry 2 is listed under the second named group.
    EXPECT_EQ(printout.groups[1].receivers,
              (std::vector<std::string>{"Empf\xE4nger 431A02 (Typ 67), Adresse 43 1A 02"}));

    EXPECT_EQ(printout.pageHeading, "Umweltsensor 69 0A 1B: \xDC" "bersicht der Grenzwertgruppen");
    EXPECT_EQ(printout.dateLine, "Gedruckt am 3.05.2026 um 7:05 Uhr");
    EXPECT_EQ(PageNumberText(printout, 2, 7), "Seite 2 von 7");
    EXPECT_EQ(printout.receiversHeading, "Alle Empf\xE4nger von Umweltsensor 69 0A 1B");
    ASSERT_EQ(printout.receivers.size(), 4u);
    EXPECT_EQ(printout.receivers[2].group, "Keller");
    // The list numbers its lines from 1, so entry 2 is the third line.
    EXPECT_EQ(printout.receivers[2].line, "3. Empf\xE4nger 431A02 (Typ 67), Adresse 43 1A 02");
}

TEST_F(OverviewPrintoutTest, ReceiversOfUnnamedGroupsAreLeftOutAndUngroupedOnesSaySo)
{
    NameGroup(1, "B");
    uint8_t* area = nullptr;
    ASSERT_EQ(manager_.GetSensorGroups(&area), kOk);
    // Group A has no name, so its receivers are left out of both the sections and the full list.
    // Only the ungrouped entry 3 remains, and it carries the no-group label.
    area[10 + 3] = 0xFF; // entry 3 in no group; entries 0..2 stay in the unnamed group A
    const OverviewPrintout printout = Build(false);
    ASSERT_EQ(printout.receivers.size(), 1u);
    EXPECT_EQ(printout.receivers[0].group, Text(kPrintTexts, 11));
    EXPECT_EQ(printout.receivers[0].line, "1. Empf\xE4nger 451A03 (Typ 69), Adresse 45 1A 03");
    ASSERT_EQ(printout.groups.size(), 1u);
    // Build(false) picks the closing line saying the values are defaults.
    EXPECT_TRUE(printout.groups[0].receivers.empty());
    EXPECT_EQ(printout.groups[0].closing, "Die Werte der Gruppe B sind Vorgaben; sie wurden weder aus dem Sensor noch "
                                          "aus einer Datei gelesen.");
}

} // namespace
} // namespace quillon
