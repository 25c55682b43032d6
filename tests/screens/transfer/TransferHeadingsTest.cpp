#include "TransferFixture.h"

#include "CMyStatic.h"
#include "Languages.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace quillon {
namespace {

class TransferHeadingsTest : public ::testing::TestWithParam<int>, public test::TransferFixture {};

// Both heading lines of every transfer screen fit their one-line fields in every language: the
// fields do not wrap, so a longer text would lose its end.
TEST_P(TransferHeadingsTest, HeadingsFitTheirLines)
{
    Open({}, false);
    const int language = GetParam();
    dialog->SelectLanguage(language);
    for (const int screen : {1, 8, 9, 17, 19}) {
        ASSERT_TRUE(GoTo(screen)) << screen;
        for (const int which : {0, 1}) {
            const CMyStatic* heading = dialog->Heading(which);
            ASSERT_NE(heading, nullptr);
            EXPECT_FALSE(heading->Text().isEmpty()) << "screen " << screen;
            EXPECT_LE(QFontMetrics(heading->font()).horizontalAdvance(heading->Text()), heading->width())
                << "screen " << screen << ": " << heading->Text().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TransferHeadingsTest, test::AllLanguages(), test::LanguageName());

} // namespace
} // namespace quillon
