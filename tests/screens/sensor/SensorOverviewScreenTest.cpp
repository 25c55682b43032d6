/*
 * Drives screen 16, the overview of a sensor's named threshold groups, with the sample sensor: the
 * list it shows, the CSV export with its overwrite question and outcome message, cancelling the
 * file choice, and the printout rendered to PDF and read back as text. Every test first calls
 * Enter, which names groups 0 and 3 and opens the screen. Save-dialog answers are queued in
 * choices and message boxes are recorded in boxes, so each test sets these before clicking and
 * inspects them after.
 */
#include "SensorGroupsFixture.h"

#include "CMyButton.h"
#include "CSpeicherManager.h"
#include "CScreenUWSOverview.h"
#include "MessageSink.h"
#include "MessageTexts.h"
#include "Paths.h"
#include "TestSupport.h"
#include "TextEncoding.h"

#include <QPrinter>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace quillon {
namespace {

// Objects of the overview's description.
enum : int { kListObject = 0, kRowTexts = 2, kOutcomeObject = 3, kPrintTexts = 5 };

class SensorOverviewScreenTest : public test::SensorGroupsFixture {
protected:
    // The semicolon in group 0's name is what the export test expects to find quoted in the CSV.
    void Enter(int language = 0)
    {
        EnterWithSample(language);
        // A failed ASSERT inside EnterWithSample only leaves that helper, so this check stops the
        // setup before naming groups in a window that did not open.
        if (::testing::Test::HasFatalFailure())
            return;
        NameGroup(0, "Dach;Nord");
        NameGroup(3, "Keller");
        ASSERT_TRUE(GoTo(16));
    }
    // Valid only after Enter, while screen 16 is active, because the static_cast does no check.
    [[nodiscard]] CScreenUWSOverview& Page() const { return *static_cast<CScreenUWSOverview*>(dialog->ActiveScreen()); }
    [[nodiscard]] QTreeWidget* List() const { return dialog->Pools().lists.At(0); }
    [[nodiscard]] CMyButton* ExportButton() const { return Button(0); }
    [[nodiscard]] CMyButton* PrintButton() const { return Button(1); }

    // The text of a PDF as pdftotext reads it, pages ended by form feeds.
    static std::string PdfText(const std::filesystem::path& pdf)
    {
        // The single quotes keep a path with blanks as one argument. "-" sends the text to stdout
        // and 2>&1 adds stderr, so a pdftotext error lands in the failure message.
        const std::string command = "pdftotext -layout '" + pdf.string() + "' - 2>&1";
        std::FILE* pipe = popen(command.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        std::string text;
        if (pipe == nullptr)
            return text;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        // pclose returns the command's exit status, so a missing or failing pdftotext fails the
        // test.
        EXPECT_EQ(pclose(pipe), 0) << "pdftotext (poppler-utils) must read the printout: " << text;
        return text;
    }

    // Scratch folder for the export targets and the PDF that the tests read back.
    test::ScratchFolder files;
};

TEST_F(SensorOverviewScreenTest, ListsTheNamedGroupsOfTheSampleSensor)
{
    Enter();
    // Each row the page keeps is one top-level item.
    ASSERT_EQ(List()->topLevelItemCount(), static_cast<int>(Page().Rows().size()));
    ASSERT_GT(List()->topLevelItemCount(), 10);
    EXPECT_EQ(List()->topLevelItem(0)->text(0), QStringLiteral("0"));
    EXPECT_EQ(List()->topLevelItem(0)->text(1), QStringLiteral("Dach;Nord"));
    EXPECT_EQ(List()->topLevelItem(0)->text(4), QStringLiteral("Helligkeitsschwelle 18"));
    // Column 0 holds the group number, "0" for the first row, but the user does not see it.
    EXPECT_TRUE(List()->isColumnHidden(0)) << "the group number column";
    EXPECT_TRUE(List()->isEnabled());
    EXPECT_TRUE(ExportButton()->isEnabled());
    EXPECT_TRUE(PrintButton()->isEnabled());
}

TEST_F(SensorOverviewScreenTest, ExportAppendsCsvAndSaysItWorked)
{
    Enter();
    // The save-dialog answer is given without an extension, and the export adds .csv, as the
    // checked path shows.
    choices->filesToSave.push_back(JoinPath(FromNativePath(files.Path().string()), "overview"));
    Click(ExportButton());
    const std::filesystem::path written = files.Path() / "overview.csv";
    ASSERT_TRUE(std::filesystem::exists(written));
    const std::string csv = test::ReadWholeFile(written);
    // rfind from position 0 matches only at the start, so this checks the header and the start of
    // the first row. The name holding a semicolon is quoted so it stays one field.
    EXPECT_EQ(csv.rfind("Gruppe;Einstellung;Zustand;Wert\r\n\"Dach;Nord\";Helligkeit;aktiv;", 0), 0u) << csv;
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(BoxTexts().back(), ScreenText(kOutcomeObject, 0));
    EXPECT_EQ(boxes.Messages().back().icon, MessageIcon::Information);
}

TEST_F(SensorOverviewScreenTest, AnExistingFileIsReplacedOnlyAfterYes)
{
    Enter();
    const std::filesystem::path existing = files.Write("list.CSV", "old");
    // The same file is tried twice. No keeps "old" and reports outcome text 1 with an error icon.
    // Yes overwrites it and reports text 0. Each round shows the Yes/No question and then the
    // outcome, two messages in all.
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        boxes.Clear();
        boxes.Answer(answer);
        choices->filesToSave.push_back(FromNativePath(existing.string()));
        Click(ExportButton());
        ASSERT_EQ(boxes.Messages().size(), 2u);
        EXPECT_EQ(boxes.Messages().front().buttons, MessageButtons::YesNo);
        const bool replaced = answer == MessageAnswer::Yes;
        EXPECT_EQ(test::ReadWholeFile(existing) == "old", !replaced);
        EXPECT_EQ(BoxTexts().back(), ScreenText(kOutcomeObject, replaced ? 0 : 1));
        EXPECT_EQ(boxes.Messages().back().icon, replaced ? MessageIcon::Information : MessageIcon::Error);
    }
    // A name already ending in upper-case .CSV gets no second extension.
    EXPECT_FALSE(std::filesystem::exists(files.Path() / "list.CSV.csv")) << "a .CSV name is kept";
}

TEST_F(SensorOverviewScreenTest, CancellingTheFileChoiceReportsFailure)
{
    Enter();
    // Nothing is queued in choices, so the save dialog returns no file, as when the user cancels.
    Click(ExportButton());
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(BoxTexts().back(), ScreenText(kOutcomeObject, 1));
    EXPECT_EQ(boxes.Messages().back().caption, MessageText(kTextErrorCaption));
}

// The printout printed to PDF: every named group's page with its settings and receivers, the
// receiver pages, and "page n of N" right on every page.
TEST_F(SensorOverviewScreenTest, PrintoutHoldsEveryNamedGroupAndCountsItsPages)
{
    Enter();
    const std::filesystem::path pdf = files.Path() / "overview.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    // Returns the number of pages printed, which is checked against the form feeds in the PDF
    // text.
    const int pages = Page().PrintTo(printer);
    ASSERT_GE(pages, 3) << "two group sections and the receiver page";

    // Kept for review beside the screenshots.
    const std::filesystem::path review = std::filesystem::path(QUILLON_APP_OUTPUT) / "screenshots";
    std::filesystem::create_directories(review);
    std::filesystem::copy_file(pdf, review / "screen16-print.pdf", std::filesystem::copy_options::overwrite_existing);
    const std::string text = PdfText(pdf);
    std::vector<std::string> pageTexts;
    // Each page ends with a form feed, so the text is cut at every \f, and anything after the last
    // one is dropped.
    for (std::size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
        pageTexts.push_back(text.substr(start, end - start));
    ASSERT_EQ(static_cast<int>(pageTexts.size()), pages);
    for (int p = 1; p <= pages; ++p) {
        const std::string& page = pageTexts[static_cast<std::size_t>(p - 1)];
        EXPECT_NE(page.find("Seite " + std::to_string(p) + " von " + std::to_string(pages)), std::string::npos)
            << page;
        EXPECT_NE(page.find("Umweltsensor 69 0A 1B"), std::string::npos) << page;
    }
    const std::string& roof = pageTexts[0];
    EXPECT_NE(roof.find("Grenzwertgruppe Dach;Nord"), std::string::npos) << roof;
    for (const char* setting : {"Helligkeitsschwelle 18", "Verzögerung 1: 23", "Temperaturschwelle 25 °C",
                                "Windschwelle 745 m/s", "schaltet bei Regen", "41 1A 01", "43 1A 02", "45 1A 03",
                                "stammen aus dem Sensor oder aus einer Datei"})
        EXPECT_NE(roof.find(setting), std::string::npos) << setting << "\n" << roof;
    const std::string& cellar = pageTexts[1];
    EXPECT_NE(cellar.find("Grenzwertgruppe Keller"), std::string::npos) << cellar;
    // Group A's first receiver code must not appear on group D's page.
    EXPECT_EQ(cellar.find("41 1A 01"), std::string::npos) << "group D has no receivers";
    const std::string& all = pageTexts.back();
    EXPECT_NE(all.find("Alle Empfänger von Umweltsensor 69 0A 1B"), std::string::npos) << all;
    // The receiver list is numbered, so a second entry starts with "2. ".
    EXPECT_NE(all.find("2. "), std::string::npos) << all;
}

} // namespace
} // namespace quillon
