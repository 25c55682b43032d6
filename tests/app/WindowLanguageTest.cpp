#include "TransferFixture.h"

#include "CMyButton.h"
#include "CQuillonDlg.h"
#include "DisplayText.h"
#include "FileFilters.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <gtest/gtest.h>

// What the window says besides its own descriptions follows its language too: Qt's own buttons
// and dialogs (from Qt's translation files) and the file kinds its file dialogs offer.
namespace quillon {
namespace {

enum : int { kFileButton = 1 };
constexpr int kLoadScreen = 1;

struct LanguageCase {
    int language;
    const char* yes; // Qt's own word on a message box's yes button
    const char* cancel;
};

class WindowLanguageTest : public ::testing::TestWithParam<LanguageCase>, public test::TransferFixture {};

TEST_P(WindowLanguageTest, QtsOwnButtonsSpeakTheWindowsLanguage)
{
    Open("-NOMSG4FLAG");
    dialog->SelectLanguage(GetParam().language);
    QMessageBox box(QMessageBox::Question, "?", "?", QMessageBox::Yes | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().toStdString(), GetParam().yes);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().toStdString(), GetParam().cancel);
}

TEST_P(WindowLanguageTest, TheFileDialogOffersTheFileKindInTheWindowsLanguage)
{
    Open("-NOMSG4FLAG");
    dialog->SelectLanguage(GetParam().language);
    ASSERT_TRUE(GoTo(kLoadScreen));
    Click(Button(kFileButton));
    ProcessEvents();
    ASSERT_EQ(choices->filters.size(), 1u);
    const std::string described = dialog->CommonTexts().GetText(kFileFiltersObject, 0);
    EXPECT_EQ(choices->filters[0], described);
    EXPECT_NE(described.find("(*.hex)"), std::string::npos) << described;
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLanguageTest,
                         ::testing::Values(LanguageCase{0, "&Ja", "Abbrechen"}, LanguageCase{1, "&Yes", "Cancel"},
                                           LanguageCase{2, "&Oui", "Annuler"}, LanguageCase{3, "&S\u00ec", "Annulla"},
                                           LanguageCase{4, "&Ja", "Annuleren"}),
                         [](const auto& info) { return std::to_string(info.param.language); });

TEST(FileFiltersTest, ALineThatLostItsPatternKeepsTheGermanFilter)
{
    ScreenDescription texts; // not loaded: no lines at all
    UseFileFilters(texts);
    EXPECT_EQ(FileFilter(FileKind::SensorImage), "Umweltsensor (*.uwshex)");
    EXPECT_EQ(FileFilter(FileKind::CentralImage), "Hex-File (*.hex)");
    EXPECT_EQ(FileFilter(FileKind::OverviewCsv), "CSV-File (*.csv)");
}

} // namespace
} // namespace quillon
