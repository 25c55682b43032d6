/*
 * Drives the device list page through the shared fixture and checks what it shows and what each
 * user action writes into the current memory image. SetUp rebuilds four device slots and the two
 * time blocks of slots 0 and 6 before any page opens. Each test then calls OpenPage, sometimes
 * with switches or a language, acts on the controls and reads back slot words, block bytes and
 * cells. The named tests cover listing, the day list, the time picker, option and mode edits,
 * deletion, busy jobs, notices and column widths. The edge-case table runs one act and one check
 * per case on that same setup.
 */
#include "DeviceListFixture.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CScreenEinGer2.h"
#include "CSpeicherManager.h"
#include "ColumnWidths.h"
#include "LinkFlags.h"
#include "MessageTexts.h"
#include "Paths.h"
#include "ScreenMessages.h"
#include "TextEncoding.h"

#include <QComboBox>
#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace quillon {
namespace {

using test::DeviceListFixture;

// Three-byte radio addresses. The device codes below are the same three bytes in the top 24 bits
// with a zero low byte: 41 1A 01 gives 0x411A0100, the code the first test expects the catalogue
// to be asked about.
constexpr RadioAddress kShutter{0x41, 0x1A, 0x01};
constexpr RadioAddress kDimmer{0x43, 0x1A, 0x02};
constexpr uint32_t kShutterCode = 0x411A0100;
constexpr uint32_t kDimmerCode = 0x431A0200;
constexpr char kShutterType[] = "Rollladenaktor";

// Slot 0: name 2, device record 0, actions B 5 and A 1. Slot 6: the general name 0, record 1.
// Slot 3 is not in use, slot 9 names a device record that does not exist: neither is listed.
constexpr uint32_t kFirstWord = 0x51008002;
// Bit 0x8000 of a slot word marks the slot in use. Slot 3's word 0x00020102 lacks it, and deleting
// a device clears only that bit.
constexpr uint32_t kSeventhWord = 0x00018000;
constexpr int kFirstSlot = 0;
constexpr int kSeventhSlot = 6;
// Block B of slot 0: mode 2, rows 1:00 .. 7:00 with option 14. Block A: mode 4 on Monday and
// Wednesday, rows 7:00 .. 13:00 with option 3.
constexpr uint8_t kMondayWednesday = 0x05;

// Every test, including the parameterised edge cases derived from this class, starts from the
// image SetUp writes.
class DeviceListScreenTest : public ::testing::Test, public DeviceListFixture {
protected:
    void SetUp() override
    {
        // Only the shutter code gets a type name, so the dimmer's type column stays empty in the
        // listing test.
        typeNames[kShutterCode] = kShutterType;
        // Clearing first leaves only the four slots below in use.
        ClearDevices();
        PutDevice(kFirstSlot, kFirstWord, kShutter);
        PutDevice(3, 0x00020102, {0x45, 0x1A, 0x03});
        PutDevice(kSeventhSlot, kSeventhWord, kDimmer);
        PutDevice(9, 0x00C88003, {0, 0, 0});
        // MakeBlock takes the first row's hour, the option, the mode and the day mask. Rows step
        // by one hour, so 1 gives rows 1:00 to 7:00. The edge cases read the mode back from byte
        // 15 and the mask from byte 14.
        PutBlock(kFirstSlot, TimeBlockKind::B, MakeBlock(1, 14, 2, 0x00));
        PutBlock(kFirstSlot, TimeBlockKind::A, MakeBlock(7, 3, 4, kMondayWednesday));
        PutBlock(kSeventhSlot, TimeBlockKind::B, MakeBlock(18, 14, 1, 0x00));
        PutBlock(kSeventhSlot, TimeBlockKind::A, MakeBlock(6, 15, 3, 0x00));
        // A non-zero result stops SetUp, so no test runs on an image where the flag was not
        // written.
        ASSERT_EQ(Memory().SetOptionFlag(0, 0x08), 0);
    }

    // The stored name is Windows-1252, so it is converted to UTF-8 to compare with the list's cell
    // text.
    [[nodiscard]] static std::string Name(int number) { return Windows1252ToUtf8(Memory().GetName(number, ImageCopy::Current)); }
    [[nodiscard]] std::string Text(int object, int line) const { return ScreenText(object, line); }
    [[nodiscard]] std::string Placeholder() const { return Text(15, 10); }
    void ChooseBlockA() { ClickButton(BlockRadio(TimeBlockKind::A)); }
};

// Slots 3 and 9 are left out, giving two rows. Slot 7 uses name 0, set to "Geraet" here, and its
// cell shows it with the two-digit slot number as "Geraet 07".
TEST_F(DeviceListScreenTest, ListsTheDevicesInUseWithTheTypeNameTheCatalogueGives)
{
    ASSERT_EQ(Memory().SetName(0, "Geraet"), 0);
    OpenPage();
    const std::vector<std::vector<std::string>> expected{
        {"1", Name(2), kShutterType, "41 1A 01"},
        {"7", "Geraet 07", "", "43 1A 02"},
    };
    EXPECT_EQ(Rows(DeviceList()), expected);
    // describedCodes records each code the page asked the catalogue about. The dimmer's code is
    // asked for even though no type name comes back.
    EXPECT_NE(std::find(describedCodes.begin(), describedCodes.end(), kShutterCode), describedCodes.end());
    EXPECT_NE(std::find(describedCodes.begin(), describedCodes.end(), kDimmerCode), describedCodes.end())
        << "the address with channel byte 0";
    // Opening selects the first device but no day row.
    EXPECT_EQ(SelectedRow(DeviceList()), 0);
    EXPECT_EQ(SelectedRow(DayList()), -1);
}

// Slot 0's block B is in mode 2, so only the weekday rows 0 to 4 show times. Block A is in mode 4
// with mask 0x05, where bit r is row r, so only rows 0 and 2 show 7:00 and 9:00.
TEST_F(DeviceListScreenTest, TheDayListShowsTheRowsEachModeCoversAndPlaceholdersElsewhere)
{
    OpenPage();
    const std::string b = Text(9, 5);
    const std::string a = Text(9, 1);
    const std::string none = Placeholder();
    const std::vector<std::vector<std::string>> expected{
        {Text(15, 0), "1:00", b, "7:00", a},     {Text(15, 1), "2:00", b, none, none},
        {Text(15, 2), "3:00", b, "9:00", a},     {Text(15, 3), "4:00", b, none, none},
        {Text(15, 4), "5:00", b, none, none},    {Text(15, 5), none, none, none, none},
        {Text(15, 6), none, none, none, none},
    };
    EXPECT_EQ(Rows(DayList()), expected);
    EXPECT_TRUE(ModeRadio(2)->IsChecked());
    EXPECT_FALSE(DayButton(0)->isEnabled()) << "day buttons only in mode 4";

    ChooseBlockA();
    // Switching the block reloads the label, the mode radios, the day buttons and the action combo
    // from block A.
    EXPECT_EQ(Page().EditedBlock(), TimeBlockKind::A);
    EXPECT_EQ(BlockLabel()->Text().toStdString(), Text(10, 1));
    EXPECT_TRUE(ModeRadio(4)->IsChecked());
    for (int r = 0; r < kDayRows; ++r) {
        EXPECT_TRUE(DayButton(r)->isEnabled()) << r;
        EXPECT_EQ(DayButton(r)->IsChecked(), r == 0 || r == 2) << r;
    }
    // The top byte of the slot word holds block B's action in its high nibble and block A's in its
    // low one. So 0x51 gives index 1 here, and index 5 while block B is edited.
    EXPECT_EQ(ActionCombo()->currentIndex(), 1);
}

// Opening selects no day row, so the picker starts disabled. In mode 2, row 3 shows 4:00, while
// row 5 has no time to edit.
TEST_F(DeviceListScreenTest, ThePickerFollowsTheSelectedRowAndIsUsableOnlyWhereTheModeCovers)
{
    OpenPage();
    EXPECT_FALSE(TimePicker()->isEnabled()) << "no day row selected";
    ClickRow(DayList(), 3);
    EXPECT_TRUE(TimePicker()->isEnabled());
    EXPECT_EQ(TimePicker()->time(), QTime(4, 0));
    ClickRow(DayList(), 5);
    EXPECT_FALSE(TimePicker()->isEnabled()) << "mode 2 leaves Saturday without a time";

    // A row reached with the keyboard counts as much as one clicked.
    DayList()->setCurrentItem(DayList()->topLevelItem(1));
    // Events are processed so the page reacts to the keyboard selection before the picker is read.
    ProcessEvents();
    EXPECT_TRUE(TimePicker()->isEnabled());
    EXPECT_EQ(TimePicker()->time(), QTime(2, 0));
}

// The edge cases of the page, each with what the user does and what the image then holds.
struct EdgeCase {
    const char* name;
    // Command-line switches for OpenPage. An empty string opens the page without them.
    const char* switches;
    // act runs once the page is open. check then reads back the image and the controls.
    std::function<void(DeviceListScreenTest&)> act;
    std::function<void(DeviceListScreenTest&)> check;
};

class DeviceListEdgeCases : public DeviceListScreenTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(DeviceListEdgeCases, TheImageHoldsWhatTheUserDid)
{
    // SetUp has already rebuilt the image, so each case starts from the same slots and blocks.
    OpenPage(GetParam().switches);
    GetParam().act(*this);
    GetParam().check(*this);
}

// Each name becomes the instance's test name through the lambda below, so names must be unique and
// use only letters, digits and underscores.
const EdgeCase kEdgeCases[] = {
    {"NameNumberZeroInSlotSevenEndsWithTheSlotNumber", "", [](DeviceListScreenTest&) {},
     [](DeviceListScreenTest& t) {
         // The shipped name 0 ends with a blank of its own.
         const std::string name = DeviceListFixture::Cell(t.DeviceList(), 1, 1);
         EXPECT_EQ(DeviceListFixture::Cell(t.DeviceList(), 1, 0), "7");
         EXPECT_EQ(name, Windows1252ToUtf8(DeviceListFixture::Memory().GetName(0, ImageCopy::Current)) + "07");
     }},
    {"SixThirtyInModeTwoFromRowTwoFillsMondayToFriday", "",
     [](DeviceListScreenTest& t) {
         t.ClickRow(t.DayList(), 2);
         t.PickTime(6, 30);
     },
     [](DeviceListScreenTest& t) {
         const TimeBlockBytes block = DeviceListFixture::Block(kFirstSlot, TimeBlockKind::B);
         const TimeBlockBytes before = DeviceListFixture::MakeBlock(1, 14, 2, 0x00);
         // Row 2 is a weekday row in mode 2, so the new time goes to every row from 0 to 4, while
         // rows 5 and 6 keep their old words.
         for (int r = 0; r < kDayRows; ++r)
             EXPECT_EQ(DeviceListFixture::RowTime(block, r), r <= 4 ? 0xE186 : DeviceListFixture::RowTime(before, r))
                 << r;
         // The mask byte 14 and the mode byte 15 keep their values.
         EXPECT_EQ(block[14], before[14]);
         EXPECT_EQ(block[15], 2);
         EXPECT_EQ(DeviceListFixture::Cell(t.DayList(), 4, 1), "6:30");
         // Saturday's time cell shows the same placeholder as Sunday's action cell.
         EXPECT_EQ(DeviceListFixture::Cell(t.DayList(), 5, 1), DeviceListFixture::Cell(t.DayList(), 6, 2));
         EXPECT_EQ(DeviceListFixture::Cell(t.DayList(), 5, 1), t.ScreenText(15, 10));
     }},
    {"ModeFourToOneGivesEveryRowTheTimeOfRowZero", "",
     [](DeviceListScreenTest& t) {
         // Block A is in mode 4. Switching to mode 1 copies row 0's 7:00 with option 3 to all
         // seven rows but keeps the day mask.
         t.ClickButton(t.BlockRadio(TimeBlockKind::A));
         t.ClickButton(t.ModeRadio(1));
     },
     [](DeviceListScreenTest& t) {
         const TimeBlockBytes block = DeviceListFixture::Block(kFirstSlot, TimeBlockKind::A);
         for (int r = 0; r < kDayRows; ++r)
             EXPECT_EQ(DeviceListFixture::RowTime(block, r), MakeTimeWord(7, 0, 3)) << r;
         EXPECT_EQ(block[15], 1);
         EXPECT_EQ(block[14], kMondayWednesday) << "the mask stays for a later mode 4";
         EXPECT_FALSE(t.DayButton(0)->isEnabled());
         // Column 3 is block A's time, so Sunday now shows 7:00 too.
         EXPECT_EQ(DeviceListFixture::Cell(t.DayList(), 6, 3), "7:00");
     }},
    {"ActionThreeForBlockAOn0x51Gives0x53", "",
     [](DeviceListScreenTest& t) {
         t.ClickButton(t.BlockRadio(TimeBlockKind::A));
         // Index 3 in block A replaces only the low nibble of the top byte: 0x51 becomes 0x53, and
         // the lower 24 bits stay.
         t.Choose(t.ActionCombo(), 3);
     },
     [](DeviceListScreenTest&) {
         EXPECT_EQ(DeviceListFixture::Word(kFirstSlot) >> 24, 0x53u);
         EXPECT_EQ(DeviceListFixture::Word(kFirstSlot) & 0x00FFFFFF, kFirstWord & 0x00FFFFFF);
     }},
    {"WithoutSwitchesNoDeleteButtonNoOptionsAndTheDefaultOptionIsWritten", "",
     [](DeviceListScreenTest& t) {
         t.ClickButton(t.BlockRadio(TimeBlockKind::A));
         t.ClickRow(t.DayList(), 2);
         t.PickTime(9, 15);
     },
     [](DeviceListScreenTest& t) {
         // Without -BOSS and -USEINDAM, the delete button and option combo are hidden, and a
         // picked time is written with option 15 whatever the row held.
         EXPECT_FALSE(t.DeleteButton()->isVisible());
         EXPECT_FALSE(t.OptionCombo()->isVisible());
         EXPECT_EQ(DeviceListFixture::RowTime(DeviceListFixture::Block(kFirstSlot, TimeBlockKind::A), 2),
                   MakeTimeWord(9, 15, 15))
             << "row 2 held option 3";
     }},
    {"WithTheSwitchesTheDeleteButtonAndTheOptionsAreShown", "-BOSS -USEINDAM", [](DeviceListScreenTest&) {},
     [](DeviceListScreenTest& t) {
         EXPECT_TRUE(t.DeleteButton()->isVisible());
         EXPECT_TRUE(t.DeleteButton()->isEnabled());
         EXPECT_TRUE(t.OptionCombo()->isVisible());
     }},
    {"DeletingClearsOnlyTheInUseBit", "-BOSS",
     [](DeviceListScreenTest& t) {
         // The answer is set before the click so the confirmation box the click raises receives
         // Yes.
         t.boxes.Answer(MessageAnswer::Yes);
         t.ClickButton(t.DeleteButton());
     },
     [](DeviceListScreenTest& t) {
         // Only bit 0x8000 is cleared. Both blocks stay, and the list drops to slot 7 and selects
         // it.
         EXPECT_EQ(DeviceListFixture::Word(kFirstSlot), kFirstWord & ~0x8000u);
         EXPECT_EQ(DeviceListFixture::Block(kFirstSlot, TimeBlockKind::B), DeviceListFixture::MakeBlock(1, 14, 2, 0));
         EXPECT_EQ(DeviceListFixture::Block(kFirstSlot, TimeBlockKind::A),
                   DeviceListFixture::MakeBlock(7, 3, 4, kMondayWednesday));
         EXPECT_EQ(t.DeviceList()->topLevelItemCount(), 1);
         EXPECT_EQ(DeviceListFixture::Cell(t.DeviceList(), 0, 0), "7");
         EXPECT_EQ(DeviceListFixture::SelectedRow(t.DeviceList()), 0);
     }},
};

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Page, DeviceListEdgeCases, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// With -USEINDAM, options without text are left out of the combo, so option 15 sits below index
// 15. Choosing it from row 0 in mode 2 writes 1:00 with option 15 to rows 0 to 4.
TEST_F(DeviceListScreenTest, OptionEntriesWriteTheirOwnValueAfterTheEmptyOnes)
{
    OpenPage("-USEINDAM");
    ClickRow(DayList(), 0);
    EXPECT_EQ(OptionCombo()->currentText().toStdString(), Text(18, 14)) << "row 0 holds option 14";
    const int last = OptionCombo()->findText(QString::fromStdString(Text(18, 15)));
    ASSERT_GT(last, 0);
    ASSERT_LT(last, 15) << "the empty options are left out";

    Choose(OptionCombo(), last);
    const TimeBlockBytes block = Block(kFirstSlot, TimeBlockKind::B);
    for (int r = 0; r <= 4; ++r)
        EXPECT_EQ(RowTime(block, r), MakeTimeWord(1, 0, 15)) << r;
    EXPECT_EQ(OptionCombo()->currentIndex(), last);
}

// With options selectable, a picked time keeps the row's own option, 3 for block A's row 0,
// instead of the default option.
TEST_F(DeviceListScreenTest, ATimeEditKeepsTheRowsOptionWhereOptionsCanBeChosen)
{
    OpenPage("-USEINDAM");
    ChooseBlockA();
    ClickRow(DayList(), 0);
    PickTime(8, 5);
    EXPECT_EQ(RowTime(Block(kFirstSlot, TimeBlockKind::A), 0), MakeTimeWord(8, 5, 3));
}

// No day row is selected, yet option, action and mode edits still reach the image.
TEST_F(DeviceListScreenTest, ChangesOfTheDeviceOrBlockAreWrittenWithoutASelectedDayRow)
{
    OpenPage();
    ASSERT_EQ(SelectedRow(DayList()), -1);
    ClickButton(OptionBox());
    EXPECT_TRUE(OptionBox()->IsChecked());
    EXPECT_EQ(Word(kFirstSlot), kFirstWord | DeviceWord::kOption);

    // Action 7 for block B goes into the high nibble: 0x51 becomes 0x71.
    Choose(ActionCombo(), 7);
    EXPECT_EQ(Word(kFirstSlot) >> 24, 0x71u);

    // Mode 3 gives row 0 Saturday's 6:00, keeping option 14.
    ClickButton(ModeRadio(3));
    const TimeBlockBytes block = Block(kFirstSlot, TimeBlockKind::B);
    EXPECT_EQ(block[15], 3);
    EXPECT_EQ(RowTime(block, 0), MakeTimeWord(6, 0, 14)) << "rows take Saturday's time";

    ClickButton(ModeRadio(4));
    // The day buttons set mask bits by row: rows 1 and 6 give 0x02 | 0x40 = 0x42. Row 1 then shows
    // a time, and row 0 shows the placeholder.
    ClickButton(DayButton(1));
    ClickButton(DayButton(6));
    EXPECT_EQ(Block(kFirstSlot, TimeBlockKind::B)[14], 0x42);
    EXPECT_EQ(Cell(DayList(), 1, 1), "6:00");
    EXPECT_EQ(Cell(DayList(), 0, 1), Placeholder());
}

// Clicking the mode the block already has must not rewrite it, so rows 5 and 6 keep their hidden
// 6:00 and 7:00.
TEST_F(DeviceListScreenTest, ClickingTheModeTheBlockHasKeepsTheTimesOfTheRowsItHides)
{
    OpenPage();
    ASSERT_TRUE(ModeRadio(2)->IsChecked());
    ClickButton(ModeRadio(2));
    EXPECT_EQ(Block(kFirstSlot, TimeBlockKind::B), MakeBlock(1, 14, 2, 0x00));
    EXPECT_TRUE(ModeRadio(2)->IsChecked());
}

TEST_F(DeviceListScreenTest, TheDeleteQuestionComesFromTheDescriptionInTheChosenLanguage)
{
    // Each language opens a fresh dialog, and the reset at the end of the loop destroys the
    // previous one.
    for (const int language : {0, 1}) {
        OpenPage("-BOSS", language);
        boxes.Clear();
        // No is set so the question is shown once and nothing is deleted.
        boxes.Answer(MessageAnswer::No);
        ClickButton(DeleteButton());
        ASSERT_EQ(boxes.Messages().size(), 1u) << language;
        const Message asked = boxes.Messages().front();
        const std::string expected = language == 0
                                         ? "Soll " + Name(2) + " wirklich aus dem System dauerhaft gelöscht werden?"
                                         : "Do you really want to delete " + Name(2) + " from the system for good?";
        EXPECT_EQ(Windows1252ToUtf8(asked.text), expected);
        EXPECT_EQ(Windows1252ToUtf8(asked.caption), Entry(kTextQuestionCaption));
        EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
        EXPECT_EQ(asked.icon, MessageIcon::Question);
        EXPECT_EQ(Word(kFirstSlot), kFirstWord) << "No changes nothing";
        EXPECT_EQ(DeviceList()->topLevelItemCount(), 2);
        dialog.reset();
    }
}

// Each job flag in turn must refuse the three edits below with one busy box each, while the
// controls keep showing what the image holds.
TEST_F(DeviceListScreenTest, EditsAreRefusedWhileAJobHoldsTheImages)
{
    OpenPage();
    ClickRow(DayList(), 1);
    LinkContext& link = dialog->DeviceLink().Context();
    for (const uint32_t job : {BUSY_READ, BUSY_WRITE, BUSY_SENSOR_READ, BUSY_SENSOR_WRITE, BUSY_RELOAD}) {
        boxes.Clear();
        link.SetFlags(job);
        ClickButton(OptionBox());
        PickTime(11, 45);
        Choose(ActionCombo(), 2);
        EXPECT_EQ(Word(kFirstSlot), kFirstWord) << std::hex << job;
        EXPECT_EQ(Block(kFirstSlot, TimeBlockKind::B), MakeBlock(1, 14, 2, 0x00)) << std::hex << job;
        EXPECT_EQ(BoxTexts(), std::vector<std::string>(3, Entry(kTextLinkBusy))) << std::hex << job;
        EXPECT_FALSE(OptionBox()->IsChecked()) << "the box shows what the image holds";
        EXPECT_EQ(TimePicker()->time(), QTime(2, 0));
        EXPECT_EQ(ActionCombo()->currentIndex(), 5);
        // The update message and event processing let the page re-read the busy flags before the
        // controls are checked as disabled.
        dialog->Post(MSG_UPDATE_CONTROLS, 0, 0);
        ProcessEvents();
        EXPECT_FALSE(OptionBox()->isEnabled());
        EXPECT_FALSE(TimePicker()->isEnabled());
        EXPECT_FALSE(DeviceList()->isEnabled());
        // Clearing the flag and posting again re-enables the controls before the next job is
        // tried.
        link.ClearFlags(job);
        dialog->Post(MSG_UPDATE_CONTROLS, 0, 0);
        ProcessEvents();
    }
    // Once the job has ended the same edit goes through.
    PickTime(11, 45);
    EXPECT_EQ(RowTime(Block(kFirstSlot, TimeBlockKind::B), 1), MakeTimeWord(11, 45, 14));
}

TEST_F(DeviceListScreenTest, TheNoticesSayWhichSettingsOfTheCentralAreOff)
{
    OpenPage();
    EXPECT_EQ(Notice(0)->Text().toStdString(), Text(5, 0));
    EXPECT_EQ(Notice(0)->TextColour(), QColor(Qt::black));
    EXPECT_EQ(Notice(1)->Text().toStdString(), Text(6, 1));
    EXPECT_EQ(Notice(1)->TextColour(), QColor(255, 0, 0));
}

// ClearDevices after SetUp leaves no slot in use. The list is then empty and disabled, every day
// cell shows the placeholder, and a delete click asks nothing.
TEST_F(DeviceListScreenTest, WithoutDevicesNothingCanBeEdited)
{
    ClearDevices();
    OpenPage("-BOSS -USEINDAM");
    EXPECT_EQ(DeviceList()->topLevelItemCount(), 0);
    EXPECT_FALSE(DeviceList()->isEnabled());
    for (int r = 0; r < kDayRows; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(Cell(DayList(), r, c), Placeholder()) << r << " " << c;
    for (QWidget* control : std::initializer_list<QWidget*>{DayList(), OptionBox(), ActionCombo(), OptionCombo(),
                                                            TimePicker(), DeleteButton(), BlockRadio(TimeBlockKind::B),
                                                            ModeRadio(1), DayButton(0)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    ClickButton(DeleteButton());
    EXPECT_TRUE(boxes.Messages().empty());
}

// Leaving by tab 0 stores the widths in Screen 005.sav. The device list has four columns and the
// day list five, so the sixth entry of the second list stays 0.
TEST_F(DeviceListScreenTest, ColumnWidthsOfBothListsOutliveThePage)
{
    OpenPage();
    DeviceList()->setColumnWidth(1, 111);
    DayList()->setColumnWidth(2, 77);
    dialog->TabButton(0)->click();
    ProcessEvents();
    ColumnWidths stored;
    stored.lists = {std::vector<int>(4), std::vector<int>(6)};
    ASSERT_EQ(stored.Restore(dialog->ColumnWidthFolder(), "", "Screen 005.sav"), 0);
    EXPECT_EQ(stored.lists[0][1], 111);
    EXPECT_EQ(stored.lists[1][2], 77);
    EXPECT_EQ(stored.lists[1][5], 0) << "both lists, nine columns, nothing more";

    // Returning to screen 5 restores the stored widths into both lists.
    ASSERT_TRUE(GoTo(5));
    EXPECT_EQ(DeviceList()->columnWidth(1), 111);
    EXPECT_EQ(DayList()->columnWidth(2), 77);
}

} // namespace
} // namespace quillon
