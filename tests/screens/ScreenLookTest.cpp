#include "TransferFixture.h"

#include "CMyButton.h"
#include "ScreenRegistry.h"
#include "StateBits.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

// The transfer screens as the user sees them: the pressed tab is the screen shown, and the words
// name what is there.
namespace quillon {
namespace {

class ScreenLookTest : public ::testing::Test, public test::TransferFixture {
protected:
    [[nodiscard]] int PressedTab() const
    {
        int pressed = -1;
        for (int k = 0; k < kTabCount; ++k) {
            if (dialog->TabButton(k)->IsChecked()) {
                EXPECT_EQ(pressed, -1) << "two tabs pressed";
                pressed = k;
            }
        }
        return pressed;
    }
};

// A tab to a screen the window cannot build leaves the load screen shown and pressed; here only
// the load and save screens are built.
TEST_F(ScreenLookTest, ATabToAScreenNotThereLeavesTheShownScreensTabPressed)
{
    screens = [](int number, ScreenHost& host) {
        return number == 1 || number == 8 ? CreateScreen(number, host) : nullptr;
    };
    Open();
    ASSERT_TRUE(GoTo(1));
    for (int k = 1; k <= 4; ++k) {
        Click(dialog->TabButton(k));
        EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), 1) << "tab " << k;
        EXPECT_EQ(PressedTab(), 0) << "tab " << k;
    }
    Click(dialog->TabButton(5));
    EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), 8);
    EXPECT_EQ(PressedTab(), 5);
}

// Screen 9's leave button leads back to the central's area, however the user came to screen 9.
TEST_F(ScreenLookTest, TheSensorLoadScreenReachedByTabKeepsItsWayBackToTheCentral)
{
    Open();
    ASSERT_TRUE(GoTo(9));
    Click(Button(0)); // the central read, which selects the sensor and opens the tabs
    ASSERT_TRUE(WaitIdle());
    ASSERT_NE(dialog->StateFlags() & kStateSensorSelected, 0u);
    Click(dialog->TabButton(4));
    ASSERT_EQ(dialog->ActiveScreen()->ScreenNumber(), 17);
    Click(dialog->TabButton(0));
    ASSERT_EQ(dialog->ActiveScreen()->ScreenNumber(), 9);
    EXPECT_EQ(PressedTab(), 0);
    CMyButton* leave = Button(4);
    ASSERT_NE(leave, nullptr);
    EXPECT_TRUE(leave->isVisible());
    EXPECT_TRUE(leave->isEnabled());
    EXPECT_EQ(leave->geometry(), dialog->BackButton()->geometry());
    Click(leave);
    ProcessEvents();
    EXPECT_EQ(WorkAreaOf(dialog->ActiveScreen()->ScreenNumber()), 0);
}

// The keyboard alone gets around: Tab shows where the focus is, Space presses the focused button.
TEST_F(ScreenLookTest, TabShowsTheFocusAndSpacePressesTheButton)
{
    Open();
    ASSERT_TRUE(GoTo(8));
    CMyButton* file = Button(0);
    const QImage before = file->grab().toImage();
    QWidget* focused = nullptr;
    for (int presses = 0; presses < 10 && focused != file; ++presses) {
        QTest::keyClick(dialog.get(), Qt::Key_Tab);
        ProcessEvents();
        focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(focused->isEnabled() && focused->isVisible());
    }
    ASSERT_EQ(focused, file) << "Tab never reached the file button";
    EXPECT_NE(file->grab().toImage(), before) << "the focus is not visible";
    static_cast<void>(Shoot("screen08-focus"));
    QTest::keyClick(focused, Qt::Key_Space);
    ProcessEvents();
    EXPECT_EQ(choices->filters, std::vector<std::string>{"Hex-File (*.hex)"}) << "Space did not press it";
}

// The load screen's instruction names the template only where its button is shown.
TEST_F(ScreenLookTest, TheLoadScreensInstructionNamesTheButtonsThereAre)
{
    for (const bool boss : {false, true}) {
        dialog.reset();
        Open(boss ? "-BOSS" : "");
        ASSERT_TRUE(GoTo(1));
        EXPECT_EQ(Button(0)->isVisible(), boss);
        EXPECT_EQ(LineText(1), ScreenText(4, boss ? 0 : 1)) << (boss ? "-BOSS" : "without switches");
        EXPECT_NE(ScreenText(4, 0), ScreenText(4, 1));
        static_cast<void>(Shoot(boss ? "screen01-instruction-boss" : "screen01-instruction"));
    }
}

} // namespace
} // namespace quillon
