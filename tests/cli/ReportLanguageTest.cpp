/*
 * Runs the command line on a hex file that does not exist, once for each language option, and
 * checks that the failure message matches the cannot-open text loaded from that language's
 * common-texts folder. A second test passes option values that have no data folder and expects
 * exit code 2, with the option named in the output.
 */
#include "CliRunner.h"

#include "MainLayout.h"
#include "Report.h"
#include "ReportWording.h"
#include "ScreenDescription.h"
#include "Status.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

// The command line tells what failed in the language asked for with "--language", in the words of
// that language's common texts; German without it.
namespace quillon::test {
namespace {

// Pairs the option text given to the command line with the folder whose common texts it must use;
// the empty option stands for the default.
struct LanguageCase {
    const char* option;
    const char* folder;
};

class ReportLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ReportLanguageTest, AFileThatCannotBeReadIsToldInTheLanguage)
{
    ScreenDescription commonTexts;
    ASSERT_EQ(commonTexts.Load(std::string(QUILLON_SOURCE_DIR "/data/LoaderDaten/Screen/") + GetParam().folder,
                               kCommonTextsNumber, kCommonTextsObjects),
              kOk);
    // The texts are held in Windows-1252, so they are converted to UTF-8 before being searched for
    // in the captured output.
    const std::string words = Windows1252ToUtf8(
        ReportWordingOf(commonTexts).at(static_cast<std::size_t>(ReportText::CannotOpenToRead)));
    // An empty text is found in any output, so without this check the search below would prove
    // nothing.
    ASSERT_FALSE(words.empty());

    const CliResult result = RunCli(std::string(GetParam().option) + " info /no/such/file.hex");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find(words), std::string::npos) << result.output;
    // Where a language words this text as German does, the absence check would fail, so it runs
    // only when the two differ.
    const std::string german = Windows1252ToUtf8(GermanReportText(ReportText::CannotOpenToRead));
    if (words != german)
        EXPECT_EQ(result.output.find(german), std::string::npos) << result.output;
}

INSTANTIATE_TEST_SUITE_P(Languages, ReportLanguageTest,
                         ::testing::Values(LanguageCase{"", "Deutsch"}, LanguageCase{"--language 0", "Deutsch"},
                                           LanguageCase{"--language 1", "English"}, LanguageCase{"--language 2", "Francais"},
                                           LanguageCase{"--language 3", "Italiano"}, LanguageCase{"--language 4", "Nederlands"}));

TEST(ReportLanguageOptionTest, ALanguageTheDataFolderLacksIsRefused)
{
    // Out of range, not a number, and empty: each is refused with exit code 2, unlike the exit
    // code 1 of the unreadable file.
    for (const char* number : {"5", "x", ""}) {
        const CliResult result = RunCli(std::string("--language ") + number + " info /no/such/file.hex");
        EXPECT_EQ(result.exitCode, 2) << number;
        EXPECT_NE(result.output.find("--language"), std::string::npos) << result.output;
    }
}

} // namespace
} // namespace quillon::test
