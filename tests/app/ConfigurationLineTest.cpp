/*
 * Checks the line that names the loaded configuration, and the quit question that depends on
 * unkept edits. Each test opens the window, moves to pages by number and clicks buttons. File
 * choices are queued in choices and box answers in boxes. Edit changes a name in memory and posts
 * a state change, so the window redraws the line. QuitQuestion closes the window with the answer
 * No and returns the last question asked.
 */
#include "TransferFixture.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "ConfigurationRecord.h"
#include "DisplayText.h"
#include "MessageTexts.h"
#include "Paths.h"
#include "ScreenMessages.h"
#include "TestSupport.h"

#include <QDateTime>

#include <gtest/gtest.h>

// The window says which configuration it holds, and whether it has changes neither saved nor
// written; quitting with such changes asks with its own question.
namespace quillon {
namespace {

// Button indices on page 1; kSaveFileButton is an index on page 8.
enum : int { kLoadFileButton = 1, kReadButton = 2 };
enum : int { kSaveFileButton = 0 };
constexpr int kNameNumber = 1;

class ConfigurationLineTest : public ::testing::Test, public test::TransferFixture {
protected:
    [[nodiscard]] CMyStatic* ConfigurationLine() const
    {
        // The line is found by the object name the dialog gives control 1021.
        return dialog->findChild<CMyStatic*>(QStringLiteral("1021"));
    }
    [[nodiscard]] std::string Shown() const { return ConfigurationLine()->Text().toStdString(); }
    // The common texts' line of the configuration object, UTF-8.
    [[nodiscard]] std::string Wording(int line) const
    {
        // The common texts are Windows-1252 bytes, converted to UTF-8 here to compare with Shown.
        return FromCp1252(dialog->CommonTexts().GetText(8, line)).toStdString();
    }
    void Edit(const char* name)
    {
        ASSERT_EQ(SpeicherManager().SetName(kNameNumber, name), 0);
        // Only a change to memory would not redraw the line; the posted state change makes the
        // window take it in.
        dialog->Post(MSG_STATE_CHANGED, 0, 0);
        ProcessEvents();
    }
    // Asks to quit and answers No; the question asked.
    std::string QuitQuestion()
    {
        boxes.Clear();
        boxes.Answer(MessageAnswer::No);
        dialog->close();
        ProcessEvents();
        // An empty string means no box was shown.
        return BoxTexts().empty() ? std::string() : BoxTexts().back();
    }
};

TEST_F(ConfigurationLineTest, ALoadedFileIsNamedAndAnEditIsMarkedUntilTheConfigurationIsSaved)
{
    Open();
    ASSERT_TRUE(GoTo(1));
    ASSERT_NE(ConfigurationLine(), nullptr);
    EXPECT_TRUE(ConfigurationLine()->isVisible());
    EXPECT_EQ(Shown(), Wording(0));
    EXPECT_EQ(QuitQuestion(), Entry(kTextCloseQuestion));

    choices->filesToOpen.push_back(JoinPath(DataProgramFolder(), "samples\\Pellworth-Beispiel.hex"));
    Click(Button(kLoadFileButton));
    EXPECT_EQ(Shown(), "Datei Pellworth-Beispiel.hex");

    Edit("Werkstatt");
    // An edit keeps the file line and adds the marker line below it after a line break.
    EXPECT_EQ(Shown(), "Datei Pellworth-Beispiel.hex\n" + Wording(3));
    EXPECT_EQ(QuitQuestion(), Entry(kTextCloseWithEdits));
    EXPECT_TRUE(dialog->isVisible());

    ASSERT_TRUE(GoTo(8));
    test::ScratchFolder files;
    // The name is given without an extension; the line then shows it with ".hex".
    choices->filesToSave.push_back(files.ProgramPath() + "\\Werkstatt");
    Click(Button(kSaveFileButton));
    EXPECT_EQ(Shown(), "Datei Werkstatt.hex");
    EXPECT_EQ(QuitQuestion(), Entry(kTextCloseQuestion));
}

TEST_F(ConfigurationLineTest, AReadSaysWhenAndAWriteKeepsTheEdits)
{
    Open();
    ASSERT_TRUE(GoTo(1));
    // One minute of slack allows for the clock and the read's own time.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
    Click(Button(kReadButton));
    ASSERT_TRUE(WaitIdle());
    std::string expected = Wording(2);
    const std::string prefix = expected.substr(0, expected.find("%s"));
    ASSERT_EQ(Shown().rfind(prefix, 0), 0u) << Shown();
    const QDateTime shown = QDateTime::fromString(QString::fromStdString(Shown().substr(prefix.size())),
                                                  QString::fromStdString(Wording(4)));
    EXPECT_TRUE(shown.isValid()) << Shown();
    EXPECT_GE(shown, before);

    Edit("Werkstatt");
    EXPECT_TRUE(dialog->Configuration()->HasUnkeptEdits(SpeicherManager()));
    ASSERT_TRUE(GoTo(8));
    boxes.Answer(MessageAnswer::Yes);
    // Button 1 on page 8 starts the write; the Yes queued above answers its question.
    Click(Button(1));
    // Up to 90 s for the write, until no worker runs and timer 0 has stopped.
    ASSERT_TRUE(WaitFor([this] { return dialog->RunningWorkers() == 0 && !dialog->TimerActive(0); }, 90000));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(BoxTexts().back(), Entry(kTextCentralWritten));
    EXPECT_FALSE(dialog->Configuration()->HasUnkeptEdits(SpeicherManager()));
}

TEST_F(ConfigurationLineTest, OtherAreasAndTheStartPageDoNotShowIt)
{
    Open();
    EXPECT_FALSE(ConfigurationLine()->isVisible());
    ASSERT_TRUE(GoTo(9));
    EXPECT_FALSE(ConfigurationLine()->isVisible());
    ASSERT_TRUE(GoTo(8));
    EXPECT_TRUE(ConfigurationLine()->isVisible());
}

} // namespace
} // namespace quillon
