/*
 * Tests the sensor's group page, screen 11. The page lists the sample sensor's receivers with
 * their threshold group and group name, and a radio moves the chosen receiver to another group.
 * Choices stay in the page until CommitEdits. The commit writes the group ranges at kGroupArea and
 * the index list at kIndexList of the sensor image. A range table that does not join up is
 * reported and reset. Before opening the page, the fixture adds a receiver at code-list entry 4
 * and names group 0. Rows are found by the start of their address column.
 */
#include "SensorGroupsFixture.h"

#include "CMyButton.h"
#include "CScreenUWSGruppe.h"
#include "MessageTexts.h"
#include "SensorNameList.h"
#include "ThresholdGroups.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

// Start of the group area: its first 10 bytes are five start/end pairs of index-list positions,
// and the index list follows right after them.
constexpr uint32_t kGroupArea = 0x500;
constexpr uint32_t kIndexList = 0x50A;
// Code-list entries are 4 bytes each, so entry 4 starts at kCodeList + 16.
constexpr uint32_t kCodeList = 0x1200;
// Columns of the page's list.
enum : int { kGroupColumn = 0, kNameColumn = 1, kCodeColumn = 2 };

class SensorGroupScreenTest : public test::SensorGroupsFixture {
protected:
    // The sample, with a receiver of type 0x6F (which no group switches) as code-list entry 4.
    void Enter()
    {
        // EnterWithSample's ASSERTs return only from that helper, so a fatal failure is checked
        // here before going on.
        EnterWithSample();
        if (::testing::Test::HasFatalFailure())
            return;
        PutSensorBytes(kCodeList + 4 * 4, {0x6F, 0x1A, 0x05, 0x00});
        ASSERT_EQ(dialog->SensorNames()->SetSavedName(ReceiverCode(0x6F1A05), "Wetterstation"), 0);
        NameGroup(0, "Dach");
        ASSERT_TRUE(GoTo(11));
    }
    [[nodiscard]] CScreenUWSGruppe& Page() const { return *static_cast<CScreenUWSGruppe*>(dialog->ActiveScreen()); }
    [[nodiscard]] QTreeWidget* List() const { return Page().List(); }
    // The row whose address column starts with the code ("43 1A 02"); -1 when none.
    [[nodiscard]] int RowOf(const std::string& code) const
    {
        for (int row = 0; row < List()->topLevelItemCount(); ++row)
            if (List()->topLevelItem(row)->text(kCodeColumn).startsWith(QString::fromStdString(code)))
                return row;
        return -1;
    }
    [[nodiscard]] std::string Cell(const std::string& code, int column) const
    {
        const int row = RowOf(code);
        return row >= 0 ? List()->topLevelItem(row)->text(column).toStdString() : "(no row)";
    }
    // Chooses the receiver, then clicks the radio of group k.
    void Assign(const std::string& code, int k)
    {
        // The radio must be enabled before it is clicked, so a disabled radio fails the test
        // instead of being clicked without effect.
        ClickRow(List(), RowOf(code));
        ASSERT_TRUE(Page().Radio(k)->isEnabled()) << code;
        Click(Page().Radio(k));
    }
    [[nodiscard]] bool RadiosEnabled() const
    {
        for (int k = 0; k < CScreenUWSGruppe::kRadios; ++k)
            if (Page().Radio(k)->isEnabled())
                return true;
        return false;
    }
};

TEST_F(SensorGroupScreenTest, ListsTheReceiversSortedByGroup)
{
    Enter();
    // Five rows: the three sample receivers, the sensor 69 0A 1B and the added 6F 1A 05.
    ASSERT_EQ(List()->topLevelItemCount(), 5);
    EXPECT_EQ(Page().Radio(0)->text(), QStringLiteral("Dach")) << "a named group's radio shows its name";
    EXPECT_EQ(Page().Radio(1)->text().toStdString(), ScreenText(0, 2)) << "an unnamed one keeps its caption";
    // "-1" sorts before "0".
    EXPECT_EQ(List()->topLevelItem(0)->text(kGroupColumn), QStringLiteral("-1"));
    EXPECT_EQ(Cell("6F 1A 05", kNameColumn), "") << "the receiver of type 0x6F has no group name";
    for (const char* code : {"69 0A 1B", "41 1A 01", "43 1A 02", "45 1A 03"}) {
        EXPECT_EQ(Cell(code, kGroupColumn), "0") << code;
        EXPECT_EQ(Cell(code, kNameColumn), "Dach") << code;
    }
}

TEST_F(SensorGroupScreenTest, ChoicesLandInTheGroupAreaWhenThePageStores)
{
    Enter();
    Assign("43 1A 02", 2);
    Assign("45 1A 03", 5);
    EXPECT_EQ(Cell("43 1A 02", kGroupColumn), "2");
    EXPECT_EQ(Cell("43 1A 02", kNameColumn), ScreenText(0, 3));
    EXPECT_EQ(Cell("45 1A 03", kNameColumn), ScreenText(0, 0));
    const std::vector<uint8_t> before = SensorBytes(kGroupArea, kGroupAreaSize);
    // Byte 10 + 2 is index-list position 2, which still holds entry 2 of group A until the commit.
    EXPECT_EQ(before[10 + 2], 2) << "nothing is stored before the page is left";

    Page().CommitEdits();
    const std::vector<uint8_t> ranges = SensorBytes(kGroupArea, 10);
    // After the commit each of the five groups spans nine positions: 0-8, 9-17, 18-26, 27-35 and
    // 36-44.
    EXPECT_EQ(ranges, (std::vector<uint8_t>{0, 8, 9, 17, 18, 26, 27, 35, 36, 44}));
    const std::vector<uint8_t> list = SensorBytes(kIndexList, 45);
    EXPECT_EQ(list[0], 0);
    EXPECT_EQ(list[1], 1);
    EXPECT_EQ(list[2], kEmptyPosition);
    EXPECT_EQ(list[3], kEmptyPosition) << "entry 3 is in no group now";
    EXPECT_EQ(list[18], 2) << "entry 2 stands first in group C";
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(SensorGroupScreenTest, TheSensorAndUngroupedReceiversCannotBeMoved)
{
    Enter();
    const std::vector<uint8_t> before = SensorBytes(kGroupArea, kGroupAreaSize);
    // Neither the sensor's own row nor the receiver of type 0x6F gets an enabled radio, and a
    // direct OnButtonC call must not move them either.
    for (const char* code : {"6F 1A 05", "69 0A 1B"}) {
        ClickRow(List(), RowOf(code));
        EXPECT_FALSE(RadiosEnabled()) << code;
        // Even a click that gets through leaves the row alone.
        Page().OnButtonC(Page().Radio(1));
    }
    EXPECT_EQ(Cell("6F 1A 05", kGroupColumn), "-1");
    EXPECT_EQ(Cell("69 0A 1B", kGroupColumn), "0");
    Page().CommitEdits();
    EXPECT_EQ(SensorBytes(kGroupArea, kGroupAreaSize), before);
}

TEST_F(SensorGroupScreenTest, AnInconsistentGroupAreaIsReportedAndReset)
{
    Enter();
    // The ranges no longer join up, because range A ends at 8 while range B starts at 10.
    PutSensorBytes(kGroupArea, {0, 8, 10, 17, 18, 26, 27, 35, 36, 44}); // range B starts one late
    Assign("41 1A 01", 1);
    Page().CommitEdits();
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages().front().text, kInconsistentGroupsText);
    EXPECT_EQ(boxes.Messages().front().caption, MessageText(kTextErrorCaption));
    // After the reset, group A spans positions 0-32 and groups B to E three positions each: 33-35,
    // 36-38, 39-41 and 42-44.
    EXPECT_EQ(SensorBytes(kGroupArea, 10), (std::vector<uint8_t>{0, 32, 33, 35, 36, 38, 39, 41, 42, 44}));
    // The move that found the fault is dropped; the rows stored after it go into the fresh split.
    std::vector<uint8_t> expected(45, kEmptyPosition);
    expected[0] = 0;
    expected[1] = 2;
    expected[2] = 3;
    // Positions 0 to 2 hold entries 0, 2 and 3, and every other position is empty.
    EXPECT_EQ(SensorBytes(kIndexList, 45), expected);
}

TEST_F(SensorGroupScreenTest, AColumnClickSortsAndTheNextOneReverses)
{
    Enter();
    // The same notice is clicked twice: the first click sorts ascending by code, so 41 1A 01
    // leads, and the second reverses the order, so 6F 1A 05 leads.
    ControlNotice notice;
    notice.column = kCodeColumn;
    Page().OnListColumnClick(notice, List());
    EXPECT_EQ(List()->topLevelItem(0)->text(kCodeColumn).left(8), QStringLiteral("41 1A 01"));
    Page().OnListColumnClick(notice, List());
    EXPECT_EQ(List()->topLevelItem(0)->text(kCodeColumn).left(8), QStringLiteral("6F 1A 05"));
}

} // namespace
} // namespace quillon
