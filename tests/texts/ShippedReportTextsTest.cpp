#include "MainLayout.h"
#include "Report.h"
#include "ReportWording.h"
#include "ScreenDescription.h"
#include "Status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The report texts shipped in the German common texts are the program's own German words, line by
// line, so the German window says word for word what the program says without a data folder.
namespace quillon {
namespace {

TEST(ShippedReportTextsTest, TheGermanCommonTextsHoldTheProgramsOwnWords)
{
    ScreenDescription commonTexts;
    ASSERT_EQ(commonTexts.Load(QUILLON_SOURCE_DIR "/data/LoaderDaten/Screen/Deutsch", kCommonTextsNumber,
                               kCommonTextsObjects),
              kOk);
    const std::vector<std::string> words = ReportWordingOf(commonTexts);
    ASSERT_EQ(words.size(), static_cast<std::size_t>(kReportTextCount));
    for (int line = 0; line < kReportTextCount; ++line)
        EXPECT_EQ(words[static_cast<std::size_t>(line)], GermanReportText(static_cast<ReportText>(line))) << line;
}

} // namespace
} // namespace quillon
