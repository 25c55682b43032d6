/*
 * Tests how reports become text. FillReport fills each %s of a wording with the next detail.
 * WordReport and WordCaption look a ReportText up in the wording installed by UseReportWording and
 * fall back to GermanReportText. ShowError with a Report words it at show time through the
 * installed message sink. The installed wording is shared state, so the fixture resets it after
 * every test.
 */
#include "MessageSink.h"
#include "RecordingMessageSink.h"
#include "Report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

struct FillCase {
    const char* wording;
    std::vector<std::string> details;
    const char* filled;
};

class FillReportTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillReportTest, DetailsFillThePlacesInOrder)
{
    EXPECT_EQ(FillReport(GetParam().wording, GetParam().details), GetParam().filled);
}

// Surplus details are dropped, and a missing detail leaves its place empty. A detail that contains
// %s is not filled again, and a % not followed by s is copied as is.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillReportTest,
    ::testing::Values(FillCase{"Code: %s", {"13"}, "Code: 13"}, FillCase{"%s and %s", {"a", "b"}, "a and b"},
                      FillCase{"No place", {"13"}, "No place"}, FillCase{"%s, %s", {"only"}, "only, "},
                      FillCase{"%s", {"%s"}, "%s"}, FillCase{"100%", {}, "100%"}));

class ReportWordingTest : public ::testing::Test {
protected:
    // Installing an empty wording brings back the German texts, so one test's wording cannot reach
    // the next test.
    void TearDown() override { UseReportWording({}); }

    // The wording of every line: German but for the lines given.
    static std::vector<std::string> Wording(ReportText text, std::string words)
    {
        // One slot per ReportText, all empty except the given one; an empty slot means the German
        // text is used.
        std::vector<std::string> lines(static_cast<std::size_t>(kReportTextCount));
        lines[static_cast<std::size_t>(text)] = std::move(words);
        return lines;
    }
};

TEST_F(ReportWordingTest, WithoutAWordingReportsAreToldInGerman)
{
    const Report report{ReportText::TransferFault, {"13"}};
    EXPECT_EQ(WordReport(report), "Fehler bei Daten\xFC" "bertragung.\n\nCode: 13");
    EXPECT_EQ(WordCaption(ReportText::ErrorCaption), "Fehler...");
}

TEST_F(ReportWordingTest, TheWordingInUseTellsTheReport)
{
    UseReportWording(Wording(ReportText::TransferFault, "Error in the data transfer.\n\nCode: %s"));
    EXPECT_EQ(WordReport(Report{ReportText::TransferFault, {"79"}}), "Error in the data transfer.\n\nCode: 79");
    // Lines the wording leaves empty stay German.
    EXPECT_EQ(WordReport(Report{ReportText::WrittenDataDiffer, {"102"}}),
              "Die Zentrale h\xE4lt andere Daten als geschrieben.\n\nCode: 102");
}

// The English line has no %s, although the report carries a detail. The line is not used, and the
// German text is shown with the detail filled in.
TEST_F(ReportWordingTest, ALineThatLostItsPlaceIsToldInGerman)
{
    UseReportWording(Wording(ReportText::TransferFault, "Error in the data transfer."));
    EXPECT_EQ(WordReport(Report{ReportText::TransferFault, {"79"}}), "Fehler bei Daten\xFC" "bertragung.\n\nCode: 79");
}

// ShowError with a Report takes both the text and the caption from the wording in use when the box
// is shown. ShowMessage with a ready Message leaves its text and caption as they were built.
TEST_F(ReportWordingTest, ABoxTellingAReportIsWordedWhenItIsShown)
{
    std::vector<std::string> lines = Wording(ReportText::CannotOpenToRead, "Could not open the file for reading");
    lines[static_cast<std::size_t>(ReportText::ErrorCaption)] = "Error...";
    UseReportWording(lines);
    RecordingMessageSink sink;
    const ScopedMessageSink installed(sink);

    ShowError(Report{ReportText::CannotOpenToRead, {}});
    const Message plain{"Fester Text", "Fehler...", MessageIcon::Error, MessageButtons::Ok, Topmost::Yes};
    ShowMessage(plain);

    const std::vector<Message> shown = sink.Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Could not open the file for reading");
    EXPECT_EQ(shown[0].caption, "Error...");
    EXPECT_EQ(shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(shown[0].topmost, Topmost::Yes);
    // A box without a report is shown as it was made.
    EXPECT_EQ(shown[1].text, "Fester Text");
    EXPECT_EQ(shown[1].caption, "Fehler...");
}

TEST_F(ReportWordingTest, EveryReportHasAGermanText)
{
    // Walks every value from 0 to kReportTextCount - 1 by casting, which relies on the ReportText
    // values running without gaps from zero.
    for (int line = 0; line < kReportTextCount; ++line)
        EXPECT_FALSE(GermanReportText(static_cast<ReportText>(line)).empty()) << line;
}

} // namespace
} // namespace quillon
