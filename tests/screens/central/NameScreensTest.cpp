/*
 * Tests page 3, which edits the names, and page 4, which gives names to groups and devices. Both
 * run on the sample central opened in SetUp. Names are kept in the image as Windows-1252 and
 * converted to UTF-8 before they are compared with list texts. NameSetTest gives names 5, 7 and 12
 * texts, collects the indices of the device words in use, and makes group 0 hold name 5 and the
 * first two of those devices. The tests check the tree and list contents, that choosing a row
 * writes to the image at once, and that showing or marking a name writes nothing.
 */
#include "CentralPageFixture.h"

#include "CMyButton.h"
#include "CScreenNameAndern.h"
#include "CScreenNameSet.h"
#include "CSpeicherManager.h"
#include "CentralNames.h"
#include "DeviceSlots.h"
#include "GroupEntry.h"
#include "TextEncoding.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace quillon {
namespace {

constexpr int kNumberColumn = 0;
constexpr int kNameColumn = 1;

class NameScreensTest : public ::testing::Test, public test::CentralPageFixture {
protected:
    // Each test starts on a freshly opened sample, so names set by one test do not reach another.
    void SetUp() override { OpenOnSample(); }

    CScreenNameAndern& EditPage()
    {
        // EXPECT is used because the helper returns a reference to the active page.
        EXPECT_TRUE(GoTo(3));
        return Active<CScreenNameAndern>();
    }
    CScreenNameSet& AssignPage()
    {
        EXPECT_TRUE(GoTo(4));
        return Active<CScreenNameSet>();
    }
    [[nodiscard]] QTreeWidgetItem* Row(int index) const { return List()->topLevelItem(index); }
    // The image keeps names as Windows-1252, so they are converted before being compared with the
    // UTF-8 list texts.
    [[nodiscard]] static std::string Name(int n) { return Windows1252ToUtf8(Memory().GetName(n, ImageCopy::Current)); }
    [[nodiscard]] static std::string RowName(const QTreeWidgetItem* row) { return Utf8(row->text(kNameColumn)); }
};

// Both name pages show the third tab pressed; back and next lead from one to the other.
TEST_F(NameScreensTest, BothNamePagesShowTheNamesTab)
{
    // Tab 2 leads to screen 3. Next and back then move between screens 3 and 4, while tab 2 stays
    // pressed on both.
    ASSERT_TRUE(GoTo(1));
    QTest::mouseClick(dialog->TabButton(2), Qt::LeftButton);
    ProcessEvents();
    ASSERT_EQ(dialog->ActiveScreen()->ScreenNumber(), 3);
    EXPECT_TRUE(dialog->TabButton(2)->IsChecked());
    Leave("next");
    ASSERT_EQ(dialog->ActiveScreen()->ScreenNumber(), 4);
    EXPECT_TRUE(dialog->TabButton(2)->IsChecked());
    EXPECT_FALSE(dialog->TabButton(3)->IsChecked());
    Leave("back");
    EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), 3);
    // A second back leaves the name pages for screen 2, which is shown under tab 1.
    Leave("back");
    EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), 2);
    EXPECT_TRUE(dialog->TabButton(1)->IsChecked());
}

TEST_F(NameScreensTest, TheNameListShowsEveryNameWithNamesZeroAndOneAsNumberOne)
{
    const CScreenNameAndern& page = EditPage();
    const int count = Memory().GetNameCount2(ImageCopy::Current);
    // The sample's name count. Every one of these names gets a list row.
    ASSERT_EQ(count, 54);
    ASSERT_EQ(List()->topLevelItemCount(), count);
    // Rows 0 and 1 both show number 1. From row 2 on, the number equals the row index.
    EXPECT_EQ(Utf8(Row(0)->text(kNumberColumn)), "1");
    EXPECT_EQ(Utf8(Row(1)->text(kNumberColumn)), "1");
    for (int n = 0; n < count; ++n) {
        if (n >= 2) {
            EXPECT_EQ(Row(n)->text(kNumberColumn).toInt(), n);
        }
        EXPECT_EQ(RowName(Row(n)), Name(n)) << n;
    }
    EXPECT_TRUE(Edit()->text().isEmpty());
    // The edit stays disabled until a row is chosen.
    EXPECT_FALSE(Edit()->isEnabled()) << "a name is typed for a row";
    EXPECT_FALSE(page.Modified());
}

struct TypingCase {
    const char* typed; // UTF-8
    const char* name;  // as the list and the image keep it
};

TEST_F(NameScreensTest, ATypedNameBecomesUpperCaseWithItsUmlautsWrittenOut)
{
    // Typed letters become capitals, and capital umlauts are written out as two letters.
    // Lower-case umlauts stay as they are. The 40-letter input is cut to its first 32 letters.
    const TypingCase cases[] = {
        {"wohnzimmer", "WOHNZIMMER"},
        {"Übung im Ölkeller", "UEBUNG IM OELKELLER"},
        {"grün über Äpfeln", "GRüN üBER AEPFELN"},  // lower-case umlauts stay
        {"1. og links (süd)", "1. OG LINKS (SüD)"},
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmn", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF"},
    };
    EditPage();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const TypingCase& c = cases[i];
        // Rows 10 to 14 take the five names, one row per case.
        QTreeWidgetItem* row = Row(10 + i);
        ClickRow(List(), row);
        ASSERT_TRUE(Edit()->isEnabled());
        TypeOver(Edit(), QString::fromUtf8(c.typed));
        EXPECT_EQ(Utf8(Edit()->text()), c.name) << c.typed;
        EXPECT_EQ(RowName(row), c.name) << c.typed;
    }
    // Next stores the names, which the loop then reads back from the image.
    Leave("next");
    EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), 4);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        EXPECT_EQ(Name(10 + i), cases[i].name);
}

TEST_F(NameScreensTest, AnUmlautTypedInTheMiddlePutsTheCaretAfterItsTwoLetters)
{
    EditPage();
    ClickRow(List(), Row(5));
    // TypeOver turns "ABC" into the edit's text. The caret then goes after the first letter.
    TypeOver(Edit(), "ABC");
    Edit()->setCursorPosition(1);
    Type(Edit(), QString::fromUtf8("Ä"));
    // The "Ä" is written as "AE" after "A", and the caret lands after both letters, at 1 + 2 = 3.
    EXPECT_EQ(Utf8(Edit()->text()), "AAEBC");
    EXPECT_EQ(Edit()->cursorPosition(), 3);
    Type(Edit(), "x");
    // The following key goes after the inserted pair and is upper-cased.
    EXPECT_EQ(Utf8(Edit()->text()), "AAEXBC");
}

TEST_F(NameScreensTest, AnEmptyEditTakesNothingOver)
{
    const std::string before = Name(3);
    const CScreenNameAndern& page = EditPage();
    ClickRow(List(), Row(3));
    // Clearing the edit leaves the row's old name.
    TypeOver(Edit(), "");
    EXPECT_EQ(RowName(Row(3)), before) << "clearing the edit is no new name";
    // Moving to row 4 with the edit empty still writes nothing, and the edit then shows row 4's
    // name.
    ClickRow(List(), Row(4));
    EXPECT_EQ(RowName(Row(3)), before) << "nor is leaving the row with the edit empty";
    EXPECT_EQ(Utf8(Edit()->text()), RowName(Row(4)));
    EXPECT_FALSE(page.Modified());
    // Even after leaving by tab, the image keeps the old name.
    Leave("tab");
    EXPECT_EQ(Name(3), before);
}

// Clicking a row puts its name into the edit; that is no typing, even when the name is not in capitals.
TEST_F(NameScreensTest, ShowingANameInTheEditRenamesNothing)
{
    // A mixed-case name is written straight into the image. Typing would have produced capitals.
    ASSERT_EQ(Memory().SetName(6, "Keller unten"), 0);
    const CScreenNameAndern& page = EditPage();
    ClickRow(List(), Row(6));
    EXPECT_EQ(Utf8(Edit()->text()), "Keller unten");
    EXPECT_EQ(RowName(Row(6)), "Keller unten");
    ClickRow(List(), Row(7));
    // After a refresh the page still reports no modification, so the name is not written back
    // upper-cased.
    Refresh();
    EXPECT_FALSE(page.Modified());
    Leave("next");
    EXPECT_EQ(Name(6), "Keller unten");
}

// Group 0 has name 5 and the first two devices in use as members; group 1 has no name of its own.
// Names 5, 7 and 12 are given: the sample central has only a few names.
class NameSetTest : public NameScreensTest {
protected:
    // Extends the base SetUp, which has already opened the sample.
    void SetUp() override
    {
        NameScreensTest::SetUp();
        ASSERT_EQ(Memory().SetName(5, "WOHNEN"), 0);
        ASSERT_EQ(Memory().SetName(7, "KUECHE"), 0);
        ASSERT_EQ(Memory().SetName(12, "TERRASSE"), 0);
        // Collects the indices of the in-use device words in image order. These are the devices
        // under the tree's last root.
        for (int index = 0; index < Memory().GetDeviceWordCount(); ++index) {
            uint32_t word = 0;
            ASSERT_EQ(Memory().GetDeviceWord(index, &word), 0);
            if (DeviceWord(word).InUse())
                devices.push_back(index);
        }
        ASSERT_GE(devices.size(), 2u) << "the sample has devices";
        GroupRecord record;
        ASSERT_EQ(Memory().GetGroupRecord(0, &record), 0);
        GroupEntry group = GroupEntry::FromRecord(record);
        group.SetNameNumber(5);
        // All member slots are cleared before two devices are placed, so no sample member remains
        // in group 0.
        for (int slot = 0; slot < kMemberSlots; ++slot)
            group.SetSlot(slot, kEmptySlot);
        group.SetSlot(0, GroupEntry::SlotValueOf(devices[0]));
        // The second device goes into slot 3, not slot 1. The tree still lists the members as
        // children 0 and 1.
        group.SetSlot(3, GroupEntry::SlotValueOf(devices[1]));
        ASSERT_EQ(Memory().SetGroupRecord(0, group.ToRecord()), 0);
        ASSERT_EQ(Memory().GetGroupRecord(1, &record), 0);
        group = GroupEntry::FromRecord(record);
        // Group 1 gets name number 0 so that the test sees how a group without its own name is
        // labelled.
        group.SetNameNumber(0);
        ASSERT_EQ(Memory().SetGroupRecord(1, group.ToRecord()), 0);
    }

    [[nodiscard]] QTreeWidgetItem* Root(int index) const { return Tree()->topLevelItem(index); }
    [[nodiscard]] static uint32_t Word(int index)
    {
        uint32_t word = 0;
        EXPECT_EQ(Memory().GetDeviceWord(index, &word), 0);
        return word;
    }
    // The word with another name number.
    [[nodiscard]] static uint32_t Named(uint32_t word, uint8_t number)
    {
        DeviceWord named(word);
        named.SetNameNumber(number);
        return named.value();
    }
    [[nodiscard]] static uint8_t GroupName(int g)
    {
        GroupRecord record;
        EXPECT_EQ(Memory().GetGroupRecord(g, &record), 0);
        return GroupEntry::FromRecord(record).nameNumber();
    }
    // The row of the name list that holds name number n.
    [[nodiscard]] QTreeWidgetItem* RowOf(int n) const
    {
        // The search starts at row 1 because rows 0 and 1 both show number 1. RowOf(1) therefore
        // gives row 1, and it returns null when no row has the number.
        for (int i = 1; i < List()->topLevelItemCount(); ++i)
            if (Row(i)->text(kNumberColumn).toInt() == n)
                return Row(i);
        return nullptr;
    }
    static std::string Label(const QTreeWidgetItem* item) { return Utf8(item->text(0)); }

    std::vector<int> devices;
};

TEST_F(NameSetTest, TheTreeShowsTheGroupsWithTheirMembersAndAllDevices)
{
    AssignPage();
    // Ten roots: groups 0 to 8, and then root 9 listing all devices in use.
    ASSERT_EQ(Tree()->topLevelItemCount(), 10);
    EXPECT_EQ(Label(Root(0)), Name(5));
    // A group with name number 0 is labelled with name 1 followed by its group number, 2 for group
    // 1.
    EXPECT_EQ(Label(Root(1)), Name(1) + "2");
    ASSERT_EQ(Root(0)->childCount(), 2);
    EXPECT_EQ(CScreenNameSet::ItemId(Root(0)->child(0)), CScreenNameSet::kFirstDeviceItem + devices[0]);
    EXPECT_EQ(CScreenNameSet::ItemId(Root(0)->child(1)), CScreenNameSet::kFirstDeviceItem + devices[1]);
    EXPECT_EQ(Label(Root(9)), ScreenText(0, 0));
    ASSERT_EQ(Root(9)->childCount(), static_cast<int>(devices.size()));
    for (int i = 0; i < Root(9)->childCount(); ++i)
        EXPECT_EQ(Label(Root(9)->child(i)),
                  Windows1252ToUtf8(DeviceLabel(Memory(), Word(devices[static_cast<std::size_t>(i)]),
                                                devices[static_cast<std::size_t>(i)])));
    // With nothing chosen in the tree, row 0 shows name 1 followed by "XX".
    EXPECT_EQ(RowName(Row(0)), Name(1) + "XX");
}

TEST_F(NameSetTest, ChoosingANameGivesItToTheChosenDeviceAtOnce)
{
    const int device = devices[1];
    AssignPage();
    // The second child of root 9, which is devices[1], also a member of group 0.
    QTreeWidgetItem* item = Root(9)->child(1);
    ClickRow(Tree(), item);
    // Choosing a device makes row 0 show that device's default label.
    EXPECT_EQ(RowName(Row(0)), Windows1252ToUtf8(DefaultDeviceLabel(Memory(), device)));
    ClickRow(List(), RowOf(7));
    // The list click writes the device word at once, without leaving the page.
    EXPECT_EQ(DeviceWord(Word(device)).NameNumber(), 7) << "written at once";
    EXPECT_EQ(Label(item), Name(7));
    EXPECT_EQ(Label(Root(0)->child(1)), Name(7)) << "the device as a member of group 1 too";

    // The first row is the device's default name: name number 0.
    ClickRow(List(), Row(0));
    // For a device, row 0 means name number 0, so the device goes back to its default label.
    EXPECT_EQ(DeviceWord(Word(device)).NameNumber(), 0);
    EXPECT_EQ(Label(item), Windows1252ToUtf8(DefaultDeviceLabel(Memory(), device)));
}

TEST_F(NameSetTest, AGroupTakesItsNameAndTheFirstRowAsNumberOne)
{
    AssignPage();
    ClickRow(Tree(), Root(1));
    // For a group, row 0 shows name 1, a space and the group number.
    EXPECT_EQ(RowName(Row(0)), Name(1) + " 2");
    ClickRow(List(), RowOf(12));
    EXPECT_EQ(GroupName(1), 12);
    EXPECT_EQ(Label(Root(1)), Name(12));
    ClickRow(List(), Row(0));
    // For a group, row 0 stores name number 1, not 0 as it does for a device.
    EXPECT_EQ(GroupName(1), 1);
    EXPECT_EQ(Label(Root(1)), Name(1) + "2");
    // Leaving by back keeps the stored name.
    Leave("back");
    EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), 3);
    EXPECT_EQ(GroupName(1), 1);
}

// The list marks the chosen item's name; when the item's number has no row it marks the row at
// that position, which holds another name. Marking assigns nothing.
TEST_F(NameSetTest, MarkingTheNameOfAnItemRenamesNothing)
{
    // Names 2 to 12 get texts except 10, which is left empty, so no row holds number 10.
    for (int n = 2; n <= 12; ++n)
        ASSERT_EQ(Memory().SetName(n, n == 10 ? "" : "RAUM " + std::to_string(n)), 0);
    const int device = devices[0];
    // Device 0 is given name 10, which has no row, so marking falls back to the row at that
    // position.
    ASSERT_EQ(Memory().SetDeviceWord(device, Named(Word(device), 10)), 0);
    const CScreenNameSet& page = AssignPage();
    ASSERT_EQ(RowOf(10), nullptr);
    ClickRow(Tree(), Root(9)->child(0));
    ASSERT_NE(List()->currentItem(), nullptr);
    // The marked row carries another number, but the device keeps number 10.
    EXPECT_NE(List()->currentItem()->text(kNumberColumn).toInt(), 10);
    EXPECT_EQ(DeviceWord(Word(device)).NameNumber(), 10);
    // Choosing group 0 only marks its name, so it keeps number 5 and the page stays unmodified.
    ClickRow(Tree(), Root(0));
    EXPECT_EQ(GroupName(0), 5);
    EXPECT_FALSE(page.Modified());
}

} // namespace
} // namespace quillon
