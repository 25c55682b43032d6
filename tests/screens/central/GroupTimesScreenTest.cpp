/*
 * Tests screen 7, where the week times of a group are edited in the page and written to the image
 * only when the page is left or another group radio is clicked. OpenInMode sets the mode of group
 * 1's set 1 in the image before the window opens. The tests then drive pickers, combos, check
 * boxes and radios, and check the list rows, the control states and the stored words. The
 * parametrised edit test decodes set 1 before and after one user action. Only the listed (day row,
 * slot) words may change, and the bytes that follow set 1 must stay identical.
 */
#include "GroupScreenFixture.h"

#include "CMyButton.h"
#include "CSpeicherManager.h"
#include "LinkContext.h"
#include "LinkFlags.h"
#include "MessageTexts.h"

#include <QComboBox>
#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cctype>
#include <map>

// Screen 7: the week times of the groups, edited in the page and stored when it is left or
// another group is chosen.
namespace quillon {
namespace {

// The page number passed to GoTo and OpenOnSample.
constexpr int kScreen = 7;
// Pool 2201..: nine group radios, the two set radios, the four mode radios.
enum : int { kSet1 = 9, kSet2 = 10, kAllDays = 11, kTwoRows = 12, kSevenRows = 13, kNoTimes = 14 };
// Pool 2001..: the two time boxes, then the two options.
enum : int { kTime1 = 0, kTime2 = 1, kOptionA = 2, kOptionB = 3 };
// Index of the day list in the page's list pool.
constexpr int kDays = 0;

// The sample's group 1, day row r (0..6): time 1 at 6:30 option 0 and time 2 at 8:00 + 5r
// minutes option 1 in set 1; set 2 holds 18:45 and 22:00.
class GroupTimesScreenTest : public ::testing::Test, public test::GroupScreenFixture {
protected:
    // The sample with group 1's set 1 in the given mode.
    void OpenInMode(uint8_t mode)
    {
        // A fresh sample each time, so earlier tests cannot leave changed words behind.
        LoadSample();
        GroupEntry entry = StoredGroup(0);
        // Only the low two bits are replaced, and those hold set 1's mode. For example, flags 0x0D
        // with mode 3 give (0x0D & ~0x03) | 3 = 0x0F, so the set-2 bits that test
        // NextAndTabStoreTheEditsToo reads (bits 2 and 3) are kept.
        entry.flags() = static_cast<uint8_t>((entry.flags() & ~0x03) | mode);
        // This is stored before Open so the page starts in the new mode.
        StoreGroup(0, entry);
        Open();
        ASSERT_TRUE(GoTo(kScreen));
        boxes.Clear();
    }
    void LeaveByTab()
    {
        // The first tab leaves screen 7, which makes the page store its edits.
        dialog->TabButton(0)->click();
        ProcessEvents();
    }
    void Pick(int slot, int hour, int minute)
    {
        // setTime fires the picker's change the same way a user's edit does, and ProcessEvents
        // lets the page react.
        Picker(slot)->setTime(QTime(hour, minute));
        ProcessEvents();
    }
};

TEST_F(GroupTimesScreenTest, ShowsTheRowsOfTheSetsModeWithTimesAndOptions)
{
    // The sample opens with group 1, set 1 and the all-days mode, so there is one list row in the
    // default language.
    OpenOnSample(kScreen);
    EXPECT_TRUE(Radio(0)->IsChecked());
    EXPECT_TRUE(Radio(kSet1)->IsChecked());
    EXPECT_TRUE(Radio(kAllDays)->IsChecked());
    ASSERT_EQ(List(kDays)->topLevelItemCount(), 1);
    EXPECT_EQ(RowTexts(List(kDays), 0), (std::vector<std::string>{"Alle Tage", "6:30", "Auf", "8:00", "Ab"}));
    EXPECT_EQ(Selected(List(kDays)), 0);
    EXPECT_TRUE(CheckBox(kTime1)->IsChecked());
    EXPECT_EQ(Picker(0)->time(), QTime(6, 30));
    EXPECT_EQ(Combo(0)->currentText().toStdString(), "Auf");
    EXPECT_EQ(Picker(1)->time(), QTime(8, 0));
    EXPECT_EQ(Combo(1)->currentText().toStdString(), "Ab");
    EXPECT_FALSE(CheckBox(kOptionA)->IsChecked());

    // The sample's set 2 is in no-times mode, so the list is empty and the time controls are
    // disabled.
    MouseClick(Radio(kSet2));
    EXPECT_TRUE(Radio(kNoTimes)->IsChecked());
    EXPECT_EQ(List(kDays)->topLevelItemCount(), 0);
    EXPECT_FALSE(CheckBox(kTime1)->isEnabled());
    EXPECT_FALSE(Picker(0)->isEnabled());

    // Switching set 2 to seven rows shows its stored words. Row 6 holds 18:45 and 22:00.
    MouseClick(Radio(kSevenRows));
    ASSERT_EQ(List(kDays)->topLevelItemCount(), 7);
    EXPECT_EQ(RowTexts(List(kDays), 6), (std::vector<std::string>{"Sonntag", "18:45", "Auf", "22:00", "Ab"}));
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(GroupTimesScreenTest, AWordWithoutATimeShowsThePlaceholderAndTheSlotsDefault)
{
    // Seven-row mode, so row 3 (Thursday) can lose time 2 without affecting the other days.
    OpenInMode(3);
    ClickRow(List(kDays), 3);
    MouseClick(CheckBox(kTime2));
    // A slot without a time shows an en dash in both its time column and its option column.
    EXPECT_EQ(RowTexts(List(kDays), 3), (std::vector<std::string>{"Donnerstag", "6:30", "Auf", "\u2013", "\u2013"}));
    EXPECT_FALSE(Picker(1)->isEnabled());
    // The disabled picker and combo show the slot's default, 20:00 with "Ab", and not the minute
    // kept in the word.
    EXPECT_EQ(Picker(1)->time(), QTime(20, 0));
    EXPECT_EQ(Combo(1)->currentText().toStdString(), "Ab");
    // Leaving the row and coming back re-reads it, and time 2 stays unchecked.
    ClickRow(List(kDays), 2);
    ClickRow(List(kDays), 3);
    EXPECT_FALSE(CheckBox(kTime2)->IsChecked());
    EXPECT_EQ(Picker(1)->time(), QTime(20, 0));

    // Checking the box again gives the slot its default time of 20:00.
    MouseClick(CheckBox(kTime2));
    EXPECT_EQ(RowTexts(List(kDays), 3), (std::vector<std::string>{"Donnerstag", "6:30", "Auf", "20:00", "Ab"}));
}

// One edit of the user's and the words it changes, as day row, slot and value.
enum class Act { Pick, PickTwice, Choose, Click };

// One parametrised edit: the starting mode, the row clicked first, one action, and the words
// expected afterwards.
struct EditCase {
    const char* what;
    uint8_t mode; // of set 1 when the page opens
    int listRow;
    Act act;
    // Values of 9 (kSet1) and above go to the radio pool, lower values to the check-box pool (see
    // Perform).
    int control; // the slot of a picker or combo, or the pool index of a radio or box
    // The times are picked in this order. PickTwice needs two, to test what midnight turns into
    // after a previous value.
    std::vector<TimeOfDay> picked;
    const char* entry;
    // Maps (day row, slot) to the expected word after leaving. Every word not listed must equal
    // its value before the edit.
    std::map<std::pair<int, int>, uint16_t> changed;
    // The mode of set 1 as decoded after leaving the page.
    uint8_t modeAfter;
};

class GroupTimeEditTest : public GroupTimesScreenTest, public ::testing::WithParamInterface<EditCase> {
protected:
    void Perform(const EditCase& c)
    {
        switch (c.act) {
        case Act::Pick:
        case Act::PickTwice:
            for (const TimeOfDay time : c.picked)
                Pick(c.control, time.hour, time.minute);
            break;
        case Act::Choose:
            ChooseEntry(Combo(c.control), c.entry);
            break;
        case Act::Click:
            // Radios and boxes share one index space here. For example, kAllDays = 11 clicks
            // Radio(11), and kTime2 = 1 clicks CheckBox(1).
            MouseClick(c.control >= kSet1 ? static_cast<QWidget*>(Radio(c.control)) : CheckBox(c.control));
            break;
        }
    }
};

TEST_P(GroupTimeEditTest, TheEditReachesTheRowsTheModeJoins)
{
    const EditCase& c = GetParam();
    OpenInMode(c.mode);
    // Decoded before any click, so unlisted words are compared with their original values.
    const WeekProgram before = DecodeGroupWeek(StoredWeek(0), StoredGroup(0).flags(), TimeSet::First);
    // The raw block is kept so the bytes that follow set 1 can be compared unchanged.
    const GroupWeekBytes beforeBlock = StoredWeek(0);
    ClickRow(List(kDays), c.listRow);
    Perform(c);
    EXPECT_TRUE(boxes.Messages().empty());
    // Leaving by tab stores the edit. Until then the image still holds the old words.
    LeaveByTab();

    // The flags are read again after leaving, so a mode the edit changed is used for decoding.
    const WeekProgram after = DecodeGroupWeek(StoredWeek(0), StoredGroup(0).flags(), TimeSet::First);
    EXPECT_EQ(after.mode(), c.modeAfter);
    for (int r = 0; r < kDayRows; ++r) {
        for (int slot = 0; slot < 2; ++slot) {
            const auto found = c.changed.find({r, slot});
            const uint16_t expected = found != c.changed.end() ? found->second : before.Time(r, slot);
            EXPECT_EQ(after.Time(r, slot), expected) << "row " << r << " time " << slot + 1 << std::hex;
        }
    }
    // Set 2 is not touched by an edit of set 1.
    const GroupWeekBytes afterBlock = StoredWeek(0);
    // Bytes from offset 28 onward are compared, which is where the test expects set 2.
    EXPECT_TRUE(std::equal(afterBlock.begin() + 28, afterBlock.end(), beforeBlock.begin() + 28));
}

// Set 1 of the sample's group 1: time 1 at 6:30 (0x0186) option 0, time 2 at 8:00 + 5r (0x11E0 + 5r).
constexpr uint16_t kTime1Word = 0x0186;
// Row 3 gives 0x11E0 + 15 = 0x11EF, which per the comment above is Thursday's 8:15.
constexpr uint16_t Time2Word(int row) { return static_cast<uint16_t>(0x11E0 + 5 * row); }

// The same word is placed under every listed row for one slot. A row listed twice only overwrites
// its own entry.
std::map<std::pair<int, int>, uint16_t> Rows(std::initializer_list<int> rows, int slot, uint16_t word)
{
    std::map<std::pair<int, int>, uint16_t> words;
    for (const int r : rows)
        words[{r, slot}] = word;
    return words;
}

// The cases cover how an edit in one mode row spreads to the days it stands for, how mode changes
// copy rows, how unchecking a time keeps its minute, and how the midnight picker rule works. Hex
// words that the comment above does not explain are checked as given.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupTimeEditTest,
    ::testing::Values(
        EditCase{"two rows: the weekend row also sets Sunday", 2, 1, Act::Pick, 0, {{8, 30}}, "",
                 Rows({5, 6}, 0, MakeTimeWord(8, 30, 0)), 2},
        EditCase{"two rows: the workday row sets Monday to Friday", 2, 0, Act::Choose, 1, {}, "Ein",
                 Rows({0, 1, 2, 3, 4}, 1, 0x21E0), 2},
        EditCase{"seven rows to all days copies row 0 onward", 3, 4, Act::Click, kAllDays, {}, "",
                 Rows({1, 2, 3, 4, 5, 6}, 1, Time2Word(0)), 1},
        EditCase{"seven rows to two rows copies row 0 and row 5", 3, 0, Act::Click, kTwoRows, {}, "",
                 [] {
                     // Only slot 1 changes, because slot 0 holds 6:30 on every row before the
                     // switch. Rows 1 to 4 take row 0's time 2.
                     auto words = Rows({1, 2, 3, 4}, 1, Time2Word(0));
                     // Sunday takes Saturday's time 2, 8:25 (Time2Word(5)).
                     words[{6, 1}] = Time2Word(5);
                     return words;
                 }(),
                 2},
        EditCase{"unchecking time 2 keeps its minute", 3, 2, Act::Click, kTime2, {}, "",
                 Rows({2}, 1, static_cast<uint16_t>(0x15A0 + 10)), 3},
        EditCase{"unchecking time 1 of all days clears every day", 1, 0, Act::Click, kTime1, {}, "",
                 Rows({0, 1, 2, 3, 4, 5, 6}, 0, 0x05BE), 1},
        EditCase{"midnight after 0:59 is 0:01", 3, 6, Act::PickTwice, 0, {{0, 59}, {0, 0}}, "",
                 Rows({6}, 0, MakeTimeWord(0, 1, 0)), 3},
        EditCase{"midnight after 0:01 is 0:59", 3, 6, Act::PickTwice, 1, {{0, 1}, {0, 0}}, "",
                 Rows({6}, 1, MakeTimeWord(0, 59, 1)), 3},
        EditCase{"choosing no times keeps the words", 3, 0, Act::Click, kNoTimes, {}, "", {}, 0}),
    [](const ::testing::TestParamInfo<EditCase>& info) {
        // Parameter names may only hold letters, digits and underscores. So "two rows: the..."
        // becomes "two_rows__the...".
        std::string name = info.param.what;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// After 0:59, a pick of 0:00 is stored as 0:01, and the picker and list show that stored minute.
TEST_F(GroupTimesScreenTest, ThePickerShowsTheMinuteItStoresInsteadOfMidnight)
{
    OpenInMode(3);
    Pick(0, 0, 59);
    Pick(0, 0, 0);
    EXPECT_EQ(Picker(0)->time(), QTime(0, 1));
    EXPECT_EQ(RowTexts(List(kDays), 0)[1], "0:01");
}

TEST_F(GroupTimesScreenTest, AnotherGroupStoresTheEditsOfTheCurrentOneFirst)
{
    OpenOnSample(kScreen);
    Pick(0, 7, 15);
    MouseClick(CheckBox(kOptionA));
    // Before another group is chosen, the image still holds the sample's word.
    EXPECT_EQ(StoredWord(0, TimeSet::First, 0, 0), kTime1Word) << "the edit stays in the page";

    // Clicking group 2's radio first stores group 1's edits and then loads group 2.
    MouseClick(Radio(1));
    EXPECT_TRUE(Radio(1)->IsChecked());
    EXPECT_EQ(StoredWord(0, TimeSet::First, 0, 0), MakeTimeWord(7, 15, 0));
    // Row 6 changes too, because the all-days mode writes its one row to every day.
    EXPECT_EQ(StoredWord(0, TimeSet::First, 6, 0), MakeTimeWord(7, 15, 0));
    EXPECT_TRUE(StoredGroup(0).HasFlag(kGroupOptionA));
    // Group 2's own sample week is shown, not group 1's edit.
    EXPECT_EQ(RowTexts(List(kDays), 0)[1], "6:31") << "the second group's own week";
    EXPECT_FALSE(CheckBox(kOptionA)->IsChecked());

    Pick(1, 21, 0);
    MouseClick(CheckBox(kOptionB));
    // Back goes to screen 6 and stores group 2's time and option. Row 3 gets the all-days row's
    // word.
    Click(dialog->BackButton());
    EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), 6);
    EXPECT_EQ(StoredWord(1, TimeSet::First, 3, 1), MakeTimeWord(21, 0, 1));
    EXPECT_TRUE(StoredGroup(1).HasFlag(kGroupOptionB));
    EXPECT_FALSE(StoredGroup(1).HasFlag(kGroupOptionA));
    // Group 1's stored edit is not touched by storing group 2.
    EXPECT_EQ(StoredWord(0, TimeSet::First, 0, 0), MakeTimeWord(7, 15, 0));
}

TEST_F(GroupTimesScreenTest, NextAndTabStoreTheEditsToo)
{
    for (const bool byTab : {false, true}) {
        // OpenOnSample reloads the sample, so the tab pass does not start from the words the next
        // pass stored.
        OpenOnSample(kScreen);
        MouseClick(Radio(kSet2));
        MouseClick(Radio(kSevenRows));
        ClickRow(List(kDays), 5);
        Pick(1, 23, 5);
        Click(byTab ? static_cast<QWidget*>(dialog->TabButton(5)) : dialog->NextButton());
        EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), 8) << byTab;
        EXPECT_EQ(StoredWord(0, TimeSet::Second, 5, 1), MakeTimeWord(23, 5, 1)) << byTab;
        // Bits 2 and 3 of the flags hold set 2's mode, and here that is 3 after seven rows was
        // chosen.
        EXPECT_EQ((StoredGroup(0).flags() >> 2) & 0x03, 3) << byTab;
        // The window is dropped so the next pass opens a new one.
        dialog.reset();
    }
}

TEST_F(GroupTimesScreenTest, WhileAJobHoldsTheImagesNothingChangesAndTheGroupStays)
{
    OpenInMode(3);
    ClickRow(List(kDays), 1);
    LinkContext& link = dialog->DeviceLink().Context();
    // While the link is flagged as busy writing, every edit is refused with a message.
    link.SetFlags(BUSY_WRITE);
    Pick(0, 9, 9);
    ChooseEntry(Combo(1), "Aus");
    MouseClick(CheckBox(kTime2));
    MouseClick(CheckBox(kOptionB));
    MouseClick(Radio(kAllDays));
    MouseClick(Radio(2));
    // There is one busy message for each of the six actions: pick, choose, two boxes and two
    // radios.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>(6, Entry(kTextLinkBusy)));
    EXPECT_EQ(Picker(0)->time(), QTime(6, 30));
    EXPECT_EQ(Combo(1)->currentText().toStdString(), "Ab");
    EXPECT_TRUE(CheckBox(kTime2)->IsChecked());
    EXPECT_FALSE(CheckBox(kOptionB)->IsChecked());
    EXPECT_TRUE(Radio(kSevenRows)->IsChecked());
    EXPECT_TRUE(Radio(0)->IsChecked());
    EXPECT_FALSE(Radio(2)->IsChecked());
    EXPECT_EQ(RowTexts(List(kDays), 1), (std::vector<std::string>{"Dienstag", "6:30", "Auf", "8:05", "Ab"}));
    // The flag is cleared before leaving so that leaving can store, which shows that nothing was
    // left to store.
    link.ClearFlags(BUSY_WRITE);

    boxes.Clear();
    const GroupWeekBytes before = StoredWeek(0);
    LeaveByTab();
    EXPECT_EQ(StoredWeek(0), before) << "nothing was edited";
    EXPECT_TRUE(boxes.Messages().empty());
}

} // namespace
} // namespace quillon
