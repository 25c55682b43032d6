/*
 * Drives the dialog's screen switching with the screens listed to MakeDialog and the fixture's log
 * of their constructions, creates, updates, destructions and timer ticks. The tests check that
 * leaving a screen stops its timers and destroys it, and that every pool control then returns to
 * its reset state. They also check that going to the active screen or to a number with no screen
 * changes nothing, and that a failing screen yields to the previous one. Tabs must reach screens
 * that depend on the active screen, Tab and Shift+Tab must cycle the focus with wrap-around, and a
 * job-failed message must stop only timer 0.
 */
#include "AppFixture.h"
#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CMySliderCtrl.h"
#include "CMyStatic.h"
#include "LinkMessages.h"
#include "ScreenMessages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace quillon {
namespace {

class NavigationTest : public ::testing::Test, public test::AppFixture {
protected:
    // Every pool control in its reset state: hidden, empty, without tooltip or contents.
    static void ExpectAllReset(CQuillonDlg& dialog)
    {
        ControlPools& pools = dialog.Pools();
        // Counts every control visited across all pools, so a pool that gains or loses controls
        // breaks the total below.
        int checked = 0;
        const auto common = [&checked](const auto& pool) {
            for (QWidget* control : pool.Elements()) {
                EXPECT_FALSE(control->isVisible());
                EXPECT_EQ(control->geometry(), QRect(0, 0, 0, 0));
                EXPECT_TRUE(control->toolTip().isEmpty());
                ++checked;
            }
        };
        common(pools.buttonsA), common(pools.buttonsB), common(pools.buttonsC), common(pools.edits);
        common(pools.texts), common(pools.lists), common(pools.tree), common(pools.combos);
        common(pools.sliders), common(pools.progressBars), common(pools.dateTimes);
        // The terms add up to 116 controls.
        EXPECT_EQ(checked, 20 * 3 + 10 + 20 + 3 + 1 + 10 + 5 + 2 + 5);
        // Only the A buttons are also checked for check state and text.
        for (CMyButton* button : pools.buttonsA.Elements()) {
            EXPECT_FALSE(button->IsChecked());
            EXPECT_TRUE(button->text().isEmpty());
        }
        for (QLineEdit* edit : pools.edits.Elements())
            EXPECT_TRUE(edit->text().isEmpty());
        for (CMyStatic* text : pools.texts.Elements())
            EXPECT_TRUE(text->Text().isEmpty());
        for (QTreeWidget* list : pools.lists.Elements()) {
            EXPECT_EQ(list->topLevelItemCount(), 0);
            EXPECT_EQ(list->columnCount(), 0);
        }
        // The tree pool is checked through its first element only.
        EXPECT_EQ(pools.tree.At(0)->topLevelItemCount(), 0);
        for (QComboBox* combo : pools.combos.Elements())
            EXPECT_EQ(combo->count(), 0);
    }
};

TEST_F(NavigationTest, SwitchingScreensResetsEveryPoolControl)
{
    const auto dialog = MakeDialog({}, {1, 2, 5});
    ASSERT_EQ(dialog->EnterMode(0, 0), 0);
    ASSERT_TRUE(dialog->Pools().lists.At(0)->isVisible());
    // Timers 0 and 5 are started so the switch can be seen to stop both.
    dialog->SetTimer(0, 200);
    dialog->SetTimer(5, 30000);

    QTest::mouseClick(dialog->TabButton(3), Qt::LeftButton); // screen 5 of the central unit
    ASSERT_EQ(dialog->ActiveScreen()->ScreenNumber(), 5);
    EXPECT_EQ(dialog->PreviousScreen(), 1);
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_FALSE(dialog->TimerActive(5));
    // Exactly one screen, the one that was left, was destroyed by the tab click.
    EXPECT_EQ(log.destroyed, 1);

    // A screen that claims nothing shows nothing of the one before.
    dialog->DestroyActiveScreen();
    ExpectAllReset(*dialog);
}

TEST_F(NavigationTest, GoingToTheActiveScreenChangesNothing)
{
    const auto dialog = MakeDialog({}, {1});
    ASSERT_EQ(dialog->EnterMode(0, 1), 0);
    const CScreen* screen = dialog->ActiveScreen();
    const int creates = log.creates;
    const int updates = log.updates;
    // Posting and then processing events sends the request through the event loop as navigation
    // does. The counts taken before prove the screen was neither rebuilt nor updated.
    dialog->Post(MSG_GOTO_SCREEN, 1, 0);
    ProcessEvents();
    EXPECT_EQ(dialog->ActiveScreen(), screen);
    EXPECT_EQ(log.creates, creates);
    EXPECT_EQ(log.updates, updates);
    EXPECT_EQ(log.destroyed, 0);
}

TEST_F(NavigationTest, AFailingScreenGivesWayToThePreviousOne)
{
    // Screen 6 is listed in the third argument as well. The log 1, 6, 1 shows screen 6 was built,
    // failed, and screen 1 was built anew rather than kept.
    const auto dialog = MakeDialog({}, {1, 6}, {6});
    ASSERT_EQ(dialog->EnterMode(0, 0), 0);
    dialog->Post(MSG_GOTO_SCREEN, 6, 0);
    ProcessEvents();
    ASSERT_NE(dialog->ActiveScreen(), nullptr);
    EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), 1);
    EXPECT_EQ(log.constructed, (std::vector<int>{1, 6, 1}));
}

TEST_F(NavigationTest, ANumberWithoutAScreenKeepsTheActiveScreen)
{
    const auto dialog = MakeDialog({}, {1});
    ASSERT_EQ(dialog->EnterMode(0, 0), 0);
    CScreen* screen = dialog->ActiveScreen();
    // Screen 2 is not in the list, so the request is dropped and the active screen keeps its
    // controls.
    dialog->Post(MSG_GOTO_SCREEN, 2, 0);
    ProcessEvents();
    EXPECT_EQ(dialog->ActiveScreen(), screen);
    EXPECT_EQ(log.destroyed, 0);
    EXPECT_TRUE(dialog->Pools().buttonsB.IsInUse(0)) << "its controls stay claimed";
}

TEST_F(NavigationTest, ANumberWithoutAScreenLeavesTheStartPage)
{
    const auto dialog = MakeDialog();
    dialog->SelectLanguage(0);
    // With no screen active, a failed switch leaves none active, and EnterMode with area 7 fails
    // as well.
    EXPECT_NE(dialog->SwitchToScreen(3, Fallback::No), 0);
    EXPECT_EQ(dialog->ActiveScreen(), nullptr);
    EXPECT_NE(dialog->EnterMode(7, 0), 0);
    // A work area whose first screen does not come up leaves the start page usable.
    QTest::mouseClick(dialog->WorkAreaButton(2), Qt::LeftButton);
    EXPECT_EQ(dialog->ActiveScreen(), nullptr);
    EXPECT_TRUE(dialog->LanguageButton(0)->isVisible());
    EXPECT_TRUE(dialog->WorkAreaButton(2)->isVisible());
    EXPECT_FALSE(dialog->NextButton()->isVisible());
}

struct TabCase {
    int from; // 0: the start page
    int tab;
    int to;
};

void PrintTo(const TabCase& c, std::ostream* os)
{
    *os << "screen " << c.from << " tab " << c.tab;
}

class TabTargetTest : public ::testing::TestWithParam<TabCase>, public test::AppFixture {};

TEST_P(TabTargetTest, TabsLeadWithinTheActiveScreensArea)
{
    // Every screen from 1 to 24 exists, so any tab target can be built.
    std::vector<int> screens;
    for (int n = 1; n <= 24; ++n)
        screens.push_back(n);
    const auto dialog = MakeDialog({}, screens);
    // A from value of 0 leaves the start page in place before the tab is clicked.
    if (GetParam().from != 0) {
        ASSERT_EQ(dialog->SwitchToScreen(GetParam().from, Fallback::No), 0);
    }
    QTest::mouseClick(dialog->TabButton(GetParam().tab), Qt::LeftButton);
    ASSERT_NE(dialog->ActiveScreen(), nullptr);
    EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), GetParam().to);
    // Only the clicked tab stays checked.
    for (int k = 0; k < kTabCount; ++k)
        EXPECT_EQ(dialog->TabButton(k)->IsChecked(), k == GetParam().tab);
}

// Tab 3 leads to 16 from screen 12, to 22 from screen 20 and to 5 from the start page, so a tab's
// target depends on where the window is.
INSTANTIATE_TEST_SUITE_P(Table, TabTargetTest,
                         ::testing::Values(TabCase{12, 3, 16}, TabCase{20, 3, 22}, TabCase{0, 3, 5},
                                           TabCase{7, 5, 8}, TabCase{18, 0, 9}, TabCase{24, 1, 20}));

TEST_F(NavigationTest, TabAndShiftTabVisitTheTabOrderWithWrapAround)
{
    const auto dialog = MakeDialog({}, {1});
    ASSERT_EQ(dialog->EnterMode(0, 0), 0);
    const CScreen& screen = *dialog->ActiveScreen();
    std::vector<int> visited;
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(dialog.get(), key);
        visited.push_back(screen.FocusIndex());
    };
    // Four Tabs give 0, 1, 2 and then wrap to 0.
    press(Qt::Key_Tab), press(Qt::Key_Tab), press(Qt::Key_Tab), press(Qt::Key_Tab);
    // Shift is pressed without release, so both Tabs move backward: 0 wraps to 2, then 1. After
    // release, Tab gives 2 and Backtab alone steps back to 1.
    QTest::keyPress(dialog.get(), Qt::Key_Shift);
    press(Qt::Key_Tab), press(Qt::Key_Tab);
    QTest::keyRelease(dialog.get(), Qt::Key_Shift);
    press(Qt::Key_Tab);
    press(Qt::Key_Backtab);
    // Back and next are disabled, so only the screen's three stops are visited.
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 2, 1, 2, 1}));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(NavigationTest, EnterModeByMessageShowsTheAreasFirstScreenAndItsTabTips)
{
    const auto dialog = MakeDialog({}, {9});
    dialog->SelectLanguage(0);
    // Area 1 entered by message: its first screen here is 9, and tab 2's tooltip comes from
    // language 0's texts.
    dialog->Post(MSG_ENTER_MODE, 1, 0);
    ProcessEvents();
    ASSERT_NE(dialog->ActiveScreen(), nullptr);
    EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), 9);
    EXPECT_EQ(dialog->TabButton(2)->toolTip().toStdString(), "Grenzwerte");
}

TEST_F(NavigationTest, TimersTickIntoTheScreenAndAJobFailureStopsTimerZero)
{
    const auto dialog = MakeDialog({}, {1});
    ASSERT_EQ(dialog->EnterMode(0, 0), 0);
    // Timer 0 fires every 10 ms while timer 5 waits 30 s, so the first logged tick is timer 0's.
    dialog->SetTimer(0, 10);
    dialog->SetTimer(5, 30000);
    ASSERT_TRUE(WaitFor([&] { return !log.timerTicks.empty(); }));
    EXPECT_EQ(log.timerTicks.front(), 0);
    // A job-failed message stops timer 0 and leaves timer 5 running.
    dialog->Post(MSG_JOB_FAILED, 0, 0);
    ProcessEvents();
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_TRUE(dialog->TimerActive(5));
}

} // namespace
} // namespace quillon
