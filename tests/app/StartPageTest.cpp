/*
 * Checks the dialog's start page. It tests the window title and size, and that the two language
 * buttons act as a radio group that switches the message texts and work area tooltips. It checks
 * that every message text and every bitmap the main layout names exists. It also checks that
 * pressing a work area writes the start file before the first screen is built, and that Enter and
 * Escape leave the window open. Each test builds its own dialog through the fixture.
 */
#include "AppFixture.h"
#include "CMyButton.h"
#include "MessageTexts.h"
#include "Paths.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace quillon {
namespace {

class StartPageTest : public ::testing::Test, public test::AppFixture {};

TEST_F(StartPageTest, TitleCarriesTheVersionWithItsTrailingBlank)
{
    const auto dialog = MakeDialog();
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Handzentrale Pellworth - V1.65.00.0000 - 25.14 ");
    EXPECT_EQ(dialog->size(), QSize(800, 600));
}

TEST_F(StartPageTest, LanguageButtonsFormARadioGroupAndLoadTheirTexts)
{
    const auto dialog = MakeDialog();
    // The fixture's default folder gives no start language, so the test starts with no language
    // chosen.
    ASSERT_EQ(dialog->LanguageIndex(), kNoLanguage);

    // One click selects the language and reloads the texts that MessageText returns and that the
    // tooltips use.
    QTest::mouseClick(dialog->LanguageButton(1), Qt::LeftButton);
    EXPECT_EQ(dialog->LanguageIndex(), 1);
    EXPECT_EQ(MessageText(kTextCloseQuestion), "Do you really want to quit the program?");
    EXPECT_EQ(dialog->WorkAreaButton(0)->toolTip().toStdString(), "Configure the central unit");

    QTest::mouseClick(dialog->LanguageButton(0), Qt::LeftButton);
    // Pressing the checked button again keeps it the one chosen.
    QTest::mouseClick(dialog->LanguageButton(0), Qt::LeftButton);
    EXPECT_EQ(dialog->LanguageIndex(), 0);
    EXPECT_EQ(MessageText(kTextCloseQuestion), "Wollen Sie das Programm wirklich beenden?");
    EXPECT_TRUE(dialog->LanguageButton(0)->IsChecked());
    EXPECT_FALSE(dialog->LanguageButton(1)->IsChecked());
    // Once a language is chosen, every work area button is enabled.
    for (int k = 0; k < kWorkAreaCount; ++k)
        EXPECT_TRUE(dialog->WorkAreaButton(k)->isEnabled());
}

TEST_F(StartPageTest, EveryMessageTextOfBothLanguagesIsFilled)
{
    const auto dialog = MakeDialog();
    for (int language : {0, 1}) {
        // Texts are checked for each language in turn, because SelectLanguage replaces the whole
        // text set.
        dialog->SelectLanguage(language);
        for (int entry = 0; entry < kMessageTextCount; ++entry)
            EXPECT_FALSE(MessageText(entry).empty()) << "language " << language << " entry " << entry;
        EXPECT_NE(MessageText(0), "Error");
    }
}

TEST_F(StartPageTest, EveryBitmapTheLayoutNamesIsShipped)
{
    const auto dialog = MakeDialog();
    const ScreenDescription& layout = dialog->MainLayout();
    int named = 0;
    // Objects 0 to 13 are scanned. For each object, lines are read until GetBitmap returns an
    // empty name, and named counts every name found.
    for (int object = 0; object <= 13; ++object) {
        for (int line = 0; !layout.GetBitmap(object, line).empty(); ++line, ++named) {
            const std::string path = JoinPath(dialog->ProgramFolder(), layout.GetBitmap(object, line));
            EXPECT_TRUE(FileExists(path)) << path;
        }
    }
    // The sum gives the expected names per object group: 30 + 2 + 1 + 8 + 3 + 6 + 18 = 68.
    EXPECT_EQ(named, 5 * 6 + 2 + 1 + 2 * 4 + 3 + 6 + 3 * 6);
    EXPECT_EQ(layout.GetText(5, 0), "Deutsch");
    EXPECT_EQ(layout.GetText(5, 1), "English");
}

TEST_F(StartPageTest, AWorkAreaButtonWritesTheStartLanguageBeforeTheFirstScreen)
{
    const auto dialog = MakeDialog({}, {9});
    const std::filesystem::path startIni = SharedFolder() / "StartIni.dat";
    std::string atFirstScreen = "(no screen)";
    // The hook runs when a screen is built and copies the start file at that moment, or an empty
    // string if the file is absent. If the text stays "(no screen)", no screen was built.
    log.onConstruct = [&](int) { atFirstScreen = std::filesystem::exists(startIni) ? test::ReadWholeFile(startIni) : ""; };
    QTest::mouseClick(dialog->LanguageButton(1), Qt::LeftButton);
    // Choosing a language alone must not write the file; only the work area press does.
    ASSERT_FALSE(std::filesystem::exists(startIni));
    QTest::mouseClick(dialog->WorkAreaButton(1), Qt::LeftButton);
    ASSERT_NE(dialog->ActiveScreen(), nullptr);
    EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), 9);
    // Language 1 is written as four hex bytes under the section header.
    EXPECT_EQ(atFirstScreen, "[STARTUP_LANGUAGE]\n00 00 00 01\n");
    EXPECT_FALSE(dialog->LanguageButton(1)->isVisible());
    EXPECT_FALSE(dialog->WorkAreaButton(1)->isVisible());
    EXPECT_EQ(dialog->TabButton(0)->toolTip().toStdString(), "Load sensor");
}

TEST_F(StartPageTest, EnterAndEscapeNeverCloseTheWindow)
{
    const auto dialog = MakeDialog({}, {1});
    // Keys go first to the start page with no mode entered, then to a focused edit inside a
    // screen. In neither place may they close the window or ask the close question.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(dialog.get(), key);
    dialog->SelectLanguage(0);
    ASSERT_EQ(dialog->EnterMode(0, 0), 0);
    auto* edit = dialog->Pools().edits.At(0);
    edit->setFocus();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(edit, key);
    ProcessEvents();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->HasClosed());
    EXPECT_TRUE(boxes.Messages().empty()); // not even the close question
}

} // namespace
} // namespace quillon
