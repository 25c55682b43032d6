#include "TransferFixture.h"

#include "CMyButton.h"
#include "CQuillonDlg.h"
#include "MessageTexts.h"
#include "ReportWording.h"
#include "SimFaults.h"

#include <gtest/gtest.h>

#include <algorithm>

// A job that fails while the window runs in a language tells its failure in that language: the
// box's text and caption come from the language's report texts, the screen's line from its
// description.
namespace quillon {
namespace {

enum : int { kReadButton = 2 };
enum : int { kResultLine = 1 };
constexpr int kLoadScreen = 1;

class JobReportWordsTest : public ::testing::TestWithParam<int>, public test::TransferFixture {};

TEST_P(JobReportWordsTest, AFailedReadIsToldInTheWindowsLanguage)
{
    Open("-BOSS -NOMSG4FLAG");
    dialog->SelectLanguage(GetParam());
    ASSERT_TRUE(GoTo(kLoadScreen));
    const std::vector<std::string> words = ReportWordingOf(dialog->CommonTexts());
    ASSERT_EQ(words.size(), static_cast<std::size_t>(kReportTextCount));

    Click(Button(kReadButton));
    // The job has begun with the central; from here on the central answers every request with
    // another command.
    ASSERT_TRUE(WaitFor([this] { return dialog->TimerActive(0); }));
    central->SetFault(FaultKind::WrongCommand);
    ASSERT_TRUE(WaitIdle(120000));

    const std::vector<Message> shown = boxes.Messages();
    const auto told = std::find_if(shown.begin(), shown.end(), [](const Message& m) { return m.report.has_value(); });
    ASSERT_NE(told, shown.end());
    EXPECT_EQ(told->text, FillReport(words[static_cast<std::size_t>(told->report->text)], told->report->details));
    EXPECT_EQ(told->caption, words[static_cast<std::size_t>(ReportText::ErrorCaption)]);
    EXPECT_EQ(told->caption, MessageText(kTextErrorCaption));
    if (GetParam() != 0)
        EXPECT_NE(told->text, FillReport(GermanReportText(told->report->text), told->report->details)) << "still German";
    // The code that tells which exchange failed stays in every language.
    ASSERT_FALSE(told->report->details.empty());
    EXPECT_NE(told->text.find(told->report->details.front()), std::string::npos) << told->text;
    EXPECT_EQ(LineText(kResultLine), Entry(kTextLoadFailed));
}

INSTANTIATE_TEST_SUITE_P(Languages, JobReportWordsTest, ::testing::Range(0, 5));

} // namespace
} // namespace quillon
